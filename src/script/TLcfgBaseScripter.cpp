// The interpreter core: its saved chunks, ending frames and executing one command.
#include "script/TLcfgBaseScripter.h"

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "party/TScriptState.h"
#include "script/commands/TCommandTable.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgSaveData.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// Runs event commands from a stack of frames, each with its own copy of a command list, a program
// counter and an owner event. ExecuteOne is the single step: it settles waits left by earlier
// commands, holds back a command that needs the message window, then advances the counter and
// calls the handler. It returns false when no command ran. The wait fields belong to the scripter
// and not to a frame, so removing a frame clears them. Saving and loading go through numbered
// chunks.
bool AnyMoveRouteRunning(const TLcfgMap& map) {
    for (int32_t i = 0; i < map.CharacterCount(); ++i) {
        const TLcfgCharacter* c = map.CharacterAt(i);
        if (c && c->forcedRouteActive) return true;
    }
    return false;
}

}  // namespace

// clang-format off
void TLcfgBaseScripter::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) {
    // The chunk holds one byte, so only the low 8 bits of the number are written: variable 300 is
    // saved as 44.
    if (chunkId == 22 && !forReading) {
        savedKeyInputVariable_ = static_cast<uint8_t>(keyInputVariable);
    }
    switch (chunkId) {
        case 1: d.SetList("stack", stack); break;
        case 4: d.SetByte("awaitingMessage", awaitingMessage, 0); break;
        case 11: d.SetByte("endOnEscape", endOnEscape, 0); break;
        case 13: d.SetByte("awaitingMoves", awaitingMoves, 0); break;
        case 21: d.SetByte("awaitingKey", awaitingKey, 0); break;
        case 22: d.SetByte("keyInputVariable", savedKeyInputVariable_, 0); break;
        case 23: d.SetByte("keyInputDirections", keyInputDirections, 0); break;
        case 24: d.SetByte("keyInputDecision", keyInputDecision, 0); break;
        case 25: d.SetByte("keyInputCancel", keyInputCancel, 0); break;
        case 31: d.SetInteger("waitCounter", waitCounter, 0); break;
    }
}
// clang-format on

void TLcfgBaseScripter::Reset() {
    TCatalogBaseItem::Reset();
    // No chunk describes this field directly, only its saved byte, so it is cleared by hand.
    keyInputVariable = 0;
    stack.Clear();
}

void TLcfgBaseScripter::LoadFromStream(TReadStream& stream) {
    TCatalogBaseItem::LoadFromStream(stream);
    // The byte is the fallback. With 44 saved and 300 as the first parameter of the waiting line,
    // the low bits agree and 300 is restored below; when nothing matches, 44 stays.
    keyInputVariable = savedKeyInputVariable_;
    if (!awaitingKey || stack.Count() == 0) return;
    // The command that set the wait is the line before the program counter; its number is
    // taken when its low 8 bits are the saved ones.
    const TLcfgScriptData& frame = Top();
    if (frame.programCounter < 1) return;
    const TLcfEventScriptLine& line = frame.LineAt(frame.programCounter - 1);
    const int32_t whole = line.ParamAt(0);
    if (line.code == kKeyInputCode && static_cast<uint8_t>(whole) == savedKeyInputVariable_) {
        keyInputVariable = whole;
    }
}

void TLcfgBaseScripter::Start(int32_t ownerEventId, const TLcfEventScriptList& commands) {
    Reset();
    Push(ownerEventId, commands);
}

TLcfgScriptData& TLcfgBaseScripter::Push(int32_t ownerEventId,
                                         const TLcfEventScriptList& commands) {
    // The test comes before the append, so a stack of exactly kMaxFramesBeforeCall frames still
    // takes one more.
    if (stack.Count() > kMaxFramesBeforeCall) throw EScriptCallLimit();
    TLcfgScriptData& frame = stack.Append();
    frame.script.lines = commands.lines;
    // An empty list gets one default line, so that counter 0 points at a line that exists.
    if (frame.script.lines.empty()) frame.script.lines.emplace_back();
    frame.programCounter = 0;
    frame.ownerEventId = ownerEventId;
    return frame;
}

void TLcfgBaseScripter::RemoveTopFrame(TGameContext& game) {
    if (stack.Count() == 0) return;
    const int32_t owner = Top().ownerEventId;
    // Only the last frame ends the event's run; with frames below it, the caller simply goes on.
    // Owner 0 stands for no event and skips this step.
    if (stack.Count() == 1 && owner != 0) {
        if (TLcfgEventItem* event = game.state().map.events.FindById(owner)) event->FinishRun();
        ClearFace(game);
    }
    // The top frame by its own number: a saved stack may number its frames otherwise.
    stack.DeleteAndRenumber(Top().id);
    awaitingMessage = 0;
    awaitingMoves = 0;
    awaitingKey = 0;
    waitCounter = 0;
}

void TLcfgBaseScripter::EndTopFrame(TGameContext& game) {
    RemoveTopFrame(game);
}

