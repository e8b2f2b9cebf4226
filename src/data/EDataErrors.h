// Errors raised by the data-file code; what() is the fixed message the player shows.
#pragma once

#include <stdexcept>
#include <string>

namespace zan {

// A wrong signature, or data that ends inside a chunk, a length, a string or a list.
class EStreamReadError : public std::runtime_error {
public:
    EStreamReadError() : std::runtime_error("Stream read error") {}

    // The file being read, when known: the message stays the fixed text, the player names the
    // file beside it on stderr.
    std::string file;
};

// Runs read, naming path in a stream read error it raises that names no file yet.
template <typename Read>
void ReadNamingFile(const std::string& path, Read&& read) {
    try {
        read();
    } catch (EStreamReadError& e) {
        if (e.file.empty()) e.file = path;
        throw;
    }
}

// A file that cannot be opened or read.
class EFileOpenError : public std::runtime_error {
public:
    explicit EFileOpenError(const std::string& path)
        : std::runtime_error("Cannot open file " + path) {}
};

// A file that cannot be created or written.
class EFileCreateError : public std::runtime_error {
public:
    explicit EFileCreateError(const std::string& path)
        : std::runtime_error("Cannot create file " + path) {}
};

// A checked look-up by id or by position that found nothing ("Invalid Hero", ...).
class ELookupError : public std::runtime_error {
public:
    explicit ELookupError(const char* message) : std::runtime_error(message) {}
};

}  // namespace zan
