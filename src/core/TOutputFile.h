// Files the player writes on request (screenshots, state dumps, the audio capture): each path is
// checked before the run starts, so that a bad one fails at once, and each write is checked.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zan {

// A requested output file that cannot be written; the message names it (exit status 1).
class EOutputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Cannot write file PATH: REASON".
std::string OutputFileMessage(const std::string& path, const std::string& reason);
// Raises EOutputFileError when `path` cannot be created or replaced; leaves no file behind.
void CheckOutputFile(const std::string& path);
// Writes the whole file; raises EOutputFileError when that fails.
void WriteOutputFile(const std::string& path, std::string_view bytes);

}  // namespace zan
