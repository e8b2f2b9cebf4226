// The game state as the interpreter reads and changes it.
#include "script/TScriptState.h"

#include "script/TGameContext.h"

namespace zan {

bool SwitchOn(TGameContext& game, int32_t id) {
    return SwitchByte(game, id) == 1;
}

uint8_t SwitchByte(TGameContext& game, int32_t id) {
    static_cast<void>(game);
    static_cast<void>(id);
    return 0;
}

void SetSwitch(TGameContext& game, int32_t id, uint8_t value) {
    static_cast<void>(game);
    static_cast<void>(id);
    static_cast<void>(value);
}

int32_t Variable(TGameContext& game, int32_t id) {
    static_cast<void>(game);
    static_cast<void>(id);
    return 0;
}

void SetVariable(TGameContext& game, int32_t id, int32_t value) {
    static_cast<void>(game);
    static_cast<void>(id);
    static_cast<void>(value);
}

TScriptMessageOptions ScriptMessageOptions(TGameContext& game) {
    static_cast<void>(game);
    return {};
}

void SetScriptMessageOptions(TGameContext& game, const TScriptMessageOptions& options) {
    static_cast<void>(game);
    static_cast<void>(options);
}

TScriptFace ScriptFace(TGameContext& game) {
    static_cast<void>(game);
    return {};
}

void SetFace(TGameContext& game, const std::string& file, int32_t index, bool right,
             bool mirrored) {
    static_cast<void>(game);
    static_cast<void>(file);
    static_cast<void>(index);
    static_cast<void>(right);
    static_cast<void>(mirrored);
}

void ClearFace(TGameContext& game) {
    SetFace(game, "", 0, false, false);
}

void SetEventMessage(TGameContext& game, bool fromEvent) {
    static_cast<void>(game);
    static_cast<void>(fromEvent);
}

int32_t Money(TGameContext& game) {
    static_cast<void>(game);
    return 0;
}

void RemoveMoney(TGameContext& game, int32_t amount) {
    static_cast<void>(game);
    static_cast<void>(amount);
}

int32_t TimerSeconds(TGameContext& game) {
    static_cast<void>(game);
    return 0;
}

int32_t ItemCount(TGameContext& game, int32_t item) {
    static_cast<void>(game);
    static_cast<void>(item);
    return 0;
}

int32_t EquippedCount(TGameContext& game, int32_t item) {
    static_cast<void>(game);
    static_cast<void>(item);
    return 0;
}

bool ItemOwned(TGameContext& game, int32_t item) {
    return ItemCount(game, item) > 0 || EquippedCount(game, item) > 0;
}

int32_t PartySize(TGameContext& game) {
    static_cast<void>(game);
    return 0;
}

int32_t PartyCounter(TGameContext& game, TPartyCounter counter) {
    static_cast<void>(game);
    static_cast<void>(counter);
    return 0;
}

int32_t ActorValue(TGameContext& game, int32_t actor, int32_t kind) {
    static_cast<void>(game);
    static_cast<void>(actor);
    static_cast<void>(kind);
    return 0;
}

bool ActorTest(TGameContext& game, int32_t actor, int32_t kind, int32_t value,
               const std::string& text) {
    static_cast<void>(game);
    static_cast<void>(actor);
    static_cast<void>(kind);
    static_cast<void>(value);
    static_cast<void>(text);
    return false;
}

int32_t MonsterValue(TGameContext& game, int32_t place, int32_t kind) {
    static_cast<void>(game);
    static_cast<void>(place);
    static_cast<void>(kind);
    return 0;
}

std::string ActorName(TGameContext& game, int32_t id) {
    static_cast<void>(game);
    static_cast<void>(id);
    return {};
}

}  // namespace zan
