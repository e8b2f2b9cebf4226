// The party and actor commands of the game-state family: members, experience, levels, stats,
// skills, equipment, HP, SP, conditions, names and looks.
#include <algorithm>

#include "context/TGameContext.h"
#include "core/TRandom.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "party/TScriptState.h"
#include "script/TLcfgBaseScripter.h"
#include "script/commands/StateCommands.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// Applies event commands to the party and its actors. Most handlers read their amount, then pass a
// lambda to ForEachActor, which turns parameters 0 and 1 into the whole party, one fixed actor or
// one named by a variable. Parameter 2 usually picks the direction, 0 to give and 1 to take.
// Names, titles, sprites and faces skip that route: they take an actor id straight from parameter
// 0 and the text from the command's line. Commands that can empty the party or bring actors down
// end with a game-over check on the field.
constexpr int32_t kAllSlots = 5;

// Calls `change` for each actor the command names, then checks for a game over on the field.
template <class F>
void ForEachActor(TScriptCall& call, F change) {
    // Kind 0 is the whole party, kind 1 the actor id in parameter 1, and a higher kind the id held
    // in the variable that parameter 1 names. A negative kind changes nobody.
    TGameContext& game = call.game;
    TLcfgSaveData& state = game.state();
    const int32_t kind = call.P(0);
    if (kind == 0) {
        // Members are collected first: a change must not disturb the walk over the party.
        std::vector<TLcfgPlayerItem*> members;
        for (int32_t i = 0; i < state.partyInfo.memberCount(); ++i) {
            members.push_back(state.partyInfo.memberAt(i));
        }
        for (TLcfgPlayerItem* actor : members) {
            // A place in the party may come back null and is passed over.
            if (actor) change(*actor);
        }
    } else if (kind > 0) {
        const int32_t id = kind == 1 ? call.P(1) : Variable(game, call.P(1));
        change(state.actors.actorById(id));
    }
    // Checked once, after the last change, so a command for the whole party is judged by its final
    // state.
    if (state.system.sceneNumber == scField) state.scenes().CheckGameOver();
}

// The same commands run in the battle's events; anywhere else they run on the map.
TUsePlace PlaceOf(TScriptCall& call) {
    return call.game.state().system.sceneNumber == scBattle ? upBattle : upMap;
}

// An operand takes two neighbouring parameters, the first telling how to read the second.
// Amount(call, 3) therefore uses 3 and 4, and the handlers look for their next flag at 5.
int32_t Amount(TScriptCall& call, int32_t at) {
    return ConstOrVariable(call.game, call.P(at), call.P(at + 1));
}

// The slot an item goes to: its kind's, except a second one-handed weapon for an actor who may
// hold two, with a one-handed weapon in hand and the other hand free.
int32_t SlotFor(TGameContext& game, const TLcfgPlayerItem& actor, const TLcfItemItem& item) {
    int32_t slot = item.EquipSlot();
    if (slot == esWeapon && !item.IsTwoHandedWeapon() && actor.hasTwoWeapons()) {
        const int32_t held = actor.equippedItem(esWeapon);
        // Id 0 is an empty hand. It leaves `first` null, as does an id the database does not find,
        // and the item then stays in the weapon slot.
        const TLcfItemItem* first = held != 0 ? game.database().items.FindById(held) : nullptr;
        if (first && first->IsWeapon() && !first->IsTwoHandedWeapon() &&
            actor.equippedItem(esShield) == 0) {
            slot = esShield;
        }
    }
    return slot;
}

}  // namespace

void CmdPartyMembers(TScriptCall& call) {
    TGameContext& game = call.game;
    TLcfgSaveData& state = game.state();
    // The actor id is an operand pair in parameters 1 and 2, so a variable can name who joins or
    // leaves.
    const int32_t actor = Amount(call, 1);
    if (call.P(0) == 0) {
        state.partyInfo.addMember(actor);
    } else if (call.P(0) == 1) {
        state.partyInfo.removeMember(actor);
    }
    // Both refreshes follow the change so that they work from the new party.
    state.party.RefreshHeroGraphic();
    state.map.RefreshPages();
    // This handler does not go through ForEachActor, so it makes the same check itself.
    if (state.system.sceneNumber == scField) state.scenes().CheckGameOver();
}

