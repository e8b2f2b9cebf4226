// The game-state root.
#include "script/state/TLcfgSaveData.h"

#include "script/TGameContext.h"

namespace zan {

// Wires the state objects to the game and returns them to their starting state. The constructor
// calls Attach, so the field objects know their game before any reset runs. Reset and ResetAll
// share one path, whose order is that of the calls.
TLcfgSaveData::TLcfgSaveData(TGameContext& game) : system(game), partyInfo(game), game_(game) {
    Attach(game);
}

void TLcfgSaveData::Attach(TGameContext& game) {
    screen.Attach(game);
    pictures.Attach(game);
    map.Attach(game);
    map.events.Attach(game);
    party.Attach(game);
    boat.Attach(game);
    ship.Attach(game);
    airship.Attach(game);
    teleports.Attach(game);
    panorama.Attach(game);
    commonEvents.Attach(game);
}

void TLcfgSaveData::Reset(const TLcfDataBase& database) {
    static_cast<void>(database);
    ResetAll();
}

void TLcfgSaveData::ResetAll() {
    header.Reset();
    system.Reset();
    screen.Reset();
    pictures.ResetSlots();
    // Attach does not reach the actors, so they are handed the game here.
    actors.ResetAll(game_);
    partyInfo.Reset();
    scripter.Reset();
    map.Reset();
    party.Reset();
    boat.Reset();
    ship.Reset();
    airship.Reset();
    teleports.ResetList();
    commonEvents.ResetList();
}

}  // namespace zan
