// The per-user settings file, $XDG_CONFIG_HOME/zanplay/settings.ini, section [zanplay]: where the
// runtime package is, and choices that the command line and the environment may override.
#pragma once

#include <optional>
#include <string>

namespace zan {

struct TUserSettings {
    std::string runtimePackagePath;  // "RuntimePackagePath"
    std::optional<int> encoding;     // "Encoding": the games' code page
    std::string soundFont;           // "SoundFont": a General MIDI soundfont
    std::string halfWidthFont;       // "HalfWidthFont", "GothicFont", "MinchoFont": font files
    std::string gothicFont;
    std::string minchoFont;

    static std::string DefaultPath();
    // A missing file gives the defaults.
    static TUserSettings Load(const std::string& path);
};

}  // namespace zan
