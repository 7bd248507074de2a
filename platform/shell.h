#pragma once

#include <string>

namespace platform {

// Hands a document or web address to the program the user has chosen for it.
class Shell {
public:
    virtual ~Shell() = default;

    // Opens `target` (a web address or a file) with the shell verb "open", shown normally
    // (ShellExecuteA). Does not wait; false when the shell refuses.
    virtual bool OpenDocument(const std::string& target) = 0;
};

} // namespace platform
