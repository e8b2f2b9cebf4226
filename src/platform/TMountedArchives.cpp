// The mounted archives: one table for the process, as the operating system's own mount table is;
// the game's files are read on the start-up threads too, so it is guarded.
#include "platform/TMountedArchives.h"

#include <map>
#include <mutex>

#include "platform/TArchive.h"

namespace zan {
namespace {

struct TMount {
    std::shared_ptr<const TArchive> archive;
    std::map<std::string, std::size_t> files;                  // path inside -> entry
    std::map<std::string, std::vector<TFolderEntry>> folders;  // "" and "A/" -> entries
};

std::mutex gMutex;
std::map<std::string, std::shared_ptr<const TMount>> gMounts;  // by folder

// Archives made by some tools list only files; their folders are made from the names.
std::shared_ptr<const TMount> MakeMount(std::shared_ptr<const TArchive> archive) {
    auto mount = std::make_shared<TMount>();
    std::map<std::string, std::map<std::string, bool>> children;  // folder -> name -> is folder
    children[""];
    const std::vector<std::string>& names = archive->Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        std::size_t start = 0;
        std::string parent;
        while (start < name.size()) {
            const std::size_t slash = name.find('/', start);
            const bool folder = slash != std::string::npos;
            const std::string part = name.substr(start, folder ? slash - start : std::string::npos);
            // "a//b", "./a" and "../a" name nothing the lookup could ask for.
            if (part.empty() || part == "." || part == "..") break;
            auto& entry = children[parent];
            if (const auto it = entry.find(part); it == entry.end() || folder) entry[part] = folder;
            if (!folder) {
                mount->files.emplace(name, i);
                break;
            }
            parent += part + "/";
            children[parent];
            start = slash + 1;
        }
    }
    for (const auto& [folder, entries] : children) {
        auto& listing = mount->folders[folder];
        for (const auto& [name, isFolder] : entries) listing.push_back({name, isFolder});
    }
    mount->archive = std::move(archive);
    return mount;
}

// The mount holding `path` and the path inside it.
std::shared_ptr<const TMount> Find(const std::string& path, std::string& inside) {
    const std::lock_guard lock(gMutex);
    for (const auto& [folder, mount] : gMounts) {
        if (path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0) {
            inside = path.substr(folder.size());
            return mount;
        }
        // The archive's own folder without its '/'.
        if (path.size() + 1 == folder.size() && folder.compare(0, path.size(), path) == 0) {
            inside.clear();
            return mount;
        }
    }
    return nullptr;
}

}  // namespace

void MountArchive(const std::string& folder, std::shared_ptr<const TArchive> archive) {
    auto mount = MakeMount(std::move(archive));
    const std::lock_guard lock(gMutex);
    gMounts[folder] = std::move(mount);
}

void UnmountArchive(const std::string& folder) {
    const std::lock_guard lock(gMutex);
    gMounts.erase(folder);
}

std::optional<std::string> ReadMountedFile(const std::string& path) {
    std::string inside;
    const auto mount = Find(path, inside);
    if (!mount) return std::nullopt;
    const auto it = mount->files.find(inside);
    if (it == mount->files.end()) return std::nullopt;
    return mount->archive->Read(it->second);
}

std::optional<std::vector<TFolderEntry>> ListMountedFolder(const std::string& folder) {
    std::string inside;
    const auto mount = Find(folder, inside);
    if (!mount) return std::nullopt;
    if (!inside.empty() && inside.back() != '/') inside += '/';
    const auto it = mount->folders.find(inside);
    if (it == mount->folders.end()) return std::vector<TFolderEntry>{};
    return it->second;
}

}  // namespace zan
