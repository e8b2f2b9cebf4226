// The field world's frame: the part of the field scene's update that moves the map's
// characters and runs the parallel pages, and the start of a game on a map.
#pragma once

#include <cstdint>

namespace zan {

class TGameContext;

// Puts the party on a map and loads it, as a new game does.
void PlacePartyAt(TGameContext& game, int32_t mapId, int32_t x, int32_t y);
// The party at the map tree's start position.
void PlacePartyAtStart(TGameContext& game);

// One frame of the characters: clears every character's frame mark, runs the common events'
// parallel pages in id order, then updates every character in list order.
void UpdateFieldCharacters(TGameContext& game);
// The whole world's frame as the field scene runs it, less the windows and the interpreter:
// the characters, then the panorama.
void UpdateFieldWorld(TGameContext& game);

}  // namespace zan
