// The game's answers to the battlers.
#include "game/TGameBattlerLinks.h"

#include "context/TGameContext.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgTeleport.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

int32_t TGameBattlerLinks::TeleportDestinationCount() {
    return game_.state().teleports.Count();
}

// The escape position is entry 0 of the teleport list.
bool TGameBattlerLinks::EscapeDestinationSet() {
    return game_.state().teleports.EscapePosition().targetMap > 0;
}

bool TGameBattlerLinks::HeroAboard() {
    return game_.state().party.aboard != 0;
}

void TGameBattlerLinks::RefreshMapEvents() {
    game_.state().map.RefreshPages();
}

}  // namespace zan
