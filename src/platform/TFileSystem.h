// File-system facts the player needs beyond the standard library: per-user folders and whether a
// folder may be written.
#pragma once

#include <string>
#include <string_view>

namespace zan {

// The environment variable's value, or empty.
std::string GetEnvironment(const char* name);
// $XDG_CONFIG_HOME, or ~/.config; with a trailing '/'.
std::string UserConfigFolder();
// $XDG_DATA_HOME, or ~/.local/share; with a trailing '/'.
std::string UserDataFolder();
// Whether the current user may create files in the folder.
bool IsWritableFolder(const std::string& folder);

// Writes the file so that it is either the old one or the whole new one, whatever happens on the
// way: the bytes go to a temporary file beside it, are flushed to the disk, and then replace it.
// The folder is created when missing. Raises std::runtime_error "Cannot create file PATH".
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace zan
