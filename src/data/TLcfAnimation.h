// The database's battle animations: timed sounds and flashes, and frames of picture cells.
// The list reads itself so that an unchanged database does not parse its animations again.
#pragma once

#include <cstdint>
#include <string>

#include "data/TCatalog.h"
#include "data/TLcfMusic.h"

namespace zan {

// A sound and a flash at one frame of an animation.
class TLcfAnimationTimingItem : public TCatalogItem {
public:
    int32_t frame = 0;  // 1-based
    TLcfSound sound;
    uint8_t flashScope = 0;  // 0 none, 1 the target, 2 the screen
    int32_t flashRed = 31;
    int32_t flashGreen = 31;
    int32_t flashBlue = 31;
    int32_t flashStrength = 31;
    int32_t chunk8 = 0;  // an editor value the player does not use

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfAnimationTiming : public TCatalogOf<TLcfAnimationTimingItem> {};

// One picture cell drawn in a frame.
class TLcfAnimationCellItem : public TCatalogItem {
public:
    uint8_t visible = 1;
    int32_t pattern = 0;  // column = pattern mod 5, row = pattern div 5
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t zoom = 100;
    int32_t red = 100;
    int32_t green = 100;
    int32_t blue = 100;
    int32_t saturation = 100;
    int32_t transparency = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfAnimationCell : public TCatalogOf<TLcfAnimationCellItem> {};

// One frame: the cells drawn in it.
class TLcfAnimationPatternItem : public TCatalogItem {
public:
    TLcfAnimationCell cells;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfAnimationPattern : public TCatalogOf<TLcfAnimationPatternItem> {};

class TLcfAnimationItem : public TCatalogItem {
public:
    static constexpr int32_t kResetFrames = 20;

    std::string name;
    std::string fileName;
    TLcfAnimationTiming timings;
    uint8_t placement = 0;  // 0 on each target, 1 on the screen
    uint8_t alignment = 2;  // on a target: 0 top, 1 centre, 2 bottom
    TLcfAnimationPattern frames;

    TLcfAnimationItem() { frames.ResetEntries(kResetFrames); }
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;

    // Reads the record at the stream's position, unless this entry was read before from the
    // very same bytes: then they are only skipped.
    void ReadFromList(TReadStream& stream);
    bool WasRead() const { return read_; }

private:
    std::string readBytes_;  // the record as last read
    bool read_ = false;
};

class TLcfAnimation : public TCatalogOf<TLcfAnimationItem> {
public:
    TLcfAnimation() : TCatalogOf("Invalid Name Of Battle Animations") {}

    // Is not cleared first: drops entries from the end down to the stored count, then finds or
    // creates each stored id and parses only records that changed. Cleared when reading fails.
    void LoadFromStream(TReadStream& stream) override;
};

}  // namespace zan
