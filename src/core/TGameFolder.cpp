// The game folder.
#include "core/TGameFolder.h"

#include <filesystem>
#include <set>

#include "core/AsciiCase.h"
#include "core/TResourceLookup.h"
#include "platform/TArchive.h"
#include "platform/TFileSystem.h"
#include "platform/TMountedArchives.h"

namespace zan {

// Works on the text of the path alone: links are not followed and the folder need not exist. With
// the current folder "/a/b", "../c/." becomes "/a/c/".
std::string NormalGameFolder(const std::string& given, const std::string& currentFolder) {
    std::filesystem::path path(given.empty() ? "." : given);
    if (path.is_relative()) path = std::filesystem::path(currentFolder) / path;
    std::string text = path.lexically_normal().string();
    return IncludeTrailingSeparator(text);
}

// Trailing slashes go first, or the text after the last slash would be empty: "/a/b/" gives "b".
std::string GameFolderName(const std::string& folder) {
    std::string name = folder;
    while (!name.empty() && name.back() == '/') name.pop_back();
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    return name;
}

bool HoldsGame(const std::string& folder) {
    TResourceLookup lookup(folder, "");
    return !lookup.Resolve(lookup.gameFolder(), "ZAN_RT.ldb").empty() ||
           !lookup.Resolve(lookup.gameFolder(), "ZAN_RT.lmt").empty();
}

bool IsGameArchive(const std::string& path) {
    // With an error code, a path that is missing or cannot be examined gives false instead of an
    // exception.
    std::error_code ec;
    return path.size() > 4 && LowerAscii(path.substr(path.size() - 4)) == ".zip" &&
           std::filesystem::is_regular_file(path, ec);
}

std::string MountGameArchive(const std::string& path, std::shared_ptr<const TArchive> archive) {
    // The folders that hold a data file; archives often wrap the game in a folder of its name.
    std::set<std::string> games;
    // The set holds folders, not files, so a game with both data files counts once:
    // "Hero/ZAN_RT.ldb" and "Hero/ZAN_RT.lmt" both add "Hero/". A game at the top of the archive
    // adds the empty string.
    for (const std::string& name : archive->Names()) {
        const std::size_t slash = name.rfind('/');
        const std::string file =
            LowerAscii(slash == std::string::npos ? name : name.substr(slash + 1));
        if (file == "zan_rt.ldb" || file == "zan_rt.lmt")
            games.insert(slash == std::string::npos ? "" : name.substr(0, slash + 1));
    }
    if (games.empty())
        throw EArchiveError("No game in " + path + ": there is no ZAN_RT.ldb or ZAN_RT.lmt");
    if (games.size() > 1) {
        std::string list;
        for (const std::string& game : games) list += (list.empty() ? "" : ", ") + game;
        throw EArchiveError(path + " holds more than one game (" + list +
                            "); unpack it and play one of its folders");
    }
    // Mounting waits until exactly one game is found, so a refused archive leaves no mount behind.
    // For "Hero.zip" with its game in "Hero/" the result is "Hero.zip/Hero/".
    const std::string folder = path + "/";
    MountArchive(folder, std::move(archive));
    return folder + *games.begin();
}

std::string ArchiveSaveFolder(const std::string& path) {
    const std::filesystem::path archive(path);
    // Only the last extension is dropped: "Hero.v2.zip" saves in "Hero.v2/".
    const std::string name = archive.stem().string();
    const std::string beside = archive.parent_path().string() + "/";
    // The test is on the folder around the archive, as the save folder itself may not exist yet.
    if (IsWritableFolder(beside)) return beside + name + "/";
    return UserDataFolder() + "zanplay/" + name + "/";
}

}  // namespace zan
