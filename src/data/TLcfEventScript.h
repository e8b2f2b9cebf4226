// Event command lists: the decoded lines and their byte encoding.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/StreamUtils.h"

namespace zan {

// The integer parameters of a line. Most lines have a few, so they are held inline and only
// long lists take heap storage: decoding a command list then costs one allocation per text
// rather than one per line.
class TLcfParamList {
public:
    using value_type = int32_t;
    using iterator = int32_t*;
    using const_iterator = const int32_t*;

    TLcfParamList() = default;
    TLcfParamList(std::initializer_list<int32_t> values) { Assign(values.begin(), values.size()); }
    TLcfParamList(const TLcfParamList& other) { Assign(other.data(), other.size()); }
    TLcfParamList& operator=(const TLcfParamList& other) {
        if (this != &other) Assign(other.data(), other.size());
        return *this;
    }
    TLcfParamList(TLcfParamList&& other) noexcept { *this = std::move(other); }
    TLcfParamList& operator=(TLcfParamList&& other) noexcept;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    int32_t* data() { return heap_ ? heap_.get() : small_; }
    const int32_t* data() const { return heap_ ? heap_.get() : small_; }
    int32_t& operator[](size_t i) { return data()[i]; }
    int32_t operator[](size_t i) const { return data()[i]; }
    int32_t* begin() { return data(); }
    int32_t* end() { return data() + count_; }
    const int32_t* begin() const { return data(); }
    const int32_t* end() const { return data() + count_; }

    void clear() { count_ = 0; }
    void resize(size_t n);  // new values are 0
    void push_back(int32_t value) {
        if (count_ == capacity_) Grow(count_ * 2);
        data()[count_++] = value;
    }
    bool operator==(const TLcfParamList& other) const;

private:
    static constexpr uint32_t kInline = 6;
    void Grow(size_t n);
    void Assign(const int32_t* values, size_t n);

    uint32_t count_ = 0;
    uint32_t capacity_ = kInline;
    int32_t small_[kInline] = {};
    std::unique_ptr<int32_t[]> heap_;
};

struct TLcfEventScriptLine {
    int32_t code = 0;
    int32_t indent = 0;
    std::string text;
    TLcfParamList params;

    int32_t ParamCount() const { return static_cast<int32_t>(params.size()); }
    int32_t ParamAt(int32_t i) const {
        return i >= 0 && i < ParamCount() ? params[static_cast<size_t>(i)] : 0;
    }
    void SetParamAt(int32_t i, int32_t value) {
        if (i >= 0 && i < ParamCount()) params[static_cast<size_t>(i)] = value;
    }
    void SetParamCount(int32_t n) { params.resize(n > 0 ? static_cast<size_t>(n) : 0); }
};

class TLcfEventScriptList {
public:
    std::vector<TLcfEventScriptLine> lines;

    int32_t Count() const { return static_cast<int32_t>(lines.size()); }
    // Replaces the lines by those of an encoded block; EStreamReadError when the block ends
    // inside a line.
    void Decode(const uint8_t* bytes, size_t length);
    void Decode(const std::vector<uint8_t>& block) { Decode(block.data(), block.size()); }
    std::vector<uint8_t> Encode() const;
    void Assign(const TLcfEventScriptList& source);
};

}  // namespace zan
