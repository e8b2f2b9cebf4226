// File-system facts the player needs beyond the standard library: per-user folders and whether a
// folder may be written.
#pragma once

#include <string>

namespace zan {

// The environment variable's value, or empty.
std::string GetEnvironment(const char* name);
// $XDG_CONFIG_HOME, or ~/.config; with a trailing '/'.
std::string UserConfigFolder();
// $XDG_DATA_HOME, or ~/.local/share; with a trailing '/'.
std::string UserDataFolder();
// Whether the current user may create files in the folder.
bool IsWritableFolder(const std::string& folder);

}  // namespace zan
