// Chunks of the battle animation records and the animation list's own reading.
#include "data/TLcfAnimation.h"

#include <cstring>

namespace zan {

// clang-format off
void TLcfAnimationTimingItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetInteger("frame", frame, 0); break;
        case 2: d.SetRecord("sound", sound); break;
        case 3: d.SetFixed("flashScope", flashScope); break;
        case 4: d.SetInteger("flashRed", flashRed, 31); break;
        case 5: d.SetInteger("flashGreen", flashGreen, 31); break;
        case 6: d.SetInteger("flashBlue", flashBlue, 31); break;
        case 7: d.SetInteger("flashStrength", flashStrength, 31); break;
        case 8: d.SetInteger(nullptr, chunk8, 0); break;
    }
}

void TLcfAnimationCellItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetByte("visible", visible, 1); break;
        case 2: d.SetInteger("pattern", pattern, 0); break;
        case 3: d.SetInteger("offsetX", offsetX, 0); break;
        case 4: d.SetInteger("offsetY", offsetY, 0); break;
        case 5: d.SetInteger("zoom", zoom, 100); break;
        case 6: d.SetInteger("red", red, 100); break;
        case 7: d.SetInteger("green", green, 100); break;
        case 8: d.SetInteger("blue", blue, 100); break;
        case 9: d.SetInteger("saturation", saturation, 100); break;
        case 10: d.SetInteger("transparency", transparency, 0); break;
    }
}

void TLcfAnimationPatternItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    if (chunkId == 1) d.SetList("cells", cells);
}

void TLcfAnimationItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetString("name", name, true); break;
        case 2: d.SetString("fileName", fileName, true); break;
        case 6: d.SetList("timings", timings); break;
        case 9: d.SetFixed("placement", placement); break;
        case 10: d.SetFixed("alignment", alignment).ResetTo(2); break;
        case 12: d.SetList("frames", frames).ResetEntries(kResetFrames); break;
    }
}
// clang-format on

void TLcfAnimationItem::Reset() {
    TCatalogItem::Reset();
    readBytes_.clear();
    read_ = false;
}

void TLcfAnimationItem::ReadFromList(TReadStream& stream) {
    // Comparing the bytes costs far less than parsing them, and unlike skipping by the old
    // length alone it cannot misread a file that changed behind an unchanged size and time.
    if (read_ && stream.Remaining() >= readBytes_.size() &&
        std::memcmp(stream.Take(0).data(), readBytes_.data(), readBytes_.size()) == 0) {
        stream.Skip(readBytes_.size());
        return;
    }
    size_t start = stream.Position();
    const uint8_t* first = stream.Take(0).data();
    LoadFromStream(stream);  // resets first, which forgets the old copy
    readBytes_.assign(reinterpret_cast<const char*>(first), stream.Position() - start);
    read_ = true;
}

void TLcfAnimation::LoadFromStream(TReadStream& stream) {
    try {
        uint32_t count = ReadVarInt(stream);
        // Every entry takes at least two bytes (its id and the record's end).
        if (count > stream.Remaining() / 2) throw EStreamReadError();
        // Only the entries beyond the stored count go; the others are found again by id.
        while (static_cast<uint32_t>(Count()) > count) items.pop_back();
        TLoader loader(*this, count);
        for (uint32_t n = 0; n < count; ++n) {
            int32_t id = static_cast<int32_t>(ReadVarInt(stream));
            bool created = false;
            auto& item = static_cast<TLcfAnimationItem&>(loader.Entry(id, created));
            item.freshlyReset = created;  // just created, so already reset
            item.ReadFromList(stream);
        }
        loader.Finish();
    } catch (...) {
        Clear();
        throw;
    }
}

}  // namespace zan
