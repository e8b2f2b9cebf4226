// The number and string primitives of the chunked record format, and whole-file reading.
#include "data/StreamUtils.h"

#include <fstream>
#include <iterator>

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
    const uint8_t* p = stream.Take(length);  // checked against what remains before any allocation
    out.assign(reinterpret_cast<const char*>(p), length);
}

void WriteVarString(TWriteStream& stream, std::string_view text) {
    WriteVarInt(stream, static_cast<uint32_t>(text.size()));
    stream.WriteBytes(text.data(), text.size());
}

void CheckSignature(TReadStream& stream, std::string_view signature) {
    uint32_t length = ReadVarInt(stream);
    if (length != signature.size()) throw EStreamReadError();
    const uint8_t* p = stream.Take(length);
    if (std::memcmp(p, signature.data(), length) != 0) throw EStreamReadError();
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw EFileOpenError(path);
    try {
        // A folder opens but cannot be read; the library reports that by an exception.
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad()) throw EFileOpenError(path);
        return bytes;
    } catch (const std::ios_base::failure&) {
        throw EFileOpenError(path);
    }
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw EFileOpenError(path);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw EFileOpenError(path);
}

}  // namespace zan
