#pragma once

#include <optional>
#include <string>

// What the program asks of the system to choose a folder for its own files, outside Windows
// (POSIX: access, mkdir, getenv).
namespace platform {

// Whether this process may make and replace files in `folder` (access with W_OK and X_OK);
// false when the folder is missing or not a folder.
bool IsFolderWritable(const std::string& folder);

// Makes `folder` and its missing parents; the new ones are open to the user alone (0700), as a
// configuration folder should be. Empty when the folder exists afterwards; otherwise why it
// does not, in words for the user.
std::string MakeFolders(const std::string& folder);

// The value of the environment variable `name`; nothing when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

} // namespace platform
