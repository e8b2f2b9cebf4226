// The control-flow family: structure is found by scanning indents at run time, never parsed ahead.
#include "script/commands/ControlCommands.h"

#include "context/TGameContext.h"
#include "data/EDataErrors.h"
#include "data/TLcfDataBase.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "party/TScriptState.h"
#include "script/TCharacterReference.h"
#include "script/TLcfgBaseScripter.h"
#include "state/TLcfgSaveData.h"

namespace zan {

namespace {

// Steers a script by moving its frame's program counter and by one state byte per indent. That
// byte holds an answer waiting for its case line, 1 after a failed condition, or kBodyRan once a
// body has been entered, so that later lines of the same block skip theirs. The counter already
// stands on the line after the running one when a handler starts. Leaving it alone means going on,
// and jumps set it to a line found by scanning.
constexpr int32_t kLabel = 12110;
constexpr int32_t kLoopStart = 12210;
constexpr int32_t kLoopEnd = 22210;
constexpr int32_t kCommentMore = 22410;
// Differs from the answers 0 to 2 of the result cases and from the 1 that CmdElse waits for.
constexpr uint8_t kBodyRan = 255;

// A case line: its body runs when the answer in its block's byte is `answer`.
void CaseLine(TScriptCall& call, int32_t answer) {
    uint8_t& state = call.frame.Branch(call.line.indent);
    if (state == answer) {
        // Replaces the answer so that nothing later in the block matches. With answer 1, case 0 is
        // skipped, case 1 runs and sets 255, and case 2 and an else line are skipped.
        state = kBodyRan;
    } else {
        call.scripter.SkipBlock(call.index);
    }
}

}  // namespace

void EnterIf(TScriptCall& call, bool holds) {
    uint8_t& state = call.frame.Branch(call.line.indent);
    if (holds) {
        state = kBodyRan;
    } else {
        // The mark CmdElse looks for at the same indent.
        state = 1;
        call.scripter.SkipBlock(call.index);
    }
}

void CmdChoiceCase(TScriptCall& call) {
    CaseLine(call, call.P(0));
}
void CmdResultCase0(TScriptCall& call) {
    CaseLine(call, 0);
}
void CmdResultCase1(TScriptCall& call) {
    CaseLine(call, 1);
}
void CmdResultCase2(TScriptCall& call) {
    CaseLine(call, 2);
}

void CmdElse(TScriptCall& call) {
    uint8_t& state = call.frame.Branch(call.line.indent);
    if (state == 1) {
        state = kBodyRan;
    } else {
        call.scripter.SkipBlock(call.index);
    }
}

void CmdNothing(TScriptCall&) {}

void CmdJumpToLabel(TScriptCall& call) {
    const TLcfgScriptData& frame = call.frame;
    // Scans from the top, so the label may lie before or after the jump, and the first of several
    // equal labels wins. Without a match the script goes on with the next line.
    for (int32_t at = 0; at < frame.LineCount(); ++at) {
        const TLcfEventScriptLine& line = frame.LineAt(at);
        if (line.code == kLabel && line.ParamAt(0) == call.P(0)) {
            call.frame.programCounter = at + 1;
            return;
        }
    }
}

void CmdLoopEnd(TScriptCall& call) {
    // Goes back to the nearest loop start of the same indent, passing over loops nested deeper,
    // and resumes on the line after it.
    for (int32_t at = call.index - 1; at >= 0; --at) {
        const TLcfEventScriptLine& line = call.frame.LineAt(at);
        if (line.code == kLoopStart && line.indent == call.line.indent) {
            call.frame.programCounter = at + 1;
            return;
        }
    }
}

void CmdBreakLoop(TScriptCall& call) {
    TLcfgScriptData& frame = call.frame;
    for (int32_t at = call.index + 1; at < frame.LineCount(); ++at) {
        const int32_t code = frame.LineAt(at).code;
        if (code == 0) {
            // The counter stays on the code 0 line itself, so that line is what runs next.
            frame.programCounter = at;
            return;
        }
        if (code == kLoopEnd) {
            frame.programCounter = at + 1;
            return;
        }
    }
    // With no stopping line found, the counter goes past the last line and the frame has nothing
    // left to run.
    frame.programCounter = frame.LineCount();
}

void CmdEndEvent(TScriptCall& call) {
    call.scripter.EndTopFrame(call.game);
}

void CmdEraseEvent(TScriptCall& call) {
    // Owner 0 means the frame belongs to no event, as with a common event, so there is nothing to
    // erase.
    if (call.frame.ownerEventId == 0) return;
    if (TLcfgEventItem* event = call.game.state().map.events.FindById(call.frame.ownerEventId)) {
        event->active = 0;
    }
}

void CmdCallEvent(TScriptCall& call) {
    TGameContext& game = call.game;
    const int32_t source = call.P(0);
    if (source == 0) {
        const auto& common = game.database().commonEvents.ById(call.P(1));
        // Pushed with owner 0, as a common event is not tied to an event on the map.
        call.scripter.Push(0, common.script);
        return;
    }
    if (source != 1 && source != 2) return;
    // Source 1 gives event and page as constants, source 2 as variable numbers.
    int32_t eventId = source == 1 ? call.P(1) : Variable(game, call.P(1));
    const int32_t page = source == 1 ? call.P(2) : Variable(game, call.P(2));
    // Resolved after the variable is read, so a variable may hold kThisEvent as well.
    if (eventId == kThisEvent) eventId = call.frame.ownerEventId;
    // The look-ups raise their errors for an unknown event or page.
    const TLcfgEventItem& event = game.state().map.events.ById(eventId);
    if (!event.definition) throw ELookupError("Invalid Event Name");
    // The called event becomes the owner of the new frame, so kThisEvent inside its script means
    // that event and not the caller.
    call.scripter.Push(eventId, event.definition->pages.ById(page).script);
}

void CmdComment(TScriptCall& call) {
    TLcfgScriptData& frame = call.frame;
    while (frame.programCounter < frame.LineCount() &&
           frame.LineAt(frame.programCounter).code == kCommentMore) {
        ++frame.programCounter;
    }
}

}  // namespace zan
