// Pictures drawn by the tests themselves: a system graphic with every region marked, and the
// golden-image check of the screen board.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/TVeloraBoard.h"
#include "graphics/TVeloraSheet.h"

namespace zan {

// A 160 by 80 system graphic: a blue gradient wallpaper, a light frame, two cursor frames,
// arrows, timer digits and twenty text swatches, each in colours of its own.
TVeloraSheet MakeFixtureSystemGraphic();
// The colour (0xRRGGBB) of timer cell 0 to 9 (the digits) or 10 (the colon): a 4 by 8 block at
// (2, 4) of its 8 by 16 cell.
std::uint32_t FixtureTimerColor(int cell);

// Compares the colours of the board pixel by pixel with tests/<folder>/goldens/<name>.png of the
// source tree. With ZAN_UPDATE_GOLDENS=1 in the environment a golden that differs is rewritten
// instead, and the test fails naming it.
void ExpectGolden(const TVeloraBoard& board, const std::string& folder, const std::string& name);

}  // namespace zan
