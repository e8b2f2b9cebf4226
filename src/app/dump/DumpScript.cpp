// The state dump's keys of the message window and the foreground interpreter.
#include "app/dump/TStateDump.h"
#include "script/TGameContext.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

void DumpScript(TGameContext& game, TJsonWriter& out) {
    TLcfMessageWindow& window = game.messageWindow();
    out.Key("message");
    out.BeginObject();
    out.Key("visible");
    out.Bool(window.IsShown());
    out.Key("lines");
    out.BeginArray();
    for (const std::string& line : window.lines) out.String(game.ToUtf8(line));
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
}

}  // namespace zan
