// The game-state family: switches, variables and the conditional branch.
#include "script/commands/StateCommands.h"

#include <algorithm>
#include <limits>

#include "audio/Melvox.h"
#include "context/TGameContext.h"
#include "core/TRandom.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TScriptState.h"
#include "script/TCharacterReference.h"
#include "script/TLcfgBaseScripter.h"
#include "script/commands/ControlCommands.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// Limit on both sides for the result of variable arithmetic, applied in ApplyVariableOperation.
constexpr int32_t kValueLimit = 999999;

// The numbers a switch or variable command targets, ascending.
struct TTargets {
    // The defaults form an empty range: a loop from 1 up to 0 has no pass, so a command without
    // valid targets changes nothing.
    int32_t first = 1;
    int32_t last = 0;
};

// Parameter 0 picks the form: one number, a range, or the number held in a variable. An unknown
// form gives the empty range.
TTargets TargetsOf(TScriptCall& call) {
    TTargets t;
    switch (call.P(0)) {
        case 0:
            t.first = t.last = call.P(1);
            break;
        case 1:
            t.first = call.P(1);
            t.last = call.P(2);
            break;
        case 2:
            t.first = t.last = Variable(call.game, call.P(1));
            break;
        default:
            return {};
    }
    // Clamping the two ends separately keeps the valid part of a range and empties an invalid one.
    // A range of -2 to 3 becomes 1 to 3, while the single number 0 becomes first 1, last 0, which
    // is empty. A reversed range such as 5 to 3 is empty too, as the ends are not swapped.
    t.first = std::max(t.first, 1);
    t.last = std::min(t.last, TLcfgSystem::kMaxStateId);
    return t;
}

// Turns a facing into the digit at that place on a numeric keypad: 0 (up) gives 8, 1 gives 6, and
// the diagonals 4 to 7 give 9, 3, 1 and 7. Anything outside 0 to 7 gives 0.
int32_t Facing8(int32_t direction) {
    static constexpr int32_t kKeypad[8] = {8, 6, 2, 4, 9, 3, 1, 7};
    return direction >= 0 && direction < 8 ? kKeypad[direction] : 0;
}

// Parameter 4 chooses the source of the operand, and parameters 5 and 6 are read according to it.
// Unknown sources and unknown sub-kinds within them give 0 instead of stopping the command.
int64_t Operand(TScriptCall& call) {
    TGameContext& game = call.game;
    const int32_t a = call.P(5);
    const int32_t b = call.P(6);
    switch (call.P(4)) {
        case 0:
            return a;
        case 1:
            return Variable(game, a);
        case 2:
            // Indirect access: if variable a holds 7, the operand is the value of variable 7.
            return Variable(game, Variable(game, a));
        case 3: {
            // The bounds may come in either order, and both belong to the range: 5 and 2 give low
            // 2 and span 4. The subtraction is done in 64 bits because distant bounds would
            // overflow 32, and the span is then capped to what Next's int argument can hold.
            const int64_t low = std::min(a, b);
            const int64_t span = std::min<int64_t>(int64_t{std::max(a, b)} - low + 1,
                                                   std::numeric_limits<int>::max());
            return low + game.random().Next(static_cast<int>(span));
        }
        case 4:
            return b == 0 ? ItemCount(game, a) : b == 1 ? EquippedCount(game, a) : 0;
        case 5:
            return ActorValue(game, a, b);
        case 6: {
            TLcfgCharacter* c = CharacterByReference(game, a, call.frame.ownerEventId);
            // A reference that finds no character reads as 0 for each of its properties.
            if (!c) return 0;
            switch (b) {
                case 0:
                    return c->mapId;
                case 1:
                    return c->x;
                case 2:
                    return c->y;
                case 3:
                    return Facing8(c->facing);
                case 4:
                    return c->ScreenX();
                case 5:
                    return c->ScreenY();
                default:
                    return 0;
            }
        }
        case 7:
            switch (a) {
                case 0:
                    return Money(game);
                case 1:
                    return TimerSeconds(game);
                case 2:
                    return PartySize(game);
                case 3:
                    return PartyCounter(game, pcSaves);
                case 4:
                    return PartyCounter(game, pcBattles);
                case 5:
                    return PartyCounter(game, pcVictories);
                case 6:
                    return PartyCounter(game, pcDefeats);
                case 7:
                    return PartyCounter(game, pcEscapes);
                case 8:
                    return MelvoxGetMidiTick(game.audio());
                default:
                    return 0;
            }
        case 8:
            return MonsterValue(game, a, b);
        default:
            return 0;
    }
}

