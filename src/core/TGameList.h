// The games in a folder: its subfolders that hold a game, and its zip archives that hold one,
// each with the title its ZAN_RT.ini gives.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zan {

class TArchive;

struct TGameListEntry {
    std::string name;        // the subfolder's or the archive's file name
    std::string gameFolder;  // where the game's files are found, with a trailing '/'
    std::string title;       // "GameTitle" of its ZAN_RT.ini (code-page bytes), else the name
    bool archive = false;
};

using TArchiveOpener = std::function<std::shared_ptr<const TArchive>(const std::string& path)>;

// The games directly in `folder`, in name order (ASCII case folded). An archive is opened with
// `open` and stays mounted, so that its game can be read and played; an archive that cannot be
// read, holds no game or more than one is left out.
std::vector<TGameListEntry> ListGames(const std::string& folder, const TArchiveOpener& open);

}  // namespace zan
