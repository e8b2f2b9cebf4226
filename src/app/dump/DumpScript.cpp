// The state dump's keys of the message window and the interpreters.
#include "app/dump/TStateDump.h"
#include "context/TGameContext.h"
#include "context/TGameServices.h"
#include "field/TLcfgCommonEvent.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "platform/audio/TNullAudioOutput.h"
#include "script/TLcfgBaseScripter.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfgSaveData.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// Where a running interpreter is: its frames, the next command of the top one, its wait.
void DumpPlace(const TLcfgBaseScripter& scripter, TJsonWriter& out) {
    out.Key("frames");
    out.Int(scripter.FrameCount());
    out.Key("at");
    out.Int(scripter.Top().programCounter);
    out.Key("wait");
    out.Int(scripter.waitCounter);
}

// A parallel interpreter as the field world holds it, or null when it is idle.
const TLcfgBaseScripter* Running(TLcfgFieldScripter* interpreter) {
    if (!interpreter || interpreter->IsIdle()) return nullptr;
    return dynamic_cast<const TLcfgBaseScripter*>(&interpreter->Record());
}

void DumpParallel(const char* key, int32_t id, const TLcfgBaseScripter* scripter,
                  TJsonWriter& out) {
    if (!scripter) return;
    out.BeginObject();
    out.Key(key);
    out.Int(id);
    DumpPlace(*scripter, out);
    out.EndObject();
}

}  // namespace

void DumpScript(TGameContext& game, TJsonWriter& out) {
    TLcfMessageWindow& window = game.messageWindow();
    out.Key("message");
    out.BeginObject();
    out.Key("visible");
    out.Bool(window.IsShown());
    out.Key("lines");
    out.BeginArray();
    for (const std::string& line : window.lines) out.String(game.services().ToUtf8(line));
    out.EndArray();
    out.EndObject();
    const TLcfgScripter& scripter = game.state().scripter;
    out.Key("interpreter");
    out.BeginObject();
    out.Key("running");
    out.Bool(scripter.IsRunning());
    out.Key("frames");
    out.Int(scripter.FrameCount());
    out.EndObject();

    // Where each running interpreter is, so that a continued game shows where it went on.
    TLcfgSaveData& state = game.state();
    out.Key("interpreters");
    out.BeginArray(1);
    if (scripter.IsRunning()) {
        out.BeginObject();
        out.Key("foreground");
        out.Bool(true);
        DumpPlace(scripter, out);
        out.EndObject();
    }
    for (int32_t i = 0; i < state.map.events.Count(); ++i) {
        TLcfgEventItem& event = *state.map.events.ItemAt(i);
        DumpParallel("event", event.id, Running(event.parallelInterpreter.get()), out);
    }
    for (int32_t i = 0; i < state.commonEvents.Count(); ++i) {
        TLcfgCommonEventItem& entry = *state.commonEvents.ItemAt(i);
        DumpParallel("commonEvent", entry.id, Running(entry.parallelInterpreter.get()), out);
    }
    out.EndArray();
}

}  // namespace zan
