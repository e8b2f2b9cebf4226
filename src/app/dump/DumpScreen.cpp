// The state dump's keys of the screen effects and the shown pictures.
#include "app/dump/TStateDump.h"
#include "context/TGameContext.h"
#include "context/TGameServices.h"
#include "graphics/VeloraBlit.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"

namespace zan {

void DumpScreen(TGameContext& game, TJsonWriter& out) {
    const TLcfgScreen& screen = game.state().screen;
    out.Key("screen");
    out.BeginObject();
    out.Key("tone");
    out.BeginArray();
    for (int32_t v :
         {screen.TintRed(), screen.TintGreen(), screen.TintBlue(), screen.TintSaturation()}) {
        out.Int(v);
    }
    out.EndArray();
    out.Key("flash");
    out.BeginArray();
    for (int32_t v :
         {screen.flashRed, screen.flashGreen, screen.flashBlue, screen.FlashStrength()}) {
        out.Int(v);
    }
    out.EndArray();
    out.Key("shake");
    out.Int(screen.ShakeX());
    out.Key("weather");
    out.Int(screen.weather);
    out.Key("weatherStrength");
    out.Int(screen.weatherStrength);
    out.EndObject();

    out.Key("pictures");
    out.BeginArray();
    const TLcfgPicture& pictures = game.state().pictures;
    for (int32_t i = 0; i < pictures.Count(); ++i) {
        const TLcfgPictureItem& p = *pictures.ItemAt(i);
        if (!p.Shown()) continue;
        out.BeginObject();
        out.Key("slot");
        out.Int(p.id);
        out.Key("file");
        out.String(game.services().ToUtf8(p.fileName));
        out.Key("x");
        out.Int(RoundInt(p.x));
        out.Key("y");
        out.Int(RoundInt(p.y));
        out.Key("zoom");
        out.Int(RoundInt(p.magnification));
        out.Key("opacity");
        out.Int(RoundInt(255 - p.transparency * 255 / 100));
        out.EndObject();
    }
    out.EndArray();
}

}  // namespace zan
