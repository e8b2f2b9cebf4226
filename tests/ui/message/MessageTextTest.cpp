// Message text codes: expansion when a line is added, and what each code does while typing.
#include <gtest/gtest.h>

#include "TTestGame.h"
#include "field/TLcfgParty.h"
#include "party/TScriptState.h"
#include "state/TLcfMessagePool.h"
#include "state/TLcfgSystem.h"
#include "ui/TCodePage.h"
#include "ui/message/TLcfMessageText.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {
namespace {

TEST(MessageText, CodesExpandOnceWhenALineIsAdded) {
    const TCodePage codePage(1252);
    const TMessageExpansion with{
        codePage,
        [](int32_t actor) {
            return actor == 0 ? std::string("Lead") : "Actor" + std::to_string(actor);
        },
        [](int32_t variable) { return variable == 3 ? -12 : variable * 10; },
    };
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"Hi \\N[2]!", "Hi Actor2!"},
        {"\\n[0] wins", "Lead wins"},
        {"\\V[3] left", "-12 left"},
        {"\\v[12x]", "120"},         // the last prefix that reads as a number
        {"\\V[abc]", "-10"},         // none reads: -1
        {"\\Vx", "-10x"},            // no bracket: -1
        {"\\V[4", "40"},             // the bracket runs to the end
        {"a\\\\N[1]", "a\\\\N[1]"},  // an escaped backslash is no code
        {"a\\_b",
         "a\x01"
         "b"},
        {"\\C[3]red\\S[2]\\!\\.", "\\C[3]red\\S[2]\\!\\."},  // typing codes stay
        {"end\\", "end\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpandMessageText(c.text, with), c.expanded) << c.text;
    }
}

