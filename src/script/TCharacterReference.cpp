// Characters by reference.
#include "script/TCharacterReference.h"

#include "context/TGameContext.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "state/TLcfgSaveData.h"

namespace zan {

// Resolves a reference by a switch in which the codes 10001 to 10005 take precedence over map
// events of the same number, and hands out a borrowed pointer into the game state that the caller
// must not delete.
TLcfgCharacter* CharacterByReference(TGameContext& game, int32_t reference, int32_t ownerEventId) {
    TLcfgSaveData& state = game.state();
    switch (reference) {
        case kHero:
            return &state.party;
        case kBoat:
            return &state.boat;
        case kShip:
            return &state.ship;
        case kAirship:
            return &state.airship;
        case kThisEvent:
            return state.map.events.FindById(ownerEventId);
        default:
            return state.map.events.FindById(reference);
    }
}

}  // namespace zan