// An unknown comparison code is false whatever the values are, so a branch that uses one takes its
// else side.
bool Compare(int64_t left, int64_t right, int32_t how) {
    switch (how) {
        case 0:
            return left == right;
        case 1:
            return left >= right;
        case 2:
            return left <= right;
        case 3:
            return left > right;
        case 4:
            return left < right;
        case 5:
            return left != right;
        default:
            return false;
    }
}

// At least (p = 0) or at most (p = 1) a bound.
bool AtLeastOrMost(int64_t value, int32_t bound, int32_t p) {
    return p == 0 ? value >= bound : p == 1 ? value <= bound : false;
}

// Parameter 0 selects the kind of test. An unknown kind, or an unknown mode within the switch,
// timer, money and item tests, is false, including for the negated forms.
bool Condition(TScriptCall& call) {
    TGameContext& game = call.game;
    const int32_t p1 = call.P(1);
    const int32_t p2 = call.P(2);
    switch (call.P(0)) {
        case 0: {
            const bool on = SwitchOn(game, p1);
            return p2 == 0 ? on : p2 == 1 ? !on : false;
        }
        case 1:
            return Compare(Variable(game, p1), ConstOrVariable(game, p2, call.P(3)), call.P(4));
        case 2:
            return AtLeastOrMost(TimerSeconds(game), p1, p2);
        case 3:
            return AtLeastOrMost(Money(game), p1, p2);
        case 4:
            return p2 == 0 ? ItemOwned(game, p1) : p2 == 1 ? !ItemOwned(game, p1) : false;
        case 5:
            return ActorTest(game, p1, p2, call.P(3), call.line.text);
        case 6: {
            // Only the four straight facings can be asked for. The number is compared with the raw
            // facing, not with the keypad digit that Facing8 gives to variables.
            if (p2 < 0 || p2 > 3) return false;
            const TLcfgCharacter* c = CharacterByReference(game, p1, call.frame.ownerEventId);
            return c && c->facing == p2;
        }
        case 7: {
            // Vehicle 0 the boat, 1 the ship, 2 the airship.
            const TLcfgParty& party = game.state().party;
            // The party counts vehicles from 1, so the boat, 0 in the command, matches vehicle 1.
            // The range check keeps a parameter of -1 from matching a vehicle value of 0.
            return p1 >= 0 && p1 <= 2 && party.aboard && party.vehicle == p1 + 1;
        }
        case 8:
            return call.frame.startedByDecisionKey != 0;
        case 9:
            return MelvoxGetMusicLooping(game.audio()) != 0;
        default:
            return false;
    }
}

}  // namespace

// An unknown k is not an error for the callers here: CmdMoney goes on with an amount of 0, and
// CmdItems with item 0 or count 0.
int32_t ConstOrVariable(TGameContext& game, int32_t k, int32_t v) {
    return k == 0 ? v : k == 1 ? Variable(game, v) : 0;
}

