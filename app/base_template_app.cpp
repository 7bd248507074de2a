#include "app/base_template_app.h"

namespace app {

bool CBaseTemplateApp::InitInstance() {
    {
        CBaseTemplateDlg dialog(state_, services_);
        mainWindow_ = &dialog;
        runner_.RunMainWindow(dialog);
        mainWindow_ = nullptr;
        // The dialog goes here: the display panel, the reader and the engine (which waits for a
        // worker still running), then the skinned dialog with its buttons, texts, skin and font.
    }
    return false;
}

} // namespace app
