// Zip archives for tests, written byte by byte: entries stored uncompressed, their names exactly
// the bytes given (no UTF-8 flag), so that tests can make the archives other systems make, and
// damage them where they like.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zan::test {

using TZipEntries = std::vector<std::pair<std::string, std::string>>;  // name, bytes

inline std::uint32_t Crc32(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The bytes of a zip archive holding the entries in order.
inline std::string ZipBytes(const TZipEntries& entries) {
    const auto put = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string body, directory;
    for (const auto& [name, bytes] : entries) {
        const auto offset = static_cast<std::uint32_t>(body.size());
        const std::uint32_t crc = Crc32(bytes);
        const auto size = static_cast<std::uint32_t>(bytes.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        put(body, 0x04034b50, 4);  // local header
        put(body, 10, 2);          // version needed
        put(body, 0, 2);           // flags: names not UTF-8
        put(body, 0, 2);           // stored
        put(body, 0, 4);           // time, date
        put(body, crc, 4);
        put(body, size, 4);
        put(body, size, 4);
        put(body, nameSize, 2);
        put(body, 0, 2);
        body += name + bytes;
        put(directory, 0x02014b50, 4);  // central directory header
        put(directory, 20, 2);
        put(directory, 10, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 4);
        put(directory, crc, 4);
        put(directory, size, 4);
        put(directory, size, 4);
        put(directory, nameSize, 2);
        put(directory, 0, 2);  // extra
        put(directory, 0, 2);  // comment
        put(directory, 0, 2);  // disk
        put(directory, 0, 2);  // internal attributes
        put(directory, 0, 4);  // external attributes
        put(directory, offset, 4);
        directory += name;
    }
    std::string out = body + directory;
    put(out, 0x06054b50, 4);  // end of central directory
    put(out, 0, 4);
    put(out, static_cast<std::uint32_t>(entries.size()), 2);
    put(out, static_cast<std::uint32_t>(entries.size()), 2);
    put(out, static_cast<std::uint32_t>(directory.size()), 4);
    put(out, static_cast<std::uint32_t>(body.size()), 4);
    put(out, 0, 2);
    return out;
}

}  // namespace zan::test
