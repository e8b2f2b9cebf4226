// Turns a resource's bare name ("Hero", "CharSet\Hero") into a file: the game folder first, then
// the runtime package, each extension of the kind in order. Names come from a file system that
// ignores case and uses '\'; each folder is indexed once and names are looked up in the index.
// A folder may lie in a mounted archive (platform/TMountedArchives.h).
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zan {

using TExtensionList = std::vector<std::string>;

inline const TExtensionList kPictureExtensions = {"bmp", "png", "xyz"};
inline const TExtensionList kMusicExtensions = {"mid", "wav"};
inline const TExtensionList kSoundExtensions = {"wav"};
inline const TExtensionList kMovieExtensions = {"avi", "mpg"};

// A folder path with a trailing '/' (unchanged when empty).
std::string IncludeTrailingSeparator(std::string path);

class TResourceLookup {
public:
    // Folders end in '/'; an empty runtime package folder means the current directory.
    TResourceLookup(std::string gameFolder, std::string runtimePackageFolder);

    // A game-data name (code-page bytes) becomes a file-name component with this.
    // Names an archive stores in a legacy code page (not UTF-8) are read with it too.
    void SetNameConverter(std::function<std::string(std::string_view)> convert) {
        convert_ = std::move(convert);
        indexes_.clear();
    }

    // The path of the first candidate that exists, else the bare name unchanged (and the first
    // time for this name, a line on stderr).
    std::string FindResourceFile(const std::string& name, const std::string& folder,
                                 const TExtensionList& extensions);
    // The real path of `relative` (components separated by '\' or '/', any case) under `root`;
    // empty when it does not exist or would leave `root`.
    std::string Resolve(const std::string& root, std::string_view relative);

    // A file of the game folder (a data file, the settings file, a save), whatever the case of
    // its name; the plain name under the game folder when none exists, for "Cannot open file".
    std::string GameFile(std::string_view name);

    const std::string& gameFolder() const { return gameFolder_; }
    const std::string& runtimePackageFolder() const { return runtimePackageFolder_; }

private:
    struct TEntry {
        std::string name;   // as the folder holds it: a path is made of these
        std::string shown;  // as the name converter makes a game's names (UTF-8)
        bool folder = false;
    };
    using TIndex = std::map<std::string, std::vector<TEntry>>;  // by lower-case name

    const TIndex& IndexOf(const std::string& folder);

    std::string gameFolder_;
    std::string runtimePackageFolder_;
    std::function<std::string(std::string_view)> convert_;
    std::unordered_map<std::string, TIndex> indexes_;
    std::set<std::string> saidMissing_;  // folder "\\" name
};

// The game's settings file "ZAN_RT.ini", found whatever the case of its name.
std::string GameSettingsFile(const std::string& gameFolder);
// "FullPackageFlag" of the game folder's settings file.
bool IsFullPackage(const std::string& gameFolder);
// Whether the file begins with "RIFF"; false when it cannot be read or is shorter.
bool IsRiffFile(const std::string& path);

}  // namespace zan