int32_t ApplyVariableOperation(int32_t current, int32_t operation, int64_t operand) {
    // Working in 64 bits lets the product of two 32-bit values fit, so the clamp at the end sees
    // the true result: 900000 plus 200000 is 1100000 and is stored as 999999.
    int64_t result = current;
    switch (operation) {
        case 0:
            result = operand;
            break;
        case 1:
            result += operand;
            break;
        case 2:
            result -= operand;
            break;
        case 3:
            result *= operand;
            break;
        case 4:
            // A zero divisor is replaced by 1, so dividing 7 by 0 leaves 7, and the remainder case
            // below gives 0. Without this the division would be undefined.
            result /= operand == 0 ? 1 : operand;
            break;
        case 5:
            result %= operand == 0 ? 1 : operand;
            break;
        default:
            // An unknown operation keeps the current value, though it still passes through the
            // clamp.
            break;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(result, -kValueLimit, kValueLimit));
}

void CmdSwitches(TScriptCall& call) {
    TGameContext& game = call.game;
    const TTargets targets = TargetsOf(call);
    const int32_t operation = call.P(3);
    for (int32_t id = targets.first; id <= targets.last; ++id) {
        switch (operation) {
            case 0:
                SetSwitch(game, id, 1);
                break;
            case 1:
                SetSwitch(game, id, 0);
                break;
            case 2:
                // Toggles the lowest bit of the stored byte, turning 0 into 1 and 1 into 0.
                SetSwitch(game, id, SwitchByte(game, id) ^ 1);
                break;
            default:
                break;
        }
    }
    // Pages are refreshed once after the loop, so they are chosen from the finished state of the
    // whole range and not from one that is half changed.
    game.state().map.RefreshPages();
}

void CmdVariables(TScriptCall& call) {
    TGameContext& game = call.game;
    const TTargets targets = TargetsOf(call);
    for (int32_t id = targets.first; id <= targets.last; ++id) {
        // The operand is worked out again for each target. A random operand is therefore drawn
        // anew each time, and a source variable inside the range is seen with its new value: with
        // variables 1 to 3 all at 1, adding variable 1 gives 2, 3 and 3.
        const int64_t operand = Operand(call);
        SetVariable(game, id, ApplyVariableOperation(Variable(game, id), call.P(3), operand));
    }
    game.state().map.RefreshPages();
}

void CmdTimer(TScriptCall& call) {
    TGameContext& game = call.game;
    TLcfgPartyInfo& party = game.state().partyInfo;
    switch (call.P(0)) {
        case 0:
            party.setTimer(ConstOrVariable(game, call.P(1), call.P(2)));
            break;
        case 1:
            // Both start flags count as set only when their parameter is exactly 1.
            party.startTimer(call.P(3) == 1, call.P(4) == 1);
            break;
        case 2:
            party.stopTimer();
            break;
        default:
            break;
    }
    game.state().map.RefreshPages();
}

void CmdMoney(TScriptCall& call) {
    TGameContext& game = call.game;
    // The sign is not checked here, so a negative variable reaches addGold or removeGold as it is.
    const int32_t amount = ConstOrVariable(game, call.P(1), call.P(2));
    if (call.P(0) == 0) {
        game.state().partyInfo.addGold(amount);
    } else if (call.P(0) == 1) {
        game.state().partyInfo.removeGold(amount);
    }
}

void CmdItems(TScriptCall& call) {
    TGameContext& game = call.game;
    // Item number and count are separate const/var pairs, so either one can come from a variable
    // while the other is fixed.
    const int32_t item = ConstOrVariable(game, call.P(1), call.P(2));
    const int32_t count = ConstOrVariable(game, call.P(3), call.P(4));
    if (call.P(0) == 0) {
        game.state().partyInfo.addItems(item, count);
    } else if (call.P(0) == 1) {
        game.state().partyInfo.removeItems(item, count);
    }
    game.state().map.RefreshPages();
}

void CmdConditionalBranch(TScriptCall& call) {
    EnterIf(call, Condition(call));
}

// Makes the same test as kind 1 in Condition but does not look at parameter 0, so the caller must
// already know that the line has this layout.
bool VariableComparison(TScriptCall& call) {
    TGameContext& game = call.game;
    return Compare(Variable(game, call.P(1)), ConstOrVariable(game, call.P(2), call.P(3)),
                   call.P(4));
}

}  // namespace zan
