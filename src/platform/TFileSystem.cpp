// File-system facts over POSIX.
#include "platform/TFileSystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zan {
namespace {

// Finds per-user folders from environment variables, with the password database as the last source
// of a home path, and checks and replaces files through POSIX calls. The two folder getters differ
// only in the variable and fallback they hand to one shared routine. Nothing is cached, so each
// call reads the environment again.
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
    // Neither branch above leaves the string empty, since both fallbacks have text, so back() is
    // valid.
    if (folder.back() != '/') folder += '/';
    return folder;
}

// The temporary file a replacement writes before it takes the target's name: the name says what
// it is to a user who finds it, and which process wrote it.
constexpr std::string_view kUnfinishedTag = ".unfinished-write-of-process-";

std::string UnfinishedName(const std::string& path, pid_t pid) {
    return path + std::string(kUnfinishedTag) + std::to_string(pid);
}

// Whether another process with this id runs (it may still be writing its file).
bool OtherProcessRuns(long pid) {
    if (pid <= 0 || pid == static_cast<long>(getpid())) return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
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
    // Creating an entry takes search permission as well as write permission; an empty name means
    // the current directory.
    return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

void ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    const auto fail = [&path]() { throw std::runtime_error("Cannot create file " + path); };
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = UnfinishedName(path, getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail();
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        fail();
    }
    // The rename itself reaches the disk with the folder's entry.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

void RemoveUnfinishedWrites(const std::string& path) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string prefix = target.filename().string() + std::string(kUnfinishedTag);
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A file of a process that is gone was never finished; this process writes none now.
        if (OtherProcessRuns(std::stol(digits))) continue;
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
    }
}

}  // namespace zan
