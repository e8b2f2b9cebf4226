// The per-user settings file, $XDG_CONFIG_HOME/zanplay/settings.ini, section [zanplay]: where the
// runtime package is, and choices that the command line and the environment may override.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/TKey.h"

namespace zan {

// A settings file with a value that cannot be used; the message names the file and the key.
class ESettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TUserSettings {
    std::string runtimePackagePath;  // "RuntimePackagePath"
    std::optional<int> encoding;     // "Encoding": the games' code page
    std::string soundFont;           // "SoundFont": a General MIDI soundfont
    std::string halfWidthFont;       // "HalfWidthFont", "GothicFont", "MinchoFont": font files
    std::string gothicFont;
    std::string minchoFont;
    bool skipMovies = true;  // "SkipMovies": the decision or cancel key ends a movie
    // "FastForwardKey": held, the game runs four times as fast. "ScreenshotKey": writes a picture
    // of the board. Keys joined by '+', e.g. "Shift+Tab"; "None" turns the action off.
    TKeySet fastForwardKeys = ParseKeys("Shift+Tab").value();
    TKeySet screenshotKeys = ParseKeys("F11").value();

    static std::string DefaultPath();
    // A key combination as the settings write it (names in any case); nothing for an unknown
    // name; "None" is the empty set.
    static std::optional<TKeySet> ParseKeys(const std::string& text);
    // A missing file gives the defaults. Raises ESettingsError for an unknown code page.
    static TUserSettings Load(const std::string& path);
};

}  // namespace zan
