// The per-user settings file.
#include "core/TUserSettings.h"

#include "core/TIniFile.h"
#include "platform/CodePageName.h"
#include "platform/TFileSystem.h"

namespace zan {

std::string TUserSettings::DefaultPath() {
    return UserConfigFolder() + "zanplay/settings.ini";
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
    return s;
}

}  // namespace zan
