// The state dump's system-state keys.
#include "app/dump/TStateDump.h"
#include "script/TGameContext.h"

namespace zan {

void DumpSystem(TGameContext& game, TJsonWriter& out) {
    // Switches, variables and music join here with the system state.
    static_cast<void>(game);
    static_cast<void>(out);
}

}  // namespace zan
