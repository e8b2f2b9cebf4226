// The game state as the interpreter reads and changes it.
#include "party/TScriptState.h"

#include "context/TGameContext.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

// Gives the interpreter plain functions over the save state, so it needs no knowledge of which
// state class holds a value. Each call goes through game.state() again and keeps nothing between
// calls. Setters write straight to the system or party objects, while getters return copies, apart
// from the face sheet, which is a pointer into the system state. The value and test functions map
// the numeric operands of script commands to fields and battler methods, and an unlisted kind
// yields 0 or false.
bool SwitchOn(TGameContext& game, int32_t id) {
    return SwitchByte(game, id) == 1;
}

// Returns the stored byte unchanged. SwitchOn accepts only 1, so a byte of 2 is nonzero here yet
// does not count as on there.
uint8_t SwitchByte(TGameContext& game, int32_t id) {
    return game.state().system.Switch(id);
}

void SetSwitch(TGameContext& game, int32_t id, uint8_t value) {
    game.state().system.SetSwitch(id, value);
}

int32_t Variable(TGameContext& game, int32_t id) {
    return game.state().system.Variable(id);
}

void SetVariable(TGameContext& game, int32_t id, int32_t value) {
    game.state().system.SetVariable(id, value);
}

// The result is a copy, so editing it changes nothing until it is passed to
// SetScriptMessageOptions.
TScriptMessageOptions ScriptMessageOptions(TGameContext& game) {
    const TLcfgSystem& system = game.state().system;
    TScriptMessageOptions options;
    options.transparent = system.messageTransparent;
    options.position = system.messagePosition;
    options.autoPosition = system.messageAutoPosition != 0;
    options.eventsMove = system.messageEventsMove != 0;
    return options;
}

// Writes all four settings at once. To change just one, start from ScriptMessageOptions, because a
// default-constructed struct would also put position back to 2 and autoPosition back to true.
void SetScriptMessageOptions(TGameContext& game, const TScriptMessageOptions& options) {
    TLcfgSystem& system = game.state().system;
    system.messageTransparent = options.transparent;
    system.messagePosition = options.position;
    system.messageAutoPosition = options.autoPosition ? 1 : 0;
    system.messageEventsMove = options.eventsMove ? 1 : 0;
}

TScriptFace ScriptFace(TGameContext& game) {
    TLcfgSystem& system = game.state().system;
    TScriptFace face;
    face.visible = system.FaceVisible();
    face.right = system.faceRight != 0;
    // Points at the surface inside the system state. The caller does not own it and must not keep
    // it beyond that state.
    face.sheet = &system.faceSurface;
    return face;
}

void SetFace(TGameContext& game, const std::string& file, int32_t index, bool right,
             bool mirrored) {
    game.state().system.SetFace(file, index, right, mirrored);
}

// Goes through SetFace so that index, side and mirroring are reset along with the file.
void ClearFace(TGameContext& game) {
    SetFace(game, "", 0, false, false);
}

void SetEventMessage(TGameContext& game, bool fromEvent) {
    game.state().system.eventMessage = fromEvent ? 1 : 0;
}

int32_t Money(TGameContext& game) {
    return game.state().partyInfo.gold;
}

// Checks nothing itself; how an amount larger than the purse is handled is up to removeGold.
void RemoveMoney(TGameContext& game, int32_t amount) {
    game.state().partyInfo.removeGold(amount);
}

int32_t TimerSeconds(TGameContext& game) {
    return game.state().partyInfo.timerSeconds();
}

int32_t ItemCount(TGameContext& game, int32_t item) {
    return game.state().partyInfo.itemCount(item);
}

int32_t EquippedCount(TGameContext& game, int32_t item) {
    return game.state().partyInfo.equippedCount(item);
}

bool ItemOwned(TGameContext& game, int32_t item) {
    return game.state().partyInfo.isOwned(item);
}

int32_t PartySize(TGameContext& game) {
    return game.state().partyInfo.memberCount();
}

int32_t PartyCounter(TGameContext& game, TPartyCounter counter) {
    const TLcfgPartyInfo& party = game.state().partyInfo;
    switch (counter) {
        case pcSaves:
            // The save count lives in the system state, while the other counters belong to the
            // party.
            return game.state().system.gameSaveCount;
        case pcBattles:
            return party.battleCount;
        case pcVictories:
            return party.victoryCount;
        case pcDefeats:
            return party.defeatCount;
        case pcEscapes:
            return party.escapeCount;
    }
    // Reached only by a number cast to TPartyCounter that matches no enumerator.
    return 0;
}

int32_t ActorValue(TGameContext& game, int32_t actor, int32_t kind) {
    // The lookup yields a reference with no check here, so the id must be one actorById accepts.
    const TLcfgPlayerItem& a = game.state().actors.actorById(actor);
    switch (kind) {
        case 0:
            return a.level;
        case 1:
            return a.exp;
        case 2:
            return a.hp;
        case 3:
            return a.sp;
        case 4:
            return a.maxHp();
        case 5:
            return a.maxSp();
        case 6:
            // The four stats are effective values: an attack of 100 under a halving condition
            // reads as 50, and battle bonuses are included.
            return a.attack();
        case 7:
            return a.defense();
        case 8:
            return a.spirit();
        case 9:
            return a.agility();
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
            // Kinds 10 to 14 become slots 0 to 4, so kind 12 reads slot 2.
            return a.equippedItem(kind - 10);
        default:
            return 0;
    }
}

bool ActorTest(TGameContext& game, int32_t actor, int32_t kind, int32_t value,
               const std::string& text) {
    // The actor is looked up before the kind is known, even for kind 0, which needs only the id.
    const TLcfgPlayerItem& a = game.state().actors.actorById(actor);
    switch (kind) {
        case 0:
            return game.state().partyInfo.hasMember(actor);
        case 1:
            return a.name() == text;
        case 2:
            return a.level >= value;
        case 3:
            // A fallen actor has hp 0, so value 0 always passes here and value 1 asks whether any
            // hp is left.
            return a.hp >= value;
        case 4:
            return a.knowsSkill(value);
        case 5:
            return a.hasEquipped(value);
        case 6:
            // An id outside the condition list gives false, since conditionValue answers 0 for it.
            return a.hasCondition(value);
        default:
            return false;
    }
}

int32_t MonsterValue(TGameContext& game, int32_t place, int32_t kind) {
    const TLcfgMonsterItem* found = game.state().troop.ItemAt(place);
    // A place without a monster reads as 0 for every kind, the same as a monster whose value is 0.
    if (!found) return 0;
    const TLcfgUnitItem& m = *found;
    // The numbering differs from ActorValue: kind 2 is maximum HP here but current HP there.
    switch (kind) {
        case 0:
            return m.hp;
        case 1:
            return m.sp;
        case 2:
            return m.maxHp();
        case 3:
            return m.maxSp();
        case 4:
            return m.attack();
        case 5:
            return m.defense();
        case 6:
            return m.spirit();
        case 7:
            return m.agility();
        default:
            return 0;
    }
}

std::string ActorName(TGameContext& game, int32_t id) {
    // Id 0 has to be handled before the actor lookup, as it means the first party member rather
    // than an actor's own id.
    if (id == 0) {
        const TLcfgPlayerItem* first = game.state().partyInfo.memberAt(0);
        return first ? first->name() : std::string();
    }
    return game.state().actors.actorById(id).name();
}

}  // namespace zan
