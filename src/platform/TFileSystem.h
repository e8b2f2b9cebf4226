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
// The temporary file is PATH.unfinished-write-of-process-PID: a process killed while writing
// leaves it behind, named for what it is.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);
// Removes what a replacement of PATH left behind when its process ended on the way (files of our
// own naming only; a running process's file stays, it may be writing it). Never raises.
void RemoveUnfinishedWrites(const std::string& path);

}  // namespace zan