void TLcfgBaseScripter::LoadSaved(TReadStream& stream, bool mapUnchanged) {
    if (mapUnchanged) {
        LoadFromStream(stream);
        return;
    }
    // The saved data is still read, into a scripter that is thrown away, so the stream moves past
    // it and the next reader starts in the right place.
    Reset();
    TLcfgBaseScripter discard;
    discard.LoadFromStream(stream);
}

void TLcfgBaseScripter::ForgetOwnerEvents() {
    // With owner 0, ending these frames later cannot finish an event of the current map that
    // happens to have the same id.
    for (int32_t i = 0; i < stack.Count(); ++i) stack.ItemAt(i)->ownerEventId = 0;
}

void TLcfgBaseScripter::SkipBlock(int32_t index) {
    TLcfgScriptData& frame = Top();
    const int32_t indent = frame.LineAt(index).indent;
    int32_t at = index + 1;
    while (at < frame.LineCount() && frame.LineAt(at).indent != indent) ++at;
    frame.programCounter = at;
}

bool TLcfgBaseScripter::PendingWaitsDone(TGameContext& game) {
    TLcfMessageWindow& window = game.messageWindow();
    if (window.innPending) {
        if (window.IsShown()) return false;
        // Cleared before the payment, so that the price is taken once. A slot value of 0 is the
        // answer that pays and starts the stay.
        window.innPending = false;
        if (window.innSlot.Read() == 0) {
            RemoveMoney(game, window.innPrice);
            game.state().scenes().InnSequence();
        }
    }
    if (awaitingMoves) {
        if (AnyMoveRouteRunning(game.state().map)) return false;
        awaitingMoves = 0;
    }
    if (awaitingKey) {
        if (window.IsShown()) return false;
        const int code = KeyInputCode(game.input().pressedButtons, keyInputDirections,
                                      keyInputDecision, keyInputCancel, true);
        // The variable is written on each try, so it holds 0 while no accepted key is pressed.
        SetVariable(game, keyInputVariable, code);
        game.state().map.RefreshPages();
        // The value read back from the variable decides, not the code itself; 0 keeps the command
        // waiting.
        if (Variable(game, keyInputVariable) == 0) return false;
        awaitingKey = 0;
    }
    return true;
}

bool TLcfgBaseScripter::ExecuteOne(TGameContext& game) {
    if (stack.Count() == 0) return false;
    if (endOnEscape) {
        // Cleared first, so the battle result is looked at just once; a result of 1 ends the
        // frame.
        endOnEscape = 0;
        // The battle command just before wrote its result into the byte of its indent.
        TLcfgScriptData& frame = Top();
        const TLcfEventScriptLine& battle = frame.LineAt(frame.programCounter - 1);
        if (frame.Branch(battle.indent) == 1) {
            EndTopFrame(game);
            return false;
        }
    }
    if (!PendingWaitsDone(game)) return false;
    // Settling the waits calls into other game code, so the stack is checked again before its top
    // is used.
    if (stack.Count() == 0) return false;

    TLcfgScriptData& frame = Top();
    const int32_t index = frame.programCounter;
    const TLcfEventScriptLine& line = frame.LineAt(index);
    const TCommandRow* row = FindCommand(line.code);
    if (row && row->waits != cwNone) {
        const TLcfMessageWindow& window = game.messageWindow();
        // A message command may go ahead while the window is still shown if it is closing and
        // marked as reused.
        if (row->waits == cwMessage && window.IsShown() && !(window.IsClosing() && window.reused)) {
            return false;
        }
        if (row->waits == cwWindow && window.IsShown()) return false;
    }
    // The counter moves on before the handler runs, so a jump such as SkipBlock is not
    // overwritten. A command without a handler is stepped over and still counts as executed.
    frame.programCounter = index + 1;
    if (row && row->handler) {
        TScriptCall call{game, *this, frame, line, index};
        row->handler(call);
    }
    return true;
}

int KeyInputCode(uint16_t buttons, bool directions, bool decision, bool cancel, bool pressedForm) {
    int code = 0;
    if (directions) {
        // The two forms rank directions in opposite order: with up and down together the pressed
        // form gives 4 and the other gives 1.
        if (pressedForm) {
            if (buttons & btUp)
                code = 4;
            else if (buttons & btRight)
                code = 3;
            else if (buttons & btLeft)
                code = 2;
            else if (buttons & btDown)
                code = 1;
        } else {
            if (buttons & btDown)
                code = 1;
            else if (buttons & btLeft)
                code = 2;
            else if (buttons & btRight)
                code = 3;
            else if (buttons & btUp)
                code = 4;
        }
    }
    // Later tests overwrite earlier ones, so decision beats a direction and cancel beats both: up,
    // decision and cancel together give 6.
    if (decision && (buttons & btDecision)) code = 5;
    if (cancel && (buttons & btCancel)) code = 6;
    return code;
}

}  // namespace zan
