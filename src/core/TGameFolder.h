// The game folder as the command line names it: made absolute and normal, so that "..", "game/."
// and "game//" all name the folder they mean, and its name (which names the save folder).
#pragma once

#include <memory>
#include <string>

namespace zan {

class TArchive;

// `given` (empty: the current folder) made absolute against `currentFolder` and lexically normal,
// with a trailing '/'.
std::string NormalGameFolder(const std::string& given, const std::string& currentFolder);
// The last component of a normal folder path; empty for the root.
std::string GameFolderName(const std::string& folder);
// Whether the folder holds a game's data files ("ZAN_RT.ldb" or "ZAN_RT.lmt", any case).
bool HoldsGame(const std::string& folder);

// Whether the path names an archive to play a game from: a file whose name ends in ".zip".
bool IsGameArchive(const std::string& path);
// Mounts the archive as the folder PATH + "/" and returns the folder in it that holds the game,
// with a trailing '/'. Raises EArchiveError when it holds no game, or more than one.
std::string MountGameArchive(const std::string& path, std::shared_ptr<const TArchive> archive);
// Where a game played from the archive PATH saves: beside it, in the folder named after it
// ("games/Hero.zip" saves in "games/Hero/"), or the user's data folder ("zanplay/Hero/") when the
// archive's folder cannot be written. With a trailing '/'.
std::string ArchiveSaveFolder(const std::string& path);

}  // namespace zan
