// The game state as the interpreter reads and changes it.
#include "script/TScriptState.h"

#include "script/TGameContext.h"

namespace zan {

// Only the value 1 counts as on; a switch byte of 2 reads as off here, while SwitchByte hands it
// back unchanged.
bool SwitchOn(TGameContext& game, int32_t id) {
    return SwitchByte(game, id) == 1;
}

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

// Builds a separate copy, so changing the result does nothing to the game until it is passed to
// SetScriptMessageOptions.
TScriptMessageOptions ScriptMessageOptions(TGameContext& game) {
    const TLcfgSystem& system = game.state().system;
    TScriptMessageOptions options;
    options.transparent = system.messageTransparent;
    options.position = system.messagePosition;
    // Any nonzero byte becomes true, for this option and the next; transparency and position are
    // taken over as they are.
    options.autoPosition = system.messageAutoPosition != 0;
    options.eventsMove = system.messageEventsMove != 0;
    return options;
}

// Writes all four options, so to change one, read the present set with ScriptMessageOptions first
// and alter that. The two yes-or-no options are stored as 0 or 1: a stored 2 that is read and
// written back becomes 1.
void SetScriptMessageOptions(TGameContext& game, const TScriptMessageOptions& options) {
    TLcfgSystem& system = game.state().system;
    system.messageTransparent = options.transparent;
    system.messagePosition = options.position;
    system.messageAutoPosition = options.autoPosition ? 1 : 0;
    system.messageEventsMove = options.eventsMove ? 1 : 0;
}

// Visibility and side are copied, but the sheet is a pointer into the system state: it shows later
// changes to that surface and must not be used after the state is gone.
TScriptFace ScriptFace(TGameContext& game) {
    TLcfgSystem& system = game.state().system;
    TScriptFace face;
    face.visible = system.FaceVisible();
    face.right = system.faceRight != 0;
    face.sheet = &system.faceSurface;
    return face;
}

void SetFace(TGameContext& game, const std::string& file, int32_t index, bool right,
             bool mirrored) {
    game.state().system.SetFace(file, index, right, mirrored);
}

// Goes through SetFace, so the index, side and mirroring are reset together with the file and
// nothing of the former face carries over. StartWaiting calls it after each push, so a started
// event does not inherit a face.
void ClearFace(TGameContext& game) {
    SetFace(game, "", 0, false, false);
}

// Stored as a byte of 1 or 0. ShowPooledMessages sets it to false before it takes a page, since
// pooled text does not come from an event command.
void SetEventMessage(TGameContext& game, bool fromEvent) {
    game.state().system.eventMessage = fromEvent ? 1 : 0;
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

// Either count above zero is enough; EquippedCount is asked only when ItemCount finds none.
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
