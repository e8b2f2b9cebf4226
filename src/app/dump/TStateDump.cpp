// The state dump's document.
#include "app/dump/TStateDump.h"

#include "script/TGameContext.h"

namespace zan {

std::string StateDumpText(TGameContext* game, const TRunFacts& facts) {
    TJsonWriter out;
    out.BeginObject();
    const TLcfgSystem empty;
    const TLcfgSystem& system = game ? game->state().system : empty;
    out.Key("scene");
    out.Int(system.sceneNumber);
    out.Key("frameCount");
    out.Int(system.frameCount);
    out.Key("frames");
    out.Int(facts.frameWaits);
    out.Key("resets");
    out.Int(facts.resets);
    out.Key("seed");
    out.Int(game ? game->seed() : 0);
    if (game) {
        DumpSystem(*game, out);
    }
    out.EndObject();
    return out.Text() + "\n";
}

}  // namespace zan
