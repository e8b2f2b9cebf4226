// Requested output files.
#include "core/TOutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zan {
namespace {

namespace fs = std::filesystem;

// Callers set errno to 0 before they open the file, so that an old error is not reported as the
// reason.
std::string ErrnoReason() {
    return errno != 0 ? std::strerror(errno) : "it cannot be created";
}

}  // namespace

std::string OutputFileMessage(const std::string& path, const std::string& reason) {
    return "Cannot write file " + path + ": " + reason;
}

void CheckOutputFile(const std::string& path) {
    const fs::path file(path);
    // A bare file name has no parent path and means the current folder.
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    if (path.empty()) throw EOutputFileError(OutputFileMessage(path, "no file name"));
    if (!fs::is_directory(parent, ec)) {
        // A parent that exists but is no folder also counts as missing; other errors, such as a
        // refused permission, give their own text.
        const bool missing =
            !ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
        throw EOutputFileError(OutputFileMessage(
            path, missing ? "there is no folder " + parent.string() : ec.message()));
    }
    if (fs::is_directory(file, ec))
        throw EOutputFileError(OutputFileMessage(path, "it is a folder"));
    // Whether the file may be made is best asked by making it; one made here is removed again.
    const bool existed = fs::exists(file, ec);
    errno = 0;
    // Append mode leaves the contents of an existing file untouched, where truncating would empty
    // it before the run.
    std::ofstream probe(file, std::ios::binary | std::ios::app);
    if (!probe) throw EOutputFileError(OutputFileMessage(path, ErrnoReason()));
    probe.close();
    if (!existed) fs::remove(file, ec);
}

void WriteOutputFile(const std::string& path, std::string_view bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may show up only here; the stream is
    // therefore tested again afterwards.
    if (out) out.close();
    if (!out) throw EOutputFileError(OutputFileMessage(path, ErrnoReason()));
}

}  // namespace zan
