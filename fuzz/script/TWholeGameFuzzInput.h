// The whole-game fuzzer's bytes: a map unit and a save file. A base-128 length comes first, then
// that many bytes of the map unit (fewer when the input ends), then the save file to the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/StreamUtils.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"

namespace zan {

struct TWholeGameFuzzInput {
    std::string_view mapUnit;
    std::string_view saveFile;

    static TWholeGameFuzzInput Split(std::string_view bytes) {
        std::size_t at = 0;
        std::size_t length = 0;
        for (int shift = 0; shift < 28 && at < bytes.size(); shift += 7) {
            const auto b = static_cast<std::uint8_t>(bytes[at++]);
            length |= static_cast<std::size_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        const std::size_t mapLength = std::min(length, bytes.size() - at);
        return {bytes.substr(at, mapLength), bytes.substr(at + mapLength)};
    }

    std::string Join() const {
        std::string out;
        std::size_t length = mapUnit.size();
        while (length >= 0x80) {
            out += static_cast<char>((length & 0x7F) | 0x80);
            length >>= 7;
        }
        out += static_cast<char>(length);
        out += mapUnit;
        out += saveFile;
        return out;
    }

    // The map unit becomes the file of every map the tree names, so that wherever the save or a
    // teleport puts the party, it stands on this one.
    void WriteMapUnits(const std::string& folder, const TLcfMapTree& tree) const {
        for (int32_t i = 0; i < tree.Count(); ++i) {
            const int32_t id = tree.ItemAt(i)->id;
            if (id > 0) WriteWholeFile(folder + TLcfMap::FileNameOf(id), mapUnit);
        }
    }
};

}  // namespace zan
