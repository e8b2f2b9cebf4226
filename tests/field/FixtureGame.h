// A small game folder written by the tests: data files, a 20 by 15 map with autotiles, events on
// every layer, and pictures drawn here (system graphic, title, game over, chipset, characters).
#pragma once

#include <string>

namespace zan {

// Writes the game into `folder` (created; files replaced) and returns it with a trailing '/'.
std::string WriteFixtureGame(const std::string& folder);

}  // namespace zan
