// The battle's interpreter.
#include "script/TLcfgBattleScripter.h"

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMonGroup.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// HP in percent of the maximum, within [low, high]; a battler without hit points to have
// matches nothing.
bool HpPercentWithin(const TLcfgUnitItem& battler, int32_t low, int32_t high) {
    // A maximum of zero or less is refused here, which also keeps the division below from dividing
    // by zero.
    const int32_t max = battler.maxHp();
    if (max <= 0) return false;
    // The product is taken in 64 bits because hp above 21,474,836 times 100 would overflow 32
    // bits. The division drops the fraction: 1 of 300 HP gives 0 percent and 199 of 200 gives 99,
    // so a range of 100 to 100 needs full HP.
    const int64_t percent = int64_t{battler.hp} * 100 / max;
    return percent >= low && percent <= high;
}

}  // namespace

void TLcfgBattleScripter::Reset() {
    TLcfgBaseScripter::Reset();
    ranThisTurn.clear();
}

// Replaces the base ending, so the shared removal has to be called here; the input is cleared
// after every frame that ends, called ones included.
void TLcfgBattleScripter::EndTopFrame(TGameContext& game) {
    RemoveTopFrame(game);
    game.input().ClearInput();
}

// Tests only the conditions whose flag is set and leaves at the first that fails. With no flag set
// it returns true, so StartNextPage turns such pages away itself.
bool TLcfgBattleScripter::ConditionsHold(TGameContext& game,
                                         const TLcfBattleEventTrigger& condition) {
    using T = TLcfBattleEventTrigger;
    const TLcfgSaveData& state = game.state();
    const uint8_t flags = condition.flags;
    if ((flags & T::kSwitchA) && !state.system.Switch(condition.switchA)) return false;
    if ((flags & T::kSwitchB) && !state.system.Switch(condition.switchB)) return false;
    // The variable must be at least the given value: with 5 asked for, 5 and 6 pass and 4 fails.
    if ((flags & T::kVariable) &&
        state.system.Variable(condition.variableId) < condition.variableValue) {
        return false;
    }
    if ((flags & T::kTurn) &&
        !state.partyInfo.isBattleTurn(condition.turnInterval, condition.turnStart)) {
        return false;
    }
    if (flags & T::kFatigue) {
        const int32_t f = state.partyInfo.fatigue();
        if (f < condition.fatigueMin || f > condition.fatigueMax) return false;
    }
    if (flags & T::kMonsterHp) {
        const TLcfgMonster& troop = state.troop;
        // The place counts from 0, so a troop of three accepts 0 to 2; any other place fails the
        // condition instead of reaching monsterAt.
        const int32_t place = condition.monsterPlace;
        if (place < 0 || place >= troop.monsterCount()) return false;
        if (!HpPercentWithin(troop.monsterAt(place), condition.monsterHpMin,
                             condition.monsterHpMax)) {
            return false;
        }
    }
    if (flags & T::kActorHp) {
        const TLcfgPlayerItem* actor = state.actors.FindById(condition.actorId);
        if (!actor || !HpPercentWithin(*actor, condition.actorHpMin, condition.actorHpMax)) {
            return false;
        }
    }
    return true;
}

// Walks the pages in order and pushes at most one per call. An unknown troop gives false, the same
// answer as a troop with no page to start.
bool TLcfgBattleScripter::StartNextPage(TGameContext& game, int32_t troopId) {
    const TLcfMonGroupItem* troop = game.database().troops.FindById(troopId);
    if (!troop) return false;
    const TLcfBattleEventPage& pages = troop->battlePages;
    for (int32_t i = 0; i < pages.Count(); ++i) {
        const TLcfBattleEventPageItem& page = *pages.ItemAt(i);
        const std::size_t slot = static_cast<std::size_t>(i);
        // ranThisTurn grows only as pages start, so a page beyond its end has not run this turn.
        if (slot < ranThisTurn.size() && ranThisTurn[slot]) continue;
        if (page.condition.flags == 0) continue;
        if (!ConditionsHold(game, page.condition)) continue;
        Push(0, page.script);
        // If the page at index 2 is the first to start, the list grows to three entries, with 0
        // and 1 still false.
        if (ranThisTurn.size() <= slot) ranThisTurn.resize(slot + 1, false);
        // Marked when it starts, not when it ends, so the page cannot be chosen again until
        // ClearTurnFlags or Reset empties the list.
        ranThisTurn[slot] = true;
        return true;
    }
    return false;
}

void TLcfgBattleScripter::Step(TGameContext& game) {
    for (int i = 0; i < kCommandsPerFrame; ++i) {
        if (!IsRunning()) return;
        // Each call uses up one count and runs nothing: a counter of 3 holds three calls, and the
        // fourth executes commands.
        if (waitCounter > 0) {
            --waitCounter;
            return;
        }
        // The flag stays set while the window is shown, so every later call stops here until the
        // window is gone.
        if (awaitingMessage && game.messageWindow().IsShown()) return;
        awaitingMessage = 0;
        if (!ExecuteOne(game)) return;
    }
}

}  // namespace zan
