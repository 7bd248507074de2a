#pragma once

#include <string>

namespace platform {

// The full path of the running executable, in the system's own spelling (backslashes on
// Windows); empty if the system cannot tell.
std::string ExecutablePath();

} // namespace platform
