// The small game the save-file fuzzer reads saves into, and its seeds are written from: three
// actors, a party of two, on a fresh game context over the headless platform.
#pragma once

#include <memory>

#include "core/TVeloraDraw.h"
#include "data/TLcfDataBase.h"
#include "game/TGame.h"
#include "platform/audio/TNullAudioOutput.h"
#include "platform/font/TGlyphSource.h"
#include "platform/headless/THeadlessPlatform.h"

namespace zan {

class TBlankGlyphs : public TGlyphSource {
public:
    bool RenderGlyph(char32_t, TGlyphWidth, int, TGlyph& glyph) override {
        glyph = {};
        return true;
    }
};

struct TSaveFuzzGame {
    TSaveFuzzGame() {
        TGameServicesOptions options;
        options.audio.output = std::make_unique<TNullAudioOutput>(48000);
        options.audio.synthFactory = [](int) { return std::unique_ptr<TMidiSynth>(); };
        options.glyphs = std::make_unique<TBlankGlyphs>();
        game = std::make_unique<TGame>(draw, std::move(options));
        context = &game->context();
        TLcfDataBase& db = context->database();
        for (int id = 1; id <= 3; ++id) db.actors.FindOrCreate(id).name = "Actor";
        db.system.startParty = {1, 3};
        db.system.startPartyCount = 2;
        context->state().Reset(db);
    }

    THeadlessPlatform platform;
    TVeloraDraw draw{platform};
    std::unique_ptr<TGame> game;
    TGameContext* context = nullptr;
};

}  // namespace zan
