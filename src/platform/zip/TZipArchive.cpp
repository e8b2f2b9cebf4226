// Zip archives over libzip. One libzip handle is not to be used by two threads at once, and the
// game's files are read on the start-up threads too, so every read holds the archive's lock.
#include "platform/zip/TZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/TArchive.h"

namespace zan {
namespace {

// Larger entries are no file a game ships; refusing them bounds what a damaged size allocates.
constexpr zip_uint64_t kMaxEntryBytes = 256ull << 20;

class TZipArchive final : public TArchive {
public:
    TZipArchive(std::string path, zip_t* zip) : path_(std::move(path)), zip_(zip) {
        const zip_int64_t count = zip_get_num_entries(zip_, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            // The stored bytes: libzip's guess would read a legacy code page as CP437.
            const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
            names_.emplace_back(name ? name : "");
        }
    }
    ~TZipArchive() override { zip_discard(zip_); }
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    const std::vector<std::string>& Names() const override { return names_; }

    std::string Read(std::size_t index) const override {
        const std::lock_guard lock(mutex_);
        const auto fail = [&](const std::string& why) {
            return EArchiveError("Cannot read " + names_.at(index) + " in archive " + path_ + ": " +
                                 why);
        };
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip_, index, 0, &stat) != 0) throw fail(zip_strerror(zip_));
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxEntryBytes) throw fail("too large");
        zip_file_t* file = zip_fopen_index(zip_, index, 0);
        if (!file) throw fail(zip_strerror(zip_));
        // The bytes grow as they come: a damaged directory may state any size.
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(std::min<zip_uint64_t>(stat.size, 1u << 20)));
        char chunk[65536];
        // Read to the end, so that libzip checks the entry's CRC.
        while (true) {
            const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
            if (n < 0) {
                const std::string why = zip_file_strerror(file);
                zip_fclose(file);
                throw fail(why);
            }
            if (n == 0) break;
            if (bytes.size() + static_cast<std::size_t>(n) > stat.size) {
                zip_fclose(file);
                throw fail("longer than its stated size");
            }
            bytes.append(chunk, static_cast<std::size_t>(n));
        }
        const int closed = zip_fclose(file);
        if (bytes.size() != stat.size) throw fail("shorter than its stated size");
        if (closed != 0) throw fail("damaged");
        return bytes;
    }

private:
    std::string path_;
    zip_t* zip_;
    std::vector<std::string> names_;
    mutable std::mutex mutex_;
};

}  // namespace

std::shared_ptr<const TArchive> OpenZipArchive(const std::string& path) {
    int error = 0;
    // Not ZIP_CHECKCONS: it refuses archives common tools write (sizes in data descriptors); a
    // damaged entry is found as it is read, by its CRC.
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!zip) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const std::string why = zip_error_strerror(&reason);
        zip_error_fini(&reason);
        throw EArchiveError("Cannot read archive " + path + ": " + why);
    }
    return std::make_shared<TZipArchive>(path, zip);
}

}  // namespace zan
