// The colour arithmetic of sheets: one colour-table entry from a palette colour, and the hue turn.
#pragma once

#include <cstdint>

#include "graphics/TBitmap.h"
#include "graphics/TVeloraColorControl.h"

namespace zan {

// The 5-6-5 colour drawn for a palette colour under two controls and a brightness.
std::uint16_t MakeTableEntry(const TPaletteEntry& color, const TVeloraColorControl& a,
                             const TVeloraColorControl& b, int brightness);

// The colour with its hue turned by degrees, through hue, saturation and value.
TPaletteEntry ShiftHueOf(const TPaletteEntry& color, int degrees);

}  // namespace zan
