// The state dump's keys of the screen effects, the shown pictures and the movie playing.
#include "app/dump/TStateDump.h"
#include "context/TGameContext.h"
#include "context/TGameServices.h"
#include "core/TVeloraDraw.h"
#include "graphics/VeloraBlit.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"

namespace zan {

// Writes the "screen", "pictures" and "movie" keys into the object the caller has open, so it has
// to run between that object's BeginObject and EndObject. It only reads the game, and everything
// goes straight to the writer, which makes the order of calls here the order in the document.
// Something absent is written as null or left out of its array.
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
    out.Key("animation");
    // The id, target and counter are written only while an animation plays; otherwise the key
    // stays, with null.
    if (screen.animationPlaying) {
        out.BeginObject();
        out.Key("id");
        out.Int(screen.animationId);
        out.Key("target");
        out.Int(screen.animationTarget);
        out.Key("counter");
        out.Int(screen.animationCounter);
        out.EndObject();
    } else {
        out.Null();
    }
    out.EndObject();

    out.Key("pictures");
    out.BeginArray();
    const TLcfgPicture& pictures = game.state().pictures;
    for (int32_t i = 0; i < pictures.Count(); ++i) {
        const TLcfgPictureItem& p = *pictures.ItemAt(i);
        // Hidden pictures are skipped, so an entry's place in the array is not its slot; readers
        // have to go by "slot".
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
        // Turns a transparency percentage into an opacity of 0 to 255: 0 gives 255, 20 gives 255 -
        // 51 = 204, 100 gives 0.
        out.Int(RoundInt(255 - p.transparency * 255 / 100));
        out.EndObject();
    }
    out.EndArray();

    // The movie's file by its own name: the folder it was found in differs from machine to
    // machine.
    const TVeloraDraw& draw = game.draw();
    out.Key("movie");
    if (!draw.moviePlaying()) {
        out.Null();
        // A key added below this return would be missing whenever no movie plays.
        return;
    }
    const std::string& path = draw.movieFile();
    out.BeginObject();
    out.Key("file");
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    out.String(path.substr(path.find_last_of('/') + 1));
    out.Key("x");
    out.Int(draw.movieRect().left);
    out.Key("y");
    out.Int(draw.movieRect().top);
    out.Key("width");
    out.Int(draw.movieRect().Width());
    out.Key("height");
    out.Int(draw.movieRect().Height());
    out.Key("frame");
    out.Int(draw.moviePicture());
    out.EndObject();
}

}  // namespace zan
