// The battle's interpreter: runs the troop's battle event pages at the battle's check points, each
// page at most once a turn.
#pragma once

#include <cstdint>
#include <vector>

#include "script/TLcfgBaseScripter.h"

namespace zan {

class TLcfBattleEventTrigger;

class TLcfgBattleScripter : public TLcfgBaseScripter {
public:
    // The base reset, then no page has run this turn.
    void Reset() override;
    // The base ending, then the presses made meanwhile are forgotten.
    void EndTopFrame(TGameContext& game) override;

    // A new turn: every page may run again.
    void ClearTurnFlags() { ranThisTurn.clear(); }
    // Starts the first page of the troop, by page number, that has not run this turn and whose
    // conditions hold; false when none does.
    bool StartNextPage(TGameContext& game, int32_t troopId);
    // One battle frame of commands, up to the cap.
    void Step(TGameContext& game);

    // Whether the conditions a page switches on all hold.
    static bool ConditionsHold(TGameContext& game, const TLcfBattleEventTrigger& condition);

    // By page number - 1.
    std::vector<bool> ranThisTurn;
};

}  // namespace zan
