// Pictures the field tests draw for themselves: a chipset whose every 8 by 8 quarter is told apart
// by its colours, and character sets with a numbered figure per cell.
#pragma once

#include "graphics/TVeloraSheet.h"

namespace zan {

// 480 by 256, every 8 by 8 quarter in colours of its own place, so a drawn quarter tells where
// it came from. Plain lower tile 5 has one transparent pixel; upper tile 3 is empty.
TVeloraSheet MakeQuarterChipset();
// 480 by 256 drawn like a real chipset: bordered water and terrain pieces, checks, figures. Plain
// lower tile 5 has one transparent pixel; upper tile 3 is empty, upper tiles 0 to 2 and 4 to 9 hold
// a small figure on a transparent ground.
TVeloraSheet MakeFixtureChipset();
// 288 by 256: eight characters, each cell a figure whose colours name character, facing and frame.
TVeloraSheet MakeFixtureCharSet(int hue);

}  // namespace zan
