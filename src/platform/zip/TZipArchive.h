// A zip archive read through libzip.
#pragma once

#include <memory>
#include <string>

namespace zan {

class TArchive;

// Raises EArchiveError "Cannot read archive PATH: WHY" for a file that is no readable zip
// archive (missing, truncated, damaged directory).
std::shared_ptr<const TArchive> OpenZipArchive(const std::string& path);

}  // namespace zan
