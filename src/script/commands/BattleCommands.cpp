// The battle-only commands. Outside a battle there is no troop, and they do nothing.
#include "script/commands/BattleCommands.h"

#include "context/TGameContext.h"
#include "data/TLcfAnimation.h"
#include "data/TLcfDataBase.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPlayerItem.h"
#include "script/TLcfgBaseScripter.h"
#include "script/commands/ControlCommands.h"
#include "script/commands/StateCommands.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// Changes the troop's monsters, the backdrop and the course of a battle from its events. The
// handlers return at once outside scBattle, except CmdBattleBranch, which has no such test and
// always settles its block. That one works out a condition and hands it to EnterIf, which enters
// the body or leaves a mark for the else line. For monsters' HP, SP and conditions, parameter 1 is
// 0 to give and 1 to take, and other values do nothing.
bool InBattle(const TScriptCall& call) {
    return call.game.state().system.sceneNumber == scBattle;
}

// Gives a reference into the troop, so changes reach the monster itself. Callers test InBattle
// first.
TLcfgMonsterItem& Monster(TScriptCall& call, int32_t place) {
    return call.game.state().troop.monsterAt(place);
}

}  // namespace

void CmdMonsterHp(TScriptCall& call) {
    if (!InBattle(call)) return;
    TLcfgMonsterItem& monster = Monster(call, call.P(0));
    const int32_t amount = ConstOrVariable(call.game, call.P(2), call.P(3));
    if (call.P(1) == 0) {
        monster.healHp(amount);
    } else if (call.P(1) == 1) {
        // Noted before the damage, so the sound and the fade come only on the step from above 0 to
        // 0. Hitting a monster already at 0 does not repeat them.
        const bool wasAlive = monster.hp > 0;
        monster.damageHp(amount, call.P(4) == 1, upBattle);
        if (wasAlive && monster.hp == 0) {
            call.game.state().system.PlaySystemSound(skEnemyDefeated);
            monster.startFade();
        }
    }
}

void CmdMonsterSp(TScriptCall& call) {
    if (!InBattle(call)) return;
    TLcfgMonsterItem& monster = Monster(call, call.P(0));
    const int32_t amount = ConstOrVariable(call.game, call.P(2), call.P(3));
    if (call.P(1) == 0) {
        monster.gainSp(amount);
    } else if (call.P(1) == 1) {
        monster.loseSp(amount);
    }
}

void CmdMonsterCondition(TScriptCall& call) {
    if (!InBattle(call)) return;
    TLcfgMonsterItem& monster = Monster(call, call.P(0));
    // The condition id is parameter 2 itself, with no variable form as HP and SP amounts have.
    if (call.P(1) == 0) {
        monster.addCondition(call.P(2), upBattle);
    } else if (call.P(1) == 1) {
        monster.removeCondition(call.P(2), upBattle);
    }
}

void CmdRevealMonster(TScriptCall& call) {
    if (!InBattle(call)) return;
    Monster(call, call.P(0)).present = true;
}

void CmdBattleBackdrop(TScriptCall& call) {
    if (!InBattle(call)) return;
    call.game.state().scenes().ChangeBattleBackdrop(call.line.text);
}

void CmdBattleAnimation(TScriptCall& call) {
    if (!InBattle(call)) return;
    const int32_t id = call.P(0);
    call.game.state().troop.startAnimation(id, call.P(1));
    if (call.P(2) != 0) {
        const TLcfAnimationItem* animation = call.game.database().battleAnimations.FindById(id);
        // Two counts for each frame: an animation of 12 frames waits 24. An id without a record
        // sets the wait to 0.
        call.scripter.waitCounter = animation ? 2 * animation->frames.Count() : 0;
    }
}

void CmdBattleBranch(TScriptCall& call) {
    TGameContext& game = call.game;
    bool holds = false;
    switch (call.P(0)) {
        case 0: {
            const bool on = game.state().system.Switch(call.P(1)) != 0;
            // Parameter 2 is the wanted state, 0 for on and 1 for off; another value never holds.
            holds = call.P(2) == 0 ? on : call.P(2) == 1 ? !on : false;
            break;
        }
        case 1:
            holds = VariableComparison(call);
            break;
        case 2: {
            const TLcfgPlayerItem* actor = game.state().actors.FindById(call.P(1));
            // An actor that is not found makes the condition false instead of stopping the script.
            holds = actor && actor->isUnrestricted();
            break;
        }
        case 3: {
            const TLcfgMonster& troop = game.state().troop;
            // The place is checked before monsterAt is called, so one outside the troop just fails
            // the condition.
            holds = call.P(1) >= 0 && call.P(1) < troop.monsterCount() &&
                    troop.monsterAt(call.P(1)).isUnrestricted();
            break;
        }
        default:
            break;
    }
    // Reached for unknown kinds too, with `holds` still false, so their else body runs.
    EnterIf(call, holds);
}

void CmdEndBattle(TScriptCall& call) {
    if (!InBattle(call)) return;
    call.game.state().scenes().EndBattleByEvent();
}

}  // namespace zan
