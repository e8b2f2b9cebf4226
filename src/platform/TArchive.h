// An archive read in place: the names of its entries as they are stored, and their bytes. The
// backend that reads one lies in src/platform/zip.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace zan {

// A damaged or unreadable archive, or an entry that cannot be read whole.
class EArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TArchive {
public:
    virtual ~TArchive() = default;

    // The entries' names, bytes as stored ('/' between folders; a folder's own entry ends in
    // '/'). Names made on other systems may be in a legacy code page, not UTF-8.
    virtual const std::vector<std::string>& Names() const = 0;
    // The bytes of entry `index` of Names(); raises EArchiveError when they cannot be read.
    // May be called from any thread.
    virtual std::string Read(std::size_t index) const = 0;
};

}  // namespace zan
