// Everything around the play: the menu commands, the options dialog, keeping the window on
// top, hiding it to the notification area and back, the About box and the support services.

#include "app/about_dlg.h"
#include "app/base_template_dlg.h"
#include "app/main_menus.h"
#include "app/web_addresses.h"
#include "settings/config.h"
#include "settings/program_options.h"
#include "settings/settings_store.h"

namespace app {

bool CBaseTemplateDlg::OnChromeCommand(int commandId) {
    switch (commandId) {
    case kCommandProgramOptions:
    case kCommandTrayOptions:
        OnProgramOptions();
        return true;
    case kCommandRequestFeature:
        services_.support.RequestAFeature();
        return true;
    case kCommandTopics:
        services_.shell.OpenDocument(kGamePageAddress);
        return true;
    case kCommandAbout: {
        CAboutDlg about(services_.shell);
        services_.dialogs.RunDialog(about, this);
        return true;
    }
    case kCommandWebsite:
        services_.support.Forum();
        return true;
    case kCommandInstructions:
        services_.support.HelpFile();
        return true;
    case kCommandBugReport:
        services_.support.BugReport("hlpmenu", Handle());
        return true;
    case kCommandRestore:
        RestoreFromTray(false);
        return true;
    case kCommandAppExit:
        OnClose();
        return true;
    default:
        return false;
    }
}

void CBaseTemplateDlg::OnProgramOptions() {
    settings::CProgramOptions options(
        state_.settings,
        settings::ProgramOptionsServices{services_.sound, services_.fileOpenDialog,
                                         services_.exeDirectory, services_.iniPath});
    if (services_.dialogs.RunDialog(options, this)) {
        settings::LoadSettings(state_.settings, settings::CConfig(services_.iniPath));
        ApplyTopMostState(false);
    }
}

void CBaseTemplateDlg::ApplyTopMostState(bool bringToFront) {
    if (state_.settings.AlwaysOnTop) {
        if (bringToFront) {
            services_.windows.SetForegroundWindow(Handle());
        }
        services_.windows.SetTopMost(Handle(), true);
    } else {
        services_.windows.SetTopMost(Handle(), false);
    }
}

void CBaseTemplateDlg::OnSysCommand(std::uint32_t code) {
    // The host minimises the window afterwards in every case; the icon takes over 100 ms later.
    if (code == ui::kSysCommandMinimise && state_.settings.MinimizeToTray) {
        services_.timers.SetTimer(TrayHideTimer, kTrayHideDelayMs);
    }
}

void CBaseTemplateDlg::TrayHide() {
    services_.timers.KillTimer(TrayHideTimer);
    // The icon first: where the desktop has no notification area to show it in, the window
    // stays minimised, since hidden it could not be reached again.
    if (services_.trayIcon.Add(trayRecord_)) {
        services_.windows.ShowWindow(Handle(), platform::ShowCommand::Hide);
    }
}

void CBaseTemplateDlg::RestoreFromTray(bool bringToFront) {
    services_.windows.ShowWindow(Handle(), platform::ShowCommand::Restore);
    services_.trayIcon.Delete(trayRecord_);
    if (bringToFront) {
        services_.windows.SetForegroundWindow(Handle());
    }
}

std::intptr_t CBaseTemplateDlg::OnTrayNotify(std::uint32_t iconId, std::uint32_t mouseMessage) {
    if (iconId != kTrayIconId) {
        return 0;
    }
    if (mouseMessage == platform::kMouseMessageRightButtonDown ||
        mouseMessage == platform::kMouseMessageContextMenu) {
        ShowTrayMenu();
    } else if (mouseMessage == platform::kMouseMessageLeftDoubleClick) {
        RestoreFromTray(true);
    }
    return 0;
}

void CBaseTemplateDlg::ShowTrayMenu() {
    platform::Point pointer;
    services_.input.CursorPos(pointer);
    services_.windows.SetForegroundWindow(Handle());
    const platform::MenuTemplate& menu = TrayMenu();
    if (!menu.popups.empty()) {
        services_.popupMenus.TrackPopupMenu(menu.popups.front(), pointer, Handle());
    }
}

void CBaseTemplateDlg::OnClose() {
    // Harmless when no icon is shown.
    services_.trayIcon.Delete(trayRecord_);
    KillAllTimers();
    EndDialog(ui::kIdCancel);
}

} // namespace app
