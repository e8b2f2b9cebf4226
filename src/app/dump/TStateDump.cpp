// The state dump's document.
#include "app/dump/TStateDump.h"

#include "context/TGameContext.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

// Opens the top-level object, writes the run's own facts, then lets each section add its keys to
// that same object, so no two sections may share a key. With a null game, scene, frameCount and
// seed are 0 and the sections are left out.
std::string StateDumpText(TGameContext* game, const TRunFacts& facts) {
    TJsonWriter out;
    out.BeginObject();
    const TLcfgSystem* system = game ? &game->state().system : nullptr;
    out.Key("scene");
    out.Int(system ? system->sceneNumber : 0);
    out.Key("frameCount");
    out.Int(system ? system->frameCount : 0);
    out.Key("frames");
    out.Int(facts.frameWaits);
    out.Key("resets");
    out.Int(facts.resets);
    out.Key("seed");
    out.Int(game ? game->seed() : 0);
    if (game) {
        DumpSystem(*game, out);
        DumpParty(*game, out);
        DumpField(*game, out);
        DumpScript(*game, out);
        DumpScreen(*game, out);
        DumpBattle(*game, out);
    }
    out.EndObject();
    return out.Text() + "\n";
}

}  // namespace zan
