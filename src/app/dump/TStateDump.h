// The state dump: the game state as one JSON document, the test interface of whole scenes. Its
// keys are stable; each area of the game adds its own in a file of this folder.
#pragma once

#include <string>

#include "data/json/Json.h"

namespace zan {

class TGameContext;

// What the run knows beside the game state.
struct TRunFacts {
    long frameWaits = 0;
    int resets = 0;
};

// The whole document; `game` is null when the run ended before the game context was made.
std::string StateDumpText(TGameContext* game, const TRunFacts& facts);

// The sections, one per area, each writing its keys into the open top-level object.
void DumpSystem(TGameContext& game, TJsonWriter& out);
void DumpParty(TGameContext& game, TJsonWriter& out);
// "party" and "events" (the current map's).
void DumpField(TGameContext& game, TJsonWriter& out);
// "message" (the message window's lines as added), "interpreter" (the foreground one) and
// "interpreters" (where each running one is: the foreground, map events', common events').
void DumpScript(TGameContext& game, TJsonWriter& out);
// "screen" (tone, flash, shake offset, weather and its strength, the map's battle animation) and
// "pictures" (the shown ones).
void DumpScreen(TGameContext& game, TJsonWriter& out);
// "battle" (the running one, or null), "lastBattle" (how the last one ended, or null) and
// "counters" (the party's battles, victories, defeats, escapes, battle turn and steps).
void DumpBattle(TGameContext& game, TJsonWriter& out);

}  // namespace zan
