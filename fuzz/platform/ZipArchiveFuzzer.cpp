// libFuzzer target for games in zip archives: any bytes as an archive are opened, searched for a
// game, mounted and every entry read through the file reading the game uses. Refusals are
// EArchiveError; anything else is a fault.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/TGameFolder.h"
#include "data/EDataErrors.h"
#include "data/StreamUtils.h"
#include "platform/TArchive.h"
#include "platform/TMountedArchives.h"
#include "platform/zip/TZipArchive.h"

namespace {

// One file for the whole run, rewritten for each input: libzip reads archives from files.
const std::string& ArchivePath() {
    static const std::string path = [] {
        std::string pattern = "/tmp/zan-zip-fuzz-XXXXXX.zip";
        const int fd = mkstemps(pattern.data(), 4);
        if (fd < 0) std::abort();
        close(fd);
        return pattern;
    }();
    return path;
}

void Write(const std::uint8_t* data, std::size_t size) {
    const int fd = open(ArchivePath().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Write(data, size);
    const std::string& path = ArchivePath();
    try {
        const auto archive = zan::OpenZipArchive(path);
        std::string game;
        try {
            game = zan::MountGameArchive(path, archive);
        } catch (const zan::EArchiveError&) {
            zan::MountArchive(path + "/", archive);  // the entries are still read below
            game = path + "/";
        }
        for (const std::string& name : archive->Names()) {
            try {
                zan::ReadWholeFile(path + "/" + name);
            } catch (const zan::EArchiveError&) {
            } catch (const zan::EFileOpenError&) {
            }
        }
        zan::ListMountedFolder(game);
        zan::UnmountArchive(path + "/");
    } catch (const zan::EArchiveError&) {
    }
    return 0;
}
