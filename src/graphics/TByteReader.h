// A bounds-checked little- and big-endian reader over bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/VeloraErrors.h"

namespace zan {

class TByteReader {
public:
    explicit TByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    // Moves to an absolute offset; past the end raises "Stream read error".
    void Seek(std::size_t offset) {
        if (offset > bytes_.size()) throw EVeloraStreamRead();
        pos_ = offset;
    }
    // The next n bytes, which must be there.
    std::span<const std::uint8_t> Take(std::size_t n) {
        if (n > Remaining()) throw EVeloraStreamRead();
        const auto part = bytes_.subspan(pos_, n);
        pos_ += n;
        return part;
    }
    void Skip(std::size_t n) { Take(n); }
    std::uint8_t U8() { return Take(1)[0]; }
    std::uint16_t U16Le() {
        const auto b = Take(2);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::uint32_t U32Le() {
        const auto b = Take(4);
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    std::uint32_t U32Be() {
        const auto b = Take(4);
        return static_cast<std::uint32_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace zan