TEST(MessageText, BracketNumbers) {
    const struct {
        const char* text;
        int32_t value;
        size_t end;
    } cases[] = {
        {"[12]x", 12, 4},
        {"[-5]", -5, 4},
        {"[7a9]", 7, 5},
        {"[]", -1, 2},
        {"[-]", -1, 3},
        {"x", -1, 0},
        {"[99999999999]", 999999999, 13},
    };
    for (const auto& c : cases) {
        size_t pos = 0;
        EXPECT_EQ(ReadCodeNumber(c.text, pos), c.value) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
}

// Counts the frames the window takes to type `text` (at most `limit`).
struct TTyped {
    int frames;
    TLcfMessageWindow* window;
};

TTyped TypeLine(TTestGame& test, const std::string& text, int limit = 200) {
    TLcfMessageWindow& window = test.game().messageWindow();
    window.Hide();
    window.Prepare();
    window.Prepare();  // reused, so it is open at once
    window.AddLine(text);
    int frames = 0;
    while (!window.AllTyped() && frames < limit) {
        window.Update();
        ++frames;
    }
    return {frames, &window};
}

TEST(MessageText, EachTypingCode) {
    TTestGame test;
    const struct {
        const char* text;
        int frames;  // until typed; 0: still typing after 80 frames
        int color;
        int speed;
        bool keyWait;
        bool closeWithoutKey;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", 10, 0, 1, false, false},  // two half-width per frame
        {"\\C[2]AB", 1, 2, 1, false, false},
        {"\\c[19]AB", 1, 19, 1, false, false},
        {"\\C[25]AB", 1, 0, 1, false, false},  // no such colour
        {"\\S[4]AB", 4, 0, 4, false, false},   // a step of one, then 2 frames' pause
        {"\\S[0]AB", 1, 0, 1, false, false},
        {"\\S[99]", 1, 0, 20, false, false},
        {"\\S[x]AB", 1, 0, 1, false, false},
        {"\\.AB", 17, 0, 1, false, false},  // a quarter second
        {"\\|AB", 62, 0, 1, false, false},  // a second
        {"\\!AB", 0, 0, 1, true, false},    // waits for a key
        {"AB\\^", 3, 0, 1, false, true},
        {"\\>ABCDEFGHIJKL", 1, 0, 1, false, false},  // instant
        {"\\>AB\\<CDEF", 3, 0, 1, false, false},
        {"\\zAB", 2, 0, 1, false, false},     // an unknown code costs a frame
        {"\\\\\\\\", 2, 0, 1, false, false},  // two escaped backslashes, one step each
        {"$A$$", 2, 0, 1, false, false},
    };
    for (const auto& c : cases) {
        const TTyped typed = TypeLine(test, c.text, 80);
        const TLcfMessageWindow& w = *typed.window;
        EXPECT_EQ(w.AllTyped() ? typed.frames : 0, c.frames) << c.text;
        EXPECT_EQ(w.color, c.color) << c.text;
        EXPECT_EQ(w.speed, c.speed) << c.text;
        EXPECT_EQ(w.keyWait, c.keyWait) << c.text;
        EXPECT_EQ(w.closeWithoutKey, c.closeWithoutKey) << c.text;
    }
}

TEST(MessageText, DoubleByteCharactersTypeWhole) {
    TTestGameOptions options;
    options.codePage = 932;
    TTestGame test(options);
    // Two full-width characters: one a step at speed 1; at speed 4 four frames after each.
    EXPECT_EQ(TypeLine(test, "\x82\xA0\x82\xA2").frames, 2);
    EXPECT_EQ(TypeLine(test, "\\S[4]\x82\xA0\x82\xA2").frames, 6);
    EXPECT_EQ(TypeLine(test, "A\x82\xA0").frames, 2);  // a half-width one before it goes alone
}

TEST(MessageText, MoneyWindowAndFifthLine) {
    TTestGame test;
    TLcfMessageWindow& window = test.game().messageWindow();
    window.Prepare();
    window.AddLine("\\$Cost");
    EXPECT_TRUE(window.moneyWindow.IsShown());
    // The money window keeps to the other end of the screen.
    EXPECT_EQ(window.moneyWindow.y, window.effectivePosition == 0 ? 208 : 0);
    for (const char* line : {"2", "3", "4", "5"}) window.AddLine(line);
    EXPECT_EQ(window.LineCount(), 4);
    EXPECT_EQ(window.lines.back(), "4");
}

// Stands the hero at screen height `y` on an unscrolled map: on the cell row above, the rest of
// the way still to go in a step up.
void PlaceHeroAtScreenY(TGameContext& game, int32_t y) {
    TLcfgParty& hero = game.state().party;
    hero.y = (y - 16) / 16;
    hero.direction = 0;
    hero.moveRemaining = 16 * ((y - 16) % 16);
    ASSERT_EQ(hero.ScreenY(), y);
}

TEST(MessageWindow, PlacedWhereTheOptionsSayAwayFromTheHero) {
    const struct {
        int32_t position;
        bool autoPosition;
        int32_t heroY;
        int32_t transparent;
        int windowY;
    } cases[] = {
        {0, false, 200, 0, 0},  {1, false, 100, 0, 80},
        {2, false, 40, 1, 160}, {0, true, 112, 0, 160},  // a hero in the upper half sends it down
        {1, true, 130, 0, 80},                           // in the middle band it stays
        {2, true, 152, 1, 0},                            // low on the screen sends it up
    };
    for (const auto& c : cases) {
        TTestGame test;
        PlaceHeroAtScreenY(test.game(), c.heroY);
        TScriptMessageOptions options;
        options.position = c.position;
        options.autoPosition = c.autoPosition;
        options.transparent = c.transparent;
        SetScriptMessageOptions(test.game(), options);
        TLcfMessageWindow& window = test.game().messageWindow();
        window.Prepare();
        EXPECT_EQ(window.y, c.windowY) << c.position << " " << c.heroY;
        EXPECT_EQ(window.windowTransparent, c.transparent == 1);
        EXPECT_EQ(window.openCounter, 1);  // a window that was not up opens with its animation
    }
    // Outside the field it is always at the bottom.
    TTestGame battle;
    battle.game().state().system.sceneNumber = scBattle;
    battle.game().messageWindow().Prepare();
    EXPECT_EQ(battle.game().messageWindow().y, 160);
}

TEST(MessagePool, FirstInFirstOut) {
    TLcfMessagePool pool;
    pool.Add("a");
    pool.Add("");
    pool.Add("b");
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.Take(), "a");
    EXPECT_EQ(pool.Take(), "");
    EXPECT_EQ(pool.Take(), "b");
    EXPECT_EQ(pool.Take(), "");
    EXPECT_EQ(pool.Count(), 0);
}

}  // namespace
}  // namespace zan
