// The games of a folder.
#include "core/TGameList.h"

#include <algorithm>
#include <filesystem>

#include "core/AsciiCase.h"
#include "core/TGameFolder.h"
#include "core/TIniFile.h"
#include "core/TResourceLookup.h"
#include "platform/TArchive.h"

namespace zan {

// A folder that cannot be opened gives an empty list, and an error on the way ends the walk with
// the paths found so far.
std::vector<TGameListEntry> ListGames(const std::string& folder, const TArchiveOpener& open) {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        paths.push_back(it->path());
    }
    // The file system promises no order. Names that differ only in case are ordered by their
    // bytes, so "Hero" comes before "hero" on every run.
    std::sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) {
        const std::string x = a.filename().string(), y = b.filename().string();
        const std::string lowerX = LowerAscii(x), lowerY = LowerAscii(y);
        return lowerX != lowerY ? lowerX < lowerY : x < y;
    });
    std::vector<TGameListEntry> games;
    for (const std::filesystem::path& path : paths) {
        TGameListEntry entry;
        entry.name = path.filename().string();
        std::error_code typeEc;
        if (std::filesystem::is_directory(path, typeEc)) {
            entry.gameFolder = IncludeTrailingSeparator(path.string());
            if (!HoldsGame(entry.gameFolder)) continue;
        } else if (IsGameArchive(path.string())) {
            // An archive that raises EArchiveError is left out and the listing goes on; other
            // exceptions end it. Those that are listed stay mounted, so their gameFolder can be
            // read like a real folder, as the title is below.
            try {
                entry.gameFolder = MountGameArchive(path.string(), open(path.string()));
            } catch (const EArchiveError&) {
                continue;
            }
            entry.archive = true;
        } else {
            continue;
        }
        // Without a GameTitle the entry shows its file name, which for an archive includes the
        // extension.
        entry.title = TIniFile::Load(GameSettingsFile(entry.gameFolder))
                          .ReadString("ZAN_RT", "GameTitle", entry.name);
        games.push_back(std::move(entry));
    }
    return games;
}

}  // namespace zan
