#pragma once

#include "platform/shell.h"

#include <string>

namespace platform::gtk {

// Opens web addresses and files with the desktop's default handler for them (GIO's default
// application for the address's scheme or the file's type). Does not wait for the handler.
class GtkShell : public Shell {
public:
    // A target with a scheme ("https://...") is opened as it stands; anything else is taken as
    // a file path. False when no handler takes it.
    bool OpenDocument(const std::string& target) override;
};

} // namespace platform::gtk
