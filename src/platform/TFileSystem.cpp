// File-system facts over POSIX.
#include "platform/TFileSystem.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace zan {
namespace {

std::string HomeFolder() {
    std::string home = GetEnvironment("HOME");
    if (home.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    return home;
}

std::string XdgFolder(const char* variable, const char* fallback) {
    std::string folder = GetEnvironment(variable);
    // A relative value is to be ignored, as the base directory rules say.
    if (folder.empty() || folder.front() != '/') folder = HomeFolder() + fallback;
    if (folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::string GetEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", "/.config");
}
std::string UserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

bool IsWritableFolder(const std::string& folder) {
    return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace zan