void CmdExperience(TScriptCall& call) {
    // Read once before the walk, so each actor gets the same amount. `announce` matters only when
    // gaining.
    const int32_t amount = Amount(call, 3);
    const bool announce = call.P(5) == 1;
    ForEachActor(call, [&](TLcfgPlayerItem& actor) {
        if (call.P(2) == 0) {
            actor.gainExp(amount, announce);
        } else if (call.P(2) == 1) {
            actor.loseExp(amount);
        }
    });
}

void CmdLevel(TScriptCall& call) {
    const int32_t levels = Amount(call, 3);
    const bool announce = call.P(5) == 1;
    ForEachActor(call, [&](TLcfgPlayerItem& actor) {
        if (call.P(2) == 0) {
            actor.gainLevels(levels, announce);
        } else if (call.P(2) == 1) {
            actor.loseLevels(levels);
        }
    });
}

void CmdBaseStats(TScriptCall& call) {
    const int32_t stat = call.P(3);
    // Keeps the cast to TGainStat below within gsMaxHp to gsAgility; another number ends the
    // command before an actor is touched.
    if (stat < gsMaxHp || stat > gsAgility) return;
    const int32_t amount = Amount(call, 4);
    // Only direction 1 negates: an amount of 10 becomes -10, while with another direction it stays
    // 10.
    const int32_t change = call.P(2) == 1 ? -amount : amount;
    ForEachActor(call, [&](TLcfgPlayerItem& actor) {
        actor.changeGain(static_cast<TGainStat>(stat), change);
    });
}

void CmdSkills(TScriptCall& call) {
    const int32_t skill = Amount(call, 3);
    ForEachActor(call, [&](TLcfgPlayerItem& actor) {
        if (call.P(2) == 0) {
            actor.learnSkill(skill);
        } else if (call.P(2) == 1) {
            actor.forgetSkill(skill);
        }
    });
}

void CmdEquipment(TScriptCall& call) {
    TGameContext& game = call.game;
    if (call.P(2) == 0) {
        const int32_t itemId = Amount(call, 3);
        const TLcfItemItem& item = game.database().items.ById(itemId);
        ForEachActor(call, [&](TLcfgPlayerItem& actor) {
            // Chosen anew for each actor, as it depends on what that actor holds. Giving a
            // one-handed sword twice to an actor with two weapons and bare hands fills esWeapon
            // first and esShield second. A negative slot means the item is not put on.
            const int32_t slot = SlotFor(game, actor, item);
            if (slot >= 0) actor.equip(slot, itemId);
        });
    } else if (call.P(2) == 1) {
        // Parameter 3 is the slot itself here, not an operand pair. kAllSlots empties each slot in
        // turn, and other numbers outside the slots are ignored.
        const int32_t slot = call.P(3);
        ForEachActor(call, [&](TLcfgPlayerItem& actor) {
            if (slot == kAllSlots) {
                for (int32_t s = 0; s < kEquipSlots; ++s) actor.unequip(s);
            } else if (slot >= 0 && slot < kEquipSlots) {
                actor.unequip(slot);
            }
        });
    }
}

void CmdHp(TScriptCall& call) {
    const int32_t amount = Amount(call, 3);
    // Passed on only with damage; healing does not use it.
    const bool lethal = call.P(5) == 1;
    ForEachActor(call, [&](TLcfgPlayerItem& actor) {
        if (call.P(2) == 0) {
            actor.healHp(amount);
        } else if (call.P(2) == 1) {
            actor.damageHp(amount, lethal, PlaceOf(call));
        }
    });
}

void CmdSp(TScriptCall& call) {
    const int32_t amount = Amount(call, 3);
    ForEachActor(call, [&](TLcfgPlayerItem& actor) {
        if (call.P(2) == 0) {
            actor.gainSp(amount);
        } else if (call.P(2) == 1) {
            actor.loseSp(amount);
        }
    });
}

