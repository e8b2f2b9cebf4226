// The number and string primitives of the chunked record format, and whole-file reading.
#include "data/StreamUtils.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/TMountedArchives.h"

namespace zan {

void WriteVarInt(TWriteStream& stream, uint32_t value, bool withCount) {
    int n = VarIntSize(value);
    uint8_t bytes[6];
    int k = 0;
    if (withCount) bytes[k++] = static_cast<uint8_t>(n);
    for (int g = n - 1; g >= 0; --g) {
        uint8_t b = static_cast<uint8_t>((value >> (7 * g)) & 0x7Fu);
        if (g != 0) b |= 0x80u;
        bytes[k++] = b;
    }
    stream.WriteBytes(bytes, static_cast<size_t>(k));
}

void ReadVarString(TReadStream& stream, std::string& out) {
    uint32_t length = ReadVarInt(stream);
    // Checked against what remains before any allocation.
    std::span<const uint8_t> p = stream.Take(length);
    out.assign(reinterpret_cast<const char*>(p.data()), length);
}

void WriteVarString(TWriteStream& stream, std::string_view text) {
    WriteVarInt(stream, static_cast<uint32_t>(text.size()));
    stream.WriteBytes(text.data(), text.size());
}

void CheckSignature(TReadStream& stream, std::string_view signature) {
    uint32_t length = ReadVarInt(stream);
    if (length != signature.size()) throw EStreamReadError();
    if (std::memcmp(stream.Take(length).data(), signature.data(), length) != 0)
        throw EStreamReadError();
}

std::string ReadWholeFile(const std::string& path) {
    if (auto bytes = ReadMountedFile(path)) return *std::move(bytes);
    // A folder opens on some systems but is no file to read.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw EFileOpenError(path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw EFileOpenError(path);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    // One read of the stated size, then on to the end in case the file grew meanwhile.
    std::string bytes;
    std::uintmax_t stated = std::filesystem::file_size(path, error);
    if (!error && stated < bytes.max_size()) bytes.resize(static_cast<size_t>(stated));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    char chunk[16384];
    while (!std::ferror(file) && !std::feof(file)) {
        size_t n = std::fread(chunk, 1, sizeof chunk, file);
        bytes.append(chunk, n);
    }
    if (std::ferror(file)) throw EFileOpenError(path);
    return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file) file.close();
    if (!file) throw EFileCreateError(path);
}

}  // namespace zan
