// The state dump's system-state keys: switches, variables and the music playing.
#include "app/dump/TStateDump.h"
#include "context/TGameContext.h"
#include "context/TGameServices.h"
#include "data/TLcfMusic.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

// Writes the switches, the variables and the current music into the object the caller has open.
// Both arrays follow the order of the stored values, so an entry's index is its index in the
// state, counted from 0.
void DumpSystem(TGameContext& game, TJsonWriter& out) {
    const TLcfgSystem& system = game.state().system;
    out.Key("switches");
    out.BeginArray();
    for (uint8_t value : system.switchValues) out.Int(value);
    out.EndArray();
    out.Key("variables");
    out.BeginArray();
    for (int32_t value : system.variableValues) out.Int(value);
    out.EndArray();
    const TLcfMusic& music = system.currentMusic;
    out.Key("music");
    out.BeginObject();
    out.Key("file");
    // JSON text is UTF-8, so the stored name is converted before it is written.
    out.String(game.services().ToUtf8(music.fileName));
    out.Key("volume");
    out.Int(music.volume);
    out.Key("tempo");
    out.Int(music.tempo);
    out.Key("balance");
    out.Int(music.balance);
    out.EndObject();
}

}  // namespace zan
