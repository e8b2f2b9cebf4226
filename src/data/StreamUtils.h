// Byte streams over memory and the number and string primitives of the chunked record format.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "data/EDataErrors.h"

namespace zan {

static_assert(std::endian::native == std::endian::little,
              "blocks are copied as stored: the host must be little-endian");

// What a record reader met that the writer would not write so. Counted only when a stream
// carries one (the data tool reports them); the player's reading never pays for it.
struct TReadNotes {
    int64_t unknownChunks = 0;    // ids the record does not describe (the writer drops them)
    int64_t misfitChunks = 0;     // blocks, bytes or reals of the wrong length (skipped)
    int64_t emptyStrings = 0;     // empty texts the writer leaves out
    int64_t defaultValues = 0;    // values equal to their default, which the writer leaves out
    int64_t leftOutChunks = 0;    // chunks the writer leaves out in the state read (tables that
                                  // hold their reset content)
    int64_t unorderedChunks = 0;  // chunks out of ascending order, or repeated
    int64_t longNumbers = 0;      // numbers or lengths in more bytes than they need

    bool Any() const {
        return unknownChunks || misfitChunks || emptyStrings || defaultValues || leftOutChunks ||
               unorderedChunks || longNumbers;
    }
};

// A bounds-checked reader over bytes it does not own, for data files and pictures alike. Every
// read past the end raises EStreamReadError, so malformed data can never make us read outside
// the buffer.
class TReadStream {
public:
    TReadStream(const void* bytes, size_t length)
        : data_(static_cast<const uint8_t*>(bytes)), size_(length) {}
    explicit TReadStream(std::string_view bytes) : TReadStream(bytes.data(), bytes.size()) {}
    explicit TReadStream(std::span<const uint8_t> bytes)
        : TReadStream(bytes.data(), bytes.size()) {}
    template <class T>
    requires std::same_as<T, std::string>
    explicit TReadStream(T&&) = delete;  // would view a temporary string

    size_t Position() const { return pos_; }
    // The bytes read, for readers that keep their own position and check it against Size().
    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ >= size_; }

    void Seek(size_t position) {
        if (position > size_) throw EStreamReadError();
        pos_ = position;
    }
    void Skip(size_t count) {
        if (count > Remaining()) throw EStreamReadError();
        pos_ += count;
    }
    uint8_t ReadByte() {
        if (pos_ >= size_) throw EStreamReadError();
        return data_[pos_++];
    }
    // The next count bytes, which must be there; moves past them.
    std::span<const uint8_t> Take(size_t count) {
        if (count > Remaining()) throw EStreamReadError();
        std::span<const uint8_t> part(data_ + pos_, count);
        pos_ += count;
        return part;
    }
    void ReadBytes(void* out, size_t count) {
        std::span<const uint8_t> part = Take(count);
        if (count != 0) std::memcpy(out, part.data(), count);
    }
    // Fixed-width numbers of picture headers.
    uint8_t U8() { return ReadByte(); }
    uint16_t U16Le() {
        std::span<const uint8_t> b = Take(2);
        return static_cast<uint16_t>(b[0] | b[1] << 8);
    }
    uint32_t U32Le() {
        std::span<const uint8_t> b = Take(4);
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    }
    uint32_t U32Be() {
        std::span<const uint8_t> b = Take(4);
        return static_cast<uint32_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
    }

    // Set by the data tool to learn what the writer would write otherwise.
    TReadNotes* notes = nullptr;

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A growing in-memory writer.
class TWriteStream {
public:
    void WriteByte(uint8_t b) { buffer_.push_back(static_cast<char>(b)); }
    void WriteBytes(const void* bytes, size_t count) {
        buffer_.append(static_cast<const char*>(bytes), count);
    }
    size_t Size() const { return buffer_.size(); }
    void Clear() { buffer_.clear(); }
    const std::string& Bytes() const { return buffer_; }
    std::string Release() { return std::move(buffer_); }

private:
    std::string buffer_;
};

// Number of bytes the variable-length form of value takes (1 to 5).
inline int VarIntSize(uint32_t value) {
    if (value < (1u << 7)) return 1;
    if (value < (1u << 14)) return 2;
    if (value < (1u << 21)) return 3;
    if (value < (1u << 28)) return 4;
    return 5;
}

// Reads 7-bit groups, most significant first, until a byte without bit 7; the accumulator is
// 32 bits wide and the number of groups is not limited (bits shifted out are lost).
inline uint32_t ReadVarInt(TReadStream& stream) {
    uint32_t value = 0;
    uint8_t b;
    do {
        b = stream.ReadByte();
        value = (value << 7) | (b & 0x7Fu);
    } while (b & 0x80u);
    return value;
}

// Writes the fewest groups that hold value; withCount puts the byte count (1 to 5) first.
void WriteVarInt(TWriteStream& stream, uint32_t value, bool withCount = false);

void ReadVarString(TReadStream& stream, std::string& out);
void WriteVarString(TWriteStream& stream, std::string_view text);

// Reads the first string and raises EStreamReadError unless it equals signature exactly.
void CheckSignature(TReadStream& stream, std::string_view signature);

// Reads a whole file into memory, from the disk or a mounted archive; EFileOpenError when it
// cannot be opened or read.
std::string ReadWholeFile(const std::string& path);
// Writes bytes to a file, replacing it; EFileCreateError when it cannot be created or written.
void WriteWholeFile(const std::string& path, std::string_view bytes);
inline void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
    WriteWholeFile(path,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace zan
