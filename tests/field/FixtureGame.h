// A small game folder written by the tests: data files, a 20 by 15 map with autotiles, events on
// every layer, and pictures drawn here (system graphic, title, game over, chipset, characters).
#pragma once

#include <string>

#include "graphics/TVeloraSheet.h"

namespace zan {

// A picture as an 8-bit PNG file, its folder made when missing.
void WriteFixtureSheet(const TVeloraSheet& sheet, const std::string& path);

// Writes the game into `folder` (created; files replaced) and returns it with a trailing '/'.
std::string WriteFixtureGame(const std::string& folder);

}  // namespace zan
