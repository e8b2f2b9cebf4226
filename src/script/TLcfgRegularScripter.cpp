// The parallel interpreter's frame step.
#include "script/TLcfgRegularScripter.h"

#include "context/TGameContext.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

void TLcfgRegularScripter::Run(TGameContext& game, int32_t ownerEventId,
                               const TLcfEventScriptList& commands) {
    // `commands` matters only when no frame is left; a running interpreter goes on with the copy
    // it took at its start.
    if (!IsRunning()) Start(ownerEventId, commands);
    Step(game);
}

void TLcfgRegularScripter::Step(TGameContext& game) {
    for (int i = 0; i < kCommandsPerFrame; ++i) {
        if (!IsRunning()) return;
        if (waitCounter > 0) {
            --waitCounter;
            return;
        }
        if (awaitingMessage && game.messageWindow().IsShown()) return;
        awaitingMessage = 0;
        // The stack is checked again because the command may have emptied it, and Top() below
        // needs a frame.
        if (!ExecuteOne(game) || !IsRunning()) return;
        const int32_t owner = Top().ownerEventId;
        if (owner != 0) {
            // The command may have removed or deactivated the owner. The step then stops, but the
            // frames stay on the stack. Owner 0 has no event to check.
            const TLcfgEventItem* event = game.state().map.events.FindById(owner);
            if (!event || !event->active) return;
        }
        if (game.state().system.sceneNumber != scField) return;
        // The bottom frame is back at its first line, so the pass is over; going on would repeat
        // the list up to the command cap within one frame.
        if (FrameCount() == 1 && Top().programCounter == 0) return;
    }
}

void TLcfgRegularScripter::EndTopFrame(TGameContext& game) {
    // The bottom frame is rewound and kept, which is what the check at the end of Step recognises;
    // only frames above it are removed.
    if (FrameCount() < 2) {
        if (IsRunning()) Top().programCounter = 0;
        return;
    }
    RemoveTopFrame(game);
}

}  // namespace zan
