// What whoever starts a battle hands to the battle scene: the troop, the backdrop and the rules
// of the fight, and where its result goes.
#pragma once

#include <cstdint>
#include <string>

#include "state/TBranchSlot.h"

namespace zan {

struct TLcfgBattleRequest {
    int32_t troopId = 0;
    // A picture of the "Backdrop" folder.
    std::string backdrop;
    // The Escape command works.
    bool canEscape = false;
    // A defeat returns to the map instead of ending the game.
    bool defeatContinues = false;
    // The party acts first: the monsters do nothing in the first turn.
    bool firstStrike = false;
    // Where the result goes (0 victory, 1 escape, 2 defeat, 3 aborted); unset: nowhere.
    TBranchSlot result;
    // The screen was dark as the battle began: the map does not fade back in after it.
    bool skipReturnFade = false;
};

}  // namespace zan
