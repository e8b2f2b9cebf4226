// Event command lists: the decoded lines and their byte encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/StreamUtils.h"

namespace zan {

struct TLcfEventScriptLine {
    int32_t code = 0;
    int32_t indent = 0;
    std::string text;
    std::vector<int32_t> params;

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
