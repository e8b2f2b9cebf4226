// The foreground interpreter's frame step.
#include "script/TLcfgScripter.h"

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "party/TScriptState.h"
#include "platform/IPlatform.h"
#include "platform/TKey.h"
#include "state/TLcfMessagePool.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {
constexpr uint8_t kAutoStart = 3;
}

bool CommonEventWantsAutoStart(TGameContext& game, const TLcfCommonEventItem& common) {
    // The switch counts only when the event asks for one, and SwitchOn accepts just the value 1.
    if (common.switchRequired && !SwitchOn(game, common.switchId)) return false;
    return common.trigger == kAutoStart && common.script.Count() > 1;
}

// Can push two frames in one call. The map event goes on last, so it lies on top and runs first,
// with the common event resuming after it.
void TLcfgScripter::StartWaiting(TGameContext& game) {
    const TLcfCommonEvent& commons = game.database().commonEvents;
    for (int32_t i = 0; i < commons.Count(); ++i) {
        const TLcfCommonEventItem& common = *commons.ItemAt(i);
        if (CommonEventWantsAutoStart(game, common)) {
            Push(0, common.script);
            ClearFace(game);
            break;
        }
    }
    TLcfgEvent& events = game.state().map.events;
    for (int32_t i = 0; i < events.Count(); ++i) {
        TLcfgEventItem& event = *events.ItemAt(i);
        if (!event.startRequested) continue;
        // The request is used up even if the event turns out to be inactive or without commands.
        // Requests of events after the one started stay set for a later call.
        event.startRequested = 0;
        if (!event.active) continue;
        const TLcfEventScriptList* commands = event.PageCommands();
        if (!commands) continue;
        Push(event.id, *commands).startedByDecisionKey = event.startedByDecisionKey ? 1 : 0;
        ClearFace(game);
        break;
    }
}

// True means the step must end here: a page is still up, was just taken, or the window was told to
// close. False lets the step go on to commands.
bool TLcfgScripter::ShowPooledMessages(TGameContext& game) {
    TLcfMessagePool& pool = game.messagePool();
    TLcfMessageWindow& window = game.messageWindow();
    if (pool.Count() == 0) return false;
    // A shown window holds the next page back, except in the very frame its closing began, when
    // the next page can be taken at once.
    if (window.IsShown() && !window.ClosingBeganThisFrame()) return true;
    SetEventMessage(game, false);
    if (window.TakePoolPage(pool)) {
        awaitingMessage = 1;
    } else {
        window.Close();
    }
    return true;
}

void TLcfgScripter::Step(TGameContext& game) {
    TLcfgSaveData& state = game.state();
    TLcfMessageWindow& window = game.messageWindow();
    for (int i = 0; i < kCommandsPerFrame; ++i) {
        if (waitCounter > 0) {
            --waitCounter;
            return;
        }
        // Holding F10 in a test play ends one frame of the stack per step. The window and the
        // forced route go first, so neither outlives the commands that may have begun them.
        if (game.testPlay() && IsRunning() && game.platform().HeldKeys().Has(TKey::F10)) {
            window.Close();
            state.party.EndForcedRoute();
            EndTopFrame(game);
            return;
        }
        // Pooled messages come before new starts and before commands, so a waiting event is not
        // pushed until the pool is empty.
        if (ShowPooledMessages(game)) return;
        if (!IsRunning()) {
            StartWaiting(game);
            if (!IsRunning()) return;
        }
        // A window that is already closing no longer holds the commands back.
        if (window.IsShown() && !window.IsClosing()) return;
        // The party steps onto or off a vehicle, or the airship rises or lands.
        if (state.party.boarding || state.party.leaving || state.airship.ascendRemaining > 0 ||
            state.airship.descendRemaining > 0) {
            return;
        }
        if (!ExecuteOne(game)) return;
        // A command may have changed the scene; the remaining commands wait until Step is called
        // again.
        if (state.system.sceneNumber != scField) return;
    }
}

}  // namespace zan
