// Archives whose entries are read as files of a folder that does not exist on the disk: a game
// played from an archive is the folder "/path/GAME.zip/" to the resource lookup and to every
// reader of its files. A path outside every mounted archive is the disk's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zan {

class TArchive;

struct TFolderEntry {
    std::string name;  // as stored
    bool folder = false;
};

// Entries named "A/B" become the file FOLDER + "A/B" until unmounted. `folder` ends in '/'.
void MountArchive(const std::string& folder, std::shared_ptr<const TArchive> archive);
void UnmountArchive(const std::string& folder);

// The bytes of a file of a mounted archive; nothing when `path` names none (the disk is read
// instead, and fails as it would). Raises EArchiveError for an entry that cannot be read.
std::optional<std::string> ReadMountedFile(const std::string& path);
// The entries directly in a folder of a mounted archive (empty when there is no such folder);
// nothing when the folder lies in no mounted archive.
std::optional<std::vector<TFolderEntry>> ListMountedFolder(const std::string& folder);

}  // namespace zan
