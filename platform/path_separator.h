#pragma once

namespace platform {

// The character between the folders of a path on the system the program is built for. Windows
// also accepts '/', but its own paths (the executable's, the user's folders) use '\'.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

} // namespace platform
