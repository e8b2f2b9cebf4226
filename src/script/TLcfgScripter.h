// The foreground interpreter: runs the map events the hero starts and the auto-start common
// events, one step per field frame, while the field is frozen for the player.
#pragma once

#include "data/TLcfCommonEvent.h"
#include "script/TLcfgBaseScripter.h"

namespace zan {

class TLcfgScripter : public TLcfgBaseScripter {
public:
    // One field frame: pooled messages, the next start, then commands up to the cap.
    void Step(TGameContext& game);

private:
    // Pushes the waiting auto-start common event and the first requested map event.
    void StartWaiting(TGameContext& game);
    // Shows a page of pooled messages; false when the pool is empty.
    bool ShowPooledMessages(TGameContext& game);
};

// The auto-start rule of a common event: its trigger, its condition switch and a list that holds
// more than its end line.
bool CommonEventWantsAutoStart(TGameContext& game, const TLcfCommonEventItem& common);

}  // namespace zan
