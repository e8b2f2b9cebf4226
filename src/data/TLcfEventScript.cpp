// Decoding and encoding of event command lists: code, indent, text, count, parameters per line.
#include "data/TLcfEventScript.h"

namespace zan {

void TLcfEventScriptList::Decode(const uint8_t* bytes, size_t length) {
    lines.clear();
    TReadStream in(bytes, length);
    while (!in.AtEnd()) {
        TLcfEventScriptLine& line = lines.emplace_back();
        line.code = static_cast<int32_t>(ReadVarInt(in));
        line.indent = static_cast<int32_t>(ReadVarInt(in));
        ReadVarString(in, line.text);
        uint32_t count = ReadVarInt(in);
        if (count > in.Remaining()) throw EStreamReadError();  // one byte at least per value
        line.params.resize(count);
        for (uint32_t i = 0; i < count; ++i) line.params[i] = static_cast<int32_t>(ReadVarInt(in));
    }
}

std::vector<uint8_t> TLcfEventScriptList::Encode() const {
    TWriteStream out;
    for (const TLcfEventScriptLine& line : lines) {
        WriteVarInt(out, static_cast<uint32_t>(line.code));
        WriteVarInt(out, static_cast<uint32_t>(line.indent));
        WriteVarString(out, line.text);
        WriteVarInt(out, static_cast<uint32_t>(line.params.size()));
        for (int32_t p : line.params) WriteVarInt(out, static_cast<uint32_t>(p));
    }
    const std::string& bytes = out.Bytes();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void TLcfEventScriptList::Assign(const TLcfEventScriptList& source) {
    if (&source == this) return;
    std::vector<uint8_t> block = source.Encode();
    Decode(block);
}

}  // namespace zan
