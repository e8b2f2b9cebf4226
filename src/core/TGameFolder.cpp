// The game folder.
#include "core/TGameFolder.h"

#include <filesystem>

#include "core/TResourceLookup.h"

namespace zan {

std::string NormalGameFolder(const std::string& given, const std::string& currentFolder) {
    std::filesystem::path path(given.empty() ? "." : given);
    if (path.is_relative()) path = std::filesystem::path(currentFolder) / path;
    std::string text = path.lexically_normal().string();
    return IncludeTrailingSeparator(text);
}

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

}  // namespace zan
