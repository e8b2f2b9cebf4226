// The game folder as the command line names it: made absolute and normal, so that "..", "game/."
// and "game//" all name the folder they mean, and its name (which names the save folder).
#pragma once

#include <string>

namespace zan {

// `given` (empty: the current folder) made absolute against `currentFolder` and lexically normal,
// with a trailing '/'.
std::string NormalGameFolder(const std::string& given, const std::string& currentFolder);
// The last component of a normal folder path; empty for the root.
std::string GameFolderName(const std::string& folder);
// Whether the folder holds a game's data files ("ZAN_RT.ldb" or "ZAN_RT.lmt", any case).
bool HoldsGame(const std::string& folder);

}  // namespace zan
