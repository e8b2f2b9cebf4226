// The parallel interpreter of a map event or a common event: runs its parallel page alongside
// everything else, at most one pass of the list per frame.
#pragma once

#include "script/TLcfgBaseScripter.h"

namespace zan {

class TLcfgRegularScripter : public TLcfgBaseScripter {
public:
    // Starts an idle interpreter with `commands` (owner: the event, or 0), then steps it.
    void Run(TGameContext& game, int32_t ownerEventId, const TLcfEventScriptList& commands);
    // One frame of commands, up to the cap.
    void Step(TGameContext& game);
    // The last frame does not end: the process starts its list again.
    void EndTopFrame(TGameContext& game) override;
};

}  // namespace zan
