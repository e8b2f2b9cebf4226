// The foreground interpreter's frame step.
#include "script/TLcfgScripter.h"

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "party/TScriptState.h"
#include "platform/IPlatform.h"
#include "platform/TKey.h"
#include "script/TScriptWorld.h"
#include "state/TLcfMessagePool.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {
constexpr uint8_t kAutoStart = 3;
}

bool CommonEventWantsAutoStart(TGameContext& game, const TLcfCommonEventItem& common) {
    if (common.switchRequired && !SwitchOn(game, common.switchId)) return false;
    return common.trigger == kAutoStart && common.script.Count() > 1;
}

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
    TScriptWorld& world = game.world();
    for (int32_t i = 0; i < world.EventCount(); ++i) {
        const int32_t id = world.EventIdAt(i);
        if (!world.StartRequested(id)) continue;
        world.ClearStartRequest(id);
        if (!world.EventActive(id)) continue;
        const TLcfEventScriptList* commands = world.CurrentPageCommands(id);
        if (!commands) continue;
        Push(id, *commands).startedByDecisionKey = world.StartedByDecisionKey(id) ? 1 : 0;
        ClearFace(game);
        break;
    }
}

bool TLcfgScripter::ShowPooledMessages(TGameContext& game) {
    TLcfMessagePool& pool = game.messagePool();
    TLcfMessageWindow& window = game.messageWindow();
    if (pool.Count() == 0) return false;
    if (window.IsShown() && !window.ClosingBeganThisFrame()) return true;
    SetEventMessage(game, false);
    window.Prepare();
    while (window.LineCount() < TLcfMessageWindow::kMaxLines && pool.Count() > 0) {
        const std::string text = pool.Take();
        if (text.empty()) {
            if (window.LineCount() > 0) break;
            continue;
        }
        window.AddLine(text);
    }
    if (window.LineCount() > 0) {
        awaitingMessage = 1;
    } else {
        window.Close();
    }
    return true;
}

void TLcfgScripter::Step(TGameContext& game) {
    TScriptWorld& world = game.world();
    TLcfMessageWindow& window = game.messageWindow();
    for (int i = 0; i < kCommandsPerFrame; ++i) {
        if (waitCounter > 0) {
            --waitCounter;
            return;
        }
        if (world.TestPlay() && IsRunning() && game.platform().HeldKeys().Has(TKey::F10)) {
            window.Close();
            world.EndHeroForcedRoute();
            EndTopFrame(game);
            return;
        }
        if (ShowPooledMessages(game)) return;
        if (!IsRunning()) {
            StartWaiting(game);
            if (!IsRunning()) return;
        }
        if (window.IsShown() && !window.IsClosing()) return;
        if (world.VehicleTransitionRunning()) return;
        if (!ExecuteOne(game)) return;
        if (game.state().system.sceneNumber != scField) return;
    }
}

}  // namespace zan
