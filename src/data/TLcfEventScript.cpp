// Decoding and encoding of event command lists: code, indent, text, count, parameters per line.
#include "data/TLcfEventScript.h"

#include <algorithm>

namespace zan {

namespace {

// Skips one variable-length integer; false at the end of the data.
inline bool SkipVarInt(const uint8_t*& p, const uint8_t* end) {
    // A set high bit means that another byte follows: 0x81 0x00 is one integer in two bytes. When
    // the data ends inside an integer, p is left at the end.
    while (p < end) {
        if (!(*p++ & 0x80)) return true;
    }
    return false;
}

// The number of whole lines in an encoded list, found without decoding them, so the line
// storage is allocated once and at its size.
size_t CountLines(const uint8_t* p, size_t length) {
    const uint8_t* end = p + length;
    size_t lines = 0;
    while (p < end) {
        if (!SkipVarInt(p, end) || !SkipVarInt(p, end)) break;  // code, indent
        // The text length is needed as a value, not just skipped, so it is read through a stream
        // over the remaining bytes.
        TReadStream text(p, static_cast<size_t>(end - p));
        uint32_t textLength = 0;
        try {
            textLength = ReadVarInt(text);
        } catch (const EStreamReadError&) {
            // Damaged data only ends the count, since the result merely sizes a reservation.
            // Decode meets the same bytes later and throws there.
            break;
        }
        p += text.Position();
        if (textLength > static_cast<size_t>(end - p)) break;
        p += textLength;
        // The count is skipped first to find where it ends, so the read below gets a complete
        // integer.
        const uint8_t* countStart = p;
        if (!SkipVarInt(p, end)) break;
        TReadStream countIn(countStart, static_cast<size_t>(p - countStart));
        uint32_t count = ReadVarInt(countIn);
        for (uint32_t i = 0; i < count; ++i) {
            if (!SkipVarInt(p, end)) return lines;
        }
        ++lines;
    }
    return lines;
}

}  // namespace

// Takes over both the inline values and the heap block. The source must end with the inline
// capacity: its block is gone, and a larger leftover capacity would make Grow skip an allocation
// it needs.
TLcfParamList& TLcfParamList::operator=(TLcfParamList&& other) noexcept {
    if (this == &other) return *this;
    count_ = other.count_;
    capacity_ = other.capacity_;
    std::copy_n(other.small_, kInline, small_);
    heap_ = std::move(other.heap_);
    other.count_ = 0;
    other.capacity_ = kInline;
    return *this;
}

// Allocates exactly n values with no spare room, so growing one by one copies the list each time;
// ask for the final size at once. The old values are copied before heap_ is replaced, because that
// frees the previous block.
void TLcfParamList::Grow(size_t n) {
    if (n <= capacity_) return;
    auto storage = std::make_unique<int32_t[]>(n);
    std::copy_n(data(), count_, storage.get());
    heap_ = std::move(storage);
    capacity_ = static_cast<uint32_t>(n);
}

void TLcfParamList::resize(size_t n) {
    Grow(n);
    // Only the added part is zeroed: going from 2 to 5 values clears indexes 2 to 4. Shrinking
    // keeps the storage.
    if (n > count_) std::fill(data() + count_, data() + n, 0);
    count_ = static_cast<uint32_t>(n);
}

void TLcfParamList::Assign(const int32_t* values, size_t n) {
    // With the count at 0, Grow has no old values to copy. The values passed in must not lie in
    // this list's own storage, which Grow may free.
    count_ = 0;
    Grow(n);
    std::copy_n(values, n, data());
    count_ = static_cast<uint32_t>(n);
}

bool TLcfParamList::operator==(const TLcfParamList& other) const {
    // The counts are compared first because std::equal takes its length from this list alone.
    return count_ == other.count_ && std::equal(begin(), end(), other.begin());
}

// Replaces all lines. When the data is cut short it throws, leaving the lines decoded so far, the
// last perhaps incomplete.
void TLcfEventScriptList::Decode(const uint8_t* bytes, size_t length) {
    lines.clear();
    lines.reserve(CountLines(bytes, length));
    TReadStream in(bytes, length);
    while (!in.AtEnd()) {
        TLcfEventScriptLine& line = lines.emplace_back();
        line.code = static_cast<int32_t>(ReadVarInt(in));
        line.indent = static_cast<int32_t>(ReadVarInt(in));
        ReadVarString(in, line.text);
        uint32_t count = ReadVarInt(in);
        if (count > in.Remaining()) throw EStreamReadError();  // one byte at least per value
        line.params.resize(count);
        // Fetched after resize, which may move the values to new storage.
        int32_t* params = line.params.data();
        for (uint32_t i = 0; i < count; ++i) params[i] = static_cast<int32_t>(ReadVarInt(in));
    }
}

std::vector<uint8_t> TLcfEventScriptList::Encode() const {
    TWriteStream out;
    for (const TLcfEventScriptLine& line : lines) {
        WriteVarInt(out, static_cast<uint32_t>(line.code));
        WriteVarInt(out, static_cast<uint32_t>(line.indent));
        WriteVarString(out, line.text);
        WriteVarInt(out, static_cast<uint32_t>(line.params.size()));
        // Negative values survive the round trip through the unsigned cast: -1 is written as
        // 4294967295, and Decode casts it back to -1.
        for (int32_t p : line.params) WriteVarInt(out, static_cast<uint32_t>(p));
    }
    const std::string& bytes = out.Bytes();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void TLcfEventScriptList::Assign(const TLcfEventScriptList& source) {
    if (&source == this) return;
    // The copy goes through the encoded form, so the new lines are built by Decode, with storage
    // reserved for their number.
    std::vector<uint8_t> block = source.Encode();
    Decode(block);
}

}  // namespace zan
