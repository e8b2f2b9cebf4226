// Resource file lookup.
#include "core/TResourceLookup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/AsciiCase.h"
#include "core/TIniFile.h"
#include "platform/TMountedArchives.h"

namespace zan {
namespace {

// Whether the bytes are well-formed UTF-8 (ASCII included).
bool IsUtf8(std::string_view text) {
    // Each pass reads one character. The lead byte sets its length and the least code that length
    // may carry; length 0 marks a byte that cannot lead, such as 0x80 to 0xC1 or 0xF5 and up.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t least = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            least = 0x10000;
        } else if (lead >= 0xE0) {
            length = lead <= 0xEF ? 3 : 0;
            least = 0x800;
        } else if (lead >= 0xC2) {
            length = 2;
            least = 0x80;
        } else if (lead >= 0x80) {
            length = 0;
        }
        if (length == 0 || i + length > text.size()) return false;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4. The
        // bytes E3 81 82 start as 3, become 0xC1 and end as 0x3042.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses a code written longer than it needs, one past the last code point, and the
        // surrogates, which UTF-8 does not allow.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

// An empty path stays empty, as a '/' would turn it into the root of the file system. IndexOf
// reads the empty folder as the current one.
std::string IncludeTrailingSeparator(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

TResourceLookup::TResourceLookup(std::string gameFolder, std::string runtimePackageFolder)
    : gameFolder_(IncludeTrailingSeparator(std::move(gameFolder))),
      runtimePackageFolder_(IncludeTrailingSeparator(std::move(runtimePackageFolder))) {}

// A folder is listed once and its index kept, so files added to it later are not seen by this
// object. Keys are lower-case names, and names that differ in case alone share one entry list.
const TResourceLookup::TIndex& TResourceLookup::IndexOf(const std::string& folder) {
    if (const auto it = indexes_.find(folder); it != indexes_.end()) return it->second;
    TIndex index;
    if (auto listing = ListMountedFolder(folder)) {
        for (TFolderEntry& entry : *listing) {
            // An archive made on another system may store its names in the game's code page.
            std::string shown = IsUtf8(entry.name) || !convert_ ? entry.name : convert_(entry.name);
            // The shown name serves for matching, while the stored name is kept because paths must
            // be built with it.
            index[LowerAscii(shown)].push_back({std::move(entry.name), shown, entry.folder});
        }
    } else {
        std::error_code ec;
        // A folder that is missing or cannot be read gives an empty index, which is kept too;
        // lookups in it find nothing.
        for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
             !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code typeEc;
            index[LowerAscii(name)].push_back({name, name, it->is_directory(typeEc)});
        }
    }
    // An exact-case match first, then the others in name order, so the choice is stable.
    for (auto& [key, entries] : index) {
        std::sort(entries.begin(), entries.end(),
                  [](const TEntry& a, const TEntry& b) { return a.shown < b.shown; });
    }
    return indexes_.emplace(folder, std::move(index)).first->second;
}

// Walks the path part by part and matches each against its folder's index without case, so
// "audio\theme.ogg" can give "Audio/Theme.ogg" below the root. An empty result means not found or
// not allowed.
std::string TResourceLookup::Resolve(const std::string& root, std::string_view relative) {
    // A path with a leading separator or a drive letter is not relative to the root and is
    // refused.
    if (relative.empty() || relative.front() == '\\' || relative.front() == '/') return "";
    if (relative.size() >= 2 && relative[1] == ':') return "";  // a drive letter
    std::string folder = root;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        const bool last = end == relative.size();
        start = end + 1;
        if (part.empty() || part == ".") {
            // Empty and "." parts are skipped in the middle, but a path that ends in one names no
            // file.
            if (last) return "";
            continue;
        }
        // Refusing ".." keeps the walk from climbing out of the root.
        if (part == "..") return "";
        const std::string wanted = convert_ ? convert_(part) : std::string(part);
        const TIndex& index = IndexOf(folder);
        const auto it = index.find(LowerAscii(wanted));
        if (it == index.end()) return "";
        const TEntry* chosen = nullptr;
        for (const TEntry& entry : it->second) {
            // Parts before the last must be folders and the last one a file. The first fitting
            // entry in name order is taken, unless a later one matches the case exactly.
            if (entry.folder != last && (!chosen || entry.shown == wanted)) chosen = &entry;
        }
        if (!chosen) return "";
        folder += chosen->name;
        if (last) return folder;
        folder += '/';
    }
    return "";
}

std::string TResourceLookup::FindResourceFile(const std::string& name, const std::string& folder,
                                              const TExtensionList& extensions) {
    if (name.empty()) return "";
    // The game folder is tried with all extensions before the package is: with "png" and "jpg"
    // listed, the game's jpg goes before the package's png.
    for (const std::string* root : {&gameFolder_, &runtimePackageFolder_}) {
        for (const std::string& extension : extensions) {
            const std::string found = Resolve(*root, folder + "\\" + name + "." + extension);
            if (!found.empty()) return found;
        }
    }
    // A picture that is not found draws as nothing, so a game's messages may vanish without a
    // hint: say once which one. "(OFF)" names no file.
    if (name != "(OFF)" && saidMissing_.insert(folder + "\\" + name).second) {
        std::cerr << "zanplay: " << folder << "/" << (convert_ ? convert_(name) : name)
                  << " was not found in the game folder or the runtime package\n";
    }
    // The bare name comes back, not "", so an empty result stands for an empty name and a caller
    // cannot tell a missing file by it.
    return name;
}

std::string TResourceLookup::GameFile(std::string_view name) {
    const std::string found = Resolve(gameFolder_, name);
    // A file that is not there still gets a path in the game folder, spelled as asked, so the
    // caller has a name to open or report.
    return found.empty() ? gameFolder_ + std::string(name) : found;
}

std::string GameSettingsFile(const std::string& gameFolder) {
    // No package folder is needed, as GameFile looks in the game folder alone. The file is found
    // in whatever case its name is written.
    return TResourceLookup(gameFolder, "").GameFile("ZAN_RT.ini");
}

bool IsFullPackage(const std::string& gameFolder) {
    // A missing settings file reads as empty, so the answer is then false.
    return TIniFile::Load(GameSettingsFile(gameFolder))
        .ReadBool("ZAN_RT", "FullPackageFlag", false);
}

bool IsRiffFile(const std::string& path) {
    // Contents shorter than four bytes compare as unequal, so they need no length check.
    if (auto bytes = ReadMountedFile(path)) return bytes->compare(0, 4, "RIFF") == 0;
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    // The read fails on a file that cannot be opened or has fewer than four bytes, and the answer
    // is then false.
    return in.read(magic, 4) && std::string_view(magic, 4) == "RIFF";
}

}  // namespace zan
