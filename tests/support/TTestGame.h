// A game for tests, built in one line: the headless platform on its virtual clock, silent audio,
// a stand-in font and an empty database, or the game of a fixture folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/TVeloraDraw.h"
#include "game/TGame.h"
#include "platform/font/TGlyphSource.h"
#include "platform/headless/THeadlessPlatform.h"

namespace zan {

// Draws every character as a filled box, so text shows where it went without any font file.
class TBoxGlyphSource : public TGlyphSource {
public:
    bool RenderGlyph(char32_t codePoint, TGlyphWidth width, int fontChoice, TGlyph& glyph) override;
};

struct TTestGameOptions {
    std::string gameFolder{};  // empty: no game files; otherwise LoadGameData reads them
    std::uint32_t seed = 0;
    int codePage = 1252;
    bool testPlay = false;  // started by the editor for a test play (the debug keys work)
};

class TTestGame {
public:
    explicit TTestGame(TTestGameOptions options = {});

    THeadlessPlatform platform;
    TVeloraDraw draw{platform};
    std::unique_ptr<TGame> owner;
    TGameContext* context = nullptr;

    TGameContext& game() { return *context; }
};

}  // namespace zan
