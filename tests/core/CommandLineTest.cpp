// The command line's positional words and options, and input scripts.
#include <gtest/gtest.h>

#include "core/TCommandLine.h"
#include "core/TInputScript.h"

namespace zan {
namespace {

TEST(CommandLine, WordsCountOnlyAtTheirPositions) {
    struct Case {
        std::vector<std::string> args;
        bool battleTest, testPlay, showTitle, window;
    };
    const Case cases[] = {
        {{}, false, false, true, false},
        {{"TestPlay", "HideTitle", "Window"}, false, true, false, true},
        {{"BattleTest", "x", "y", "12"}, true, true, true, false},
        {{"Window"}, false, false, true, false},
        {{"x", "Window"}, false, false, true, false},
        {{"testplay", "hidetitle", "window"}, false, false, true, false},  // case matters
        {{"--game", "g", "TestPlay", "--headless", "HideTitle"}, false, true, false, false},
    };
    for (const Case& c : cases) {
        const TCommandLine cl = TCommandLine::Parse(c.args);
        EXPECT_EQ(cl.battleTest(), c.battleTest);
        EXPECT_EQ(cl.testPlay(), c.testPlay);
        EXPECT_EQ(cl.showTitle(), c.showTitle);
        EXPECT_EQ(cl.windowMode(), c.window);
    }
    EXPECT_EQ(TCommandLine::Parse({"BattleTest", "x", "y", "12"}).troopWord(), "12");
}

TEST(CommandLine, Options) {
    const TCommandLine cl = TCommandLine::Parse(
        {"--headless", "--frames", "120", "--screenshot", "60:a.png", "--screenshot", "61:b:c.png",
         "--seed", "7", "--rtp", "/r", "--dump-state", "s.json", "--dump-state-at", "90:m.json"});
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 120);
    ASSERT_EQ(cl.screenshots.size(), 2u);
    EXPECT_EQ(cl.screenshots[1].frame, 61);
    EXPECT_EQ(cl.screenshots[1].path, "b:c.png");
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_EQ(cl.runtimePackage, "/r");
    EXPECT_EQ(cl.dumpState, "s.json");
    ASSERT_EQ(cl.dumpsAt.size(), 1u);
    EXPECT_EQ(cl.dumpsAt[0].frame, 90);
    EXPECT_EQ(cl.dumpsAt[0].path, "m.json");
}

TEST(CommandLine, Refusals) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "12x"},
        {"--screenshot", "60"},
        {"--screenshot", "x:a.png"},
        {"--bogus"},
        {"a", "b", "c", "d", "e"},
        {"--seed", "-1"},
        {"--dump-state-at", "m.json"},
        // files due after the last frame wait, and scripted-run options of a window run
        {"--headless", "--frames", "10", "--screenshot", "11:a.png"},
        {"--headless", "--dump-state-at", "11:m.json", "--frames", "10"},
        {"--input", "keys.txt"},
        {"--audio-out", "a.wav"},
    };
    for (const auto& args : bad) {
        EXPECT_THROW(TCommandLine::Parse(args), ECommandLineError) << args[0];
    }
}

TEST(InputScript, HeldKeysByFrame) {
    const TInputScript script = TInputScript::Parse(
        "# walk down, then decide\n"
        "10 down\n"
        "\n"
        "20 decision,shift\r\n"
        "  # an indented comment\n"
        "30 - # release everything\n"
        "40 up#a comment without a space\n");
    EXPECT_FALSE(script.KeysAt(9).Any());
    EXPECT_TRUE(script.KeysAt(10).Has(TKey::Down));
    EXPECT_TRUE(script.KeysAt(19).Has(TKey::Down));
    EXPECT_TRUE(script.KeysAt(20).Has(TKey::Enter));
    EXPECT_TRUE(script.KeysAt(25).Has(TKey::Shift));
    EXPECT_FALSE(script.KeysAt(25).Has(TKey::Down));
    EXPECT_FALSE(script.KeysAt(30).Any());
    EXPECT_TRUE(script.KeysAt(40).Has(TKey::Up));
    EXPECT_TRUE(script.KeysAt(1000).Has(TKey::Up));
}

TEST(InputScript, MalformedLinesAreRefusedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"10 down\nx up\n", "line 2"},
        {"10 jump\n", "line 1"},
        {"10\n", "line 1"},
        {"10 up\n5 down\n", "line 2"},
        {"1 up down\n", "line 1"},
        {"-1 up\n", "line 1"},
        {"10 # no keys before the comment\n", "line 1"},
    };
    for (const auto& [text, where] : cases) {
        try {
            TInputScript::Parse(text);
            ADD_FAILURE() << text;
        } catch (const ECommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace zan
