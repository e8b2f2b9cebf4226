// A game for tests.
#include "TTestGame.h"

#include "audio/Melvox.h"

namespace zan {

bool TBoxGlyphSource::RenderGlyph(char32_t codePoint, TGlyphWidth width, int, TGlyph& glyph) {
    glyph = {};
    if (codePoint <= U' ') return codePoint == U' ';
    // Bits 1 to 4 make the half-width box, bits 1 to 10 the full one.
    const std::uint16_t row = width == TGlyphWidth::gwHalf ? 0x01Eu : 0x7FEu;
    for (int y = 1; y < TGlyph::kSize - 1; ++y) glyph.rows[y] = row;
    return true;
}

TTestGame::TTestGame(TTestGameOptions options) {
    TGameServicesOptions game;
    game.gameFolder =
        options.gameFolder.empty() ? "" : IncludeTrailingSeparator(options.gameFolder);
    game.seed = options.seed;
    game.codePage = options.codePage;
    game.testPlay = options.testPlay;
    game.audio.output = std::make_unique<TNullAudioOutput>(48000);
    // No soundfont: MIDI is silent, and no test waits for one to load.
    game.audio.synthFactory = [](int) { return std::unique_ptr<TMidiSynth>(); };
    game.glyphs = std::make_unique<TBoxGlyphSource>();
    owner = std::make_unique<TGame>(draw, std::move(game));
    context = &owner->context();
    MelvoxCreate(context->audio());
    MelvoxInitMidi(context->audio());
    MelvoxInitWave(context->audio());
    if (!options.gameFolder.empty()) owner->LoadGameData();
}

}  // namespace zan
