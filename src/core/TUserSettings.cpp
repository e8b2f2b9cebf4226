// The per-user settings file.
#include "core/TUserSettings.h"

#include "core/AsciiCase.h"
#include "core/TIniFile.h"
#include "platform/CodePageName.h"
#include "platform/TFileSystem.h"

namespace zan {

// Turns the player's INI file into a TUserSettings. Load starts from the struct's defaults,
// overwrites them from the section and passes each key combination to ParseKeys. An unknown code
// page or key name ends the load with an ESettingsError instead of quietly leaving the default in
// place.
std::string TUserSettings::DefaultPath() {
    return UserConfigFolder() + "zanplay/settings.ini";
}

// Takes one '+'-separated name at a time and gives up at the first unknown one, so a combination
// counts whole or not at all. Empty text, "Shift+" and "A++B" each produce an empty name, which
// matches no key and gives nullopt.
std::optional<TKeySet> TUserSettings::ParseKeys(const std::string& text) {
    static constexpr std::pair<const char*, TKey> kNamed[] = {
        {"shift", TKey::Shift}, {"ctrl", TKey::Ctrl},     {"alt", TKey::Alt},
        {"tab", TKey::Tab},     {"space", TKey::Space},   {"insert", TKey::Insert},
        {"enter", TKey::Enter}, {"escape", TKey::Escape},
    };
    TKeySet keys;
    if (LowerAscii(text) == "none") return keys;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = text.find('+', start);
        const std::string name = LowerAscii(text.substr(start, plus - start));
        std::optional<TKey> key;
        for (const auto& [keyName, named] : kNamed) {
            if (name == keyName) key = named;
        }
        if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
            // Needs the letters to be consecutive in TKey, as the function keys below must be: "c"
            // becomes A + 2.
            key = static_cast<TKey>(static_cast<int>(TKey::A) + (name[0] - 'a'));
        }
        if (name.size() >= 2 && name[0] == 'f') {
            const std::string digits = name.substr(1);
            // At most two digits reach stoi, so it cannot overflow. "f11" gives 11 and so F1 + 10;
            // "f13" and "fx" leave the key unset.
            const int n =
                digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2
                    ? std::stoi(digits)
                    : 0;
            if (n >= 1 && n <= 12) key = static_cast<TKey>(static_cast<int>(TKey::F1) + n - 1);
        }
        if (!key) return std::nullopt;
        keys.Set(*key);
        if (plus == std::string::npos) return keys;
        start = plus + 1;
    }
}

TUserSettings TUserSettings::Load(const std::string& path) {
    const TIniFile ini = TIniFile::Load(path);
    const std::string section = "zanplay";
    TUserSettings s;
    s.runtimePackagePath = ini.ReadString(section, "RuntimePackagePath", "");
    if (const std::string name = ini.ReadString(section, "Encoding", ""); !name.empty()) {
        s.encoding = ParseCodePage(name);
        if (!s.encoding)
            throw ESettingsError(path + ": " + UnknownCodePageText(name) + " for Encoding");
    }
    s.soundFont = ini.ReadString(section, "SoundFont", "");
    s.halfWidthFont = ini.ReadString(section, "HalfWidthFont", "");
    s.gothicFont = ini.ReadString(section, "GothicFont", "");
    s.minchoFont = ini.ReadString(section, "MinchoFont", "");
    s.skipMovies = ini.ReadBool(section, "SkipMovies", true);
    for (auto [key, keys] : {std::pair{"FastForwardKey", &s.fastForwardKeys},
                             std::pair{"ScreenshotKey", &s.screenshotKeys}}) {
        const std::string text = ini.ReadString(section, key, "");
        // An empty value keeps the default keys; turning the action off takes "None", which parses
        // to an empty set.
        if (text.empty()) continue;
        const std::optional<TKeySet> parsed = ParseKeys(text);
        if (!parsed) throw ESettingsError(path + ": unknown key \"" + text + "\" for " + key);
        *keys = *parsed;
    }
    return s;
}

}  // namespace zan