void CmdCondition(TScriptCall& call) {
    // A plain id: unlike the skill of CmdSkills, it cannot come from a variable.
    const int32_t condition = call.P(3);
    ForEachActor(call, [&](TLcfgPlayerItem& actor) {
        if (call.P(2) == 0) {
            actor.addCondition(condition, PlaceOf(call));
        } else if (call.P(2) == 1) {
            actor.removeCondition(condition, PlaceOf(call));
        }
    });
}

void CmdFullRecovery(TScriptCall& call) {
    ForEachActor(call, [](TLcfgPlayerItem& actor) { actor.fullRecovery(); });
}

void CmdSimulatedAttack(TScriptCall& call) {
    TGameContext& game = call.game;
    ForEachActor(call, [&](TLcfgPlayerItem& actor) {
        // Base damage less a share of defense and a share of spirit. With base 100, defense 80 at
        // 100 and spirit 40 at 100, this is 100 - 20 - 5 = 75. The products are 64-bit so that
        // large values do not overflow, and each quotient is cut to a whole number by itself.
        int64_t damage = int64_t{call.P(2)} - int64_t{actor.defense()} * call.P(3) / 400 -
                         int64_t{actor.spirit()} * call.P(4) / 800;
        // A strong defense brings the damage down to 0 at most, never below it, where it would
        // heal.
        damage = std::clamp<int64_t>(damage, 0, INT32_MAX);
        const int32_t variance = call.P(5);
        if (variance > 0) {
            // The spread is tenths of the damage, at least 1, with variance above 10 counted as
            // 10. Damage 75 at variance 3 gives c = 22; r from 0 to 22 less 11 then yields 64 to
            // 86.
            const int64_t c = std::max<int64_t>(1, damage * std::min(variance, 10) / 10);
            const int64_t r =
                game.random().Next(static_cast<int>(std::min<int64_t>(c, INT32_MAX - 1) + 1));
            damage = std::max<int64_t>(0, damage + r - c / 2);
        }
        // The random part may lift the damage past the 32-bit range again, hence a second cap.
        const int32_t dealt = static_cast<int32_t>(std::min<int64_t>(damage, INT32_MAX));
        // Stores the computed damage, not the HP really lost. With several actors each one
        // overwrites the variable, so the last one's value remains.
        if (call.P(6) != 0) SetVariable(game, call.P(7), dealt);
        actor.damageHp(dealt, true, PlaceOf(call));
    });
}

void CmdActorName(TScriptCall& call) {
    call.game.state().actors.actorById(call.P(0)).setName(call.line.text);
}

void CmdActorTitle(TScriptCall& call) {
    call.game.state().actors.actorById(call.P(0)).setTitle(call.line.text);
}

void CmdActorSprite(TScriptCall& call) {
    TLcfgSaveData& state = call.game.state();
    state.actors.actorById(call.P(0)).setCharset(call.line.text, call.P(1), call.P(2) == 1);
    // The hero's graphic on the map follows an actor's charset, so it is refreshed after the
    // change.
    state.party.RefreshHeroGraphic();
}

void CmdActorFace(TScriptCall& call) {
    TLcfgSaveData& state = call.game.state();
    // A face index out of range is moved to the nearest valid one.
    state.actors.actorById(call.P(0)).setFace(
        call.line.text, std::clamp(call.P(1), 0, TLcfgPartyInfo::kLastFaceIndex));
    state.partyInfo.ReloadFaces();
}

void CmdVehicleSprite(TScriptCall& call) {
    TLcfgSaveData& state = call.game.state();
    // The order must match the kinds: 0 boat, 1 ship, 2 airship. The range test below guards the
    // indexing.
    TLcfgShip* vehicles[] = {&state.boat, &state.ship, &state.airship};
    const int32_t kind = call.P(0);
    if (kind < 0 || kind > 2) return;
    vehicles[kind]->SetVehicleGraphic(call.line.text, call.P(1));
}

}  // namespace zan
