// The recorder writes the keys a game saw as an input script whose header and lines read back as
// the same run; and the script keys stand for what the game reads of a platform's keys.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <vector>

#include "KeySets.h"
#include "core/TCommandLine.h"
#include "core/TInputRecorder.h"
#include "core/TInputScript.h"
#include "core/TMultiInput.h"
#include "core/TOutputFile.h"

namespace zan {
namespace {

constexpr const char* kIntro =
    "# The keys a game saw, by frame wait; replay: zanplay --headless --game GAME --input FILE\n";

TEST(InputRecorder, WritesTheHeaderAndALineWhereTheKeysChange) {
    TInputScript::THeader header;
    header.seed = 42;
    header.words = {"TestPlay", "", "Window", ""};
    header.codePage = 932;
    header.skipMovies = false;
    header.startDate = 46000.5;
    const std::string headerText =
        "#! seed 42\n#! words TestPlay - Window -\n#! encoding 932\n#! skip-movies 0\n"
        "#! date 46000.5\n";

    struct Case {
        std::vector<std::pair<long, TKeySet>> seen;  // frame wait, keys
        const char* lines;
    };
    const Case cases[] = {
        // nothing held at first writes nothing until a key is; the same keys again write nothing
        {{{1, {}},
          {2, Keys({TKey::Enter})},
          {3, Keys({TKey::Enter})},
          {4, Keys({TKey::Down, TKey::Enter})},
          {5, {}}},
         "2 decision\n4 down,decision\n5 -\n"},
        // held from the first frame wait; names in the script's order, whatever the set's
        {{{1, Keys({TKey::F12, TKey::Shift})}, {2, Keys({TKey::Shift, TKey::F12})}, {3, {}}},
         "1 shift,f12\n3 -\n"},
        // frame waits need not follow each other
        {{{3, Keys({TKey::Up})}, {7, Keys({TKey::Up})}, {9, Keys({TKey::Alt, TKey::Enter})}},
         "3 up\n9 decision,alt\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        TInputRecorder recorder(out, "keys.txt", header);
        for (const auto& [frame, keys] : c.seen) recorder.Keys(frame, keys);
        recorder.Finish(c.seen.back().first);
        const std::string end =
            "# the run ended at frame wait " + std::to_string(c.seen.back().first) + "\n";
        EXPECT_EQ(out.str(), kIntro + headerText + c.lines + end);

        // Read back, the script holds at every frame wait what was seen there.
        const TInputScript script = TInputScript::Parse(out.str());
        ASSERT_TRUE(script.header().has_value());
        EXPECT_EQ(*script.header(), header);
        for (const auto& [frame, keys] : c.seen) EXPECT_EQ(script.KeysAt(frame), keys) << frame;
    }
}

TEST(InputRecorder, AFileThatCannotTakeALineIsAnError) {
    std::ostringstream out;
    TInputRecorder recorder(out, "keys.txt", {});
    out.setstate(std::ios::badbit);
    try {
        recorder.Keys(1, Keys({TKey::Up}));
        ADD_FAILURE() << "no error";
    } catch (const EOutputFileError& e) {
        EXPECT_NE(std::string(e.what()).find("keys.txt"), std::string::npos) << e.what();
    }
}

TEST(InputScript, HeaderLinesAndScriptsWithout) {
    const TInputScript plain = TInputScript::Parse("# seed 5\n10 down\n");
    EXPECT_FALSE(plain.header().has_value());
    EXPECT_TRUE(plain.KeysAt(10).Has(TKey::Down));

    // What a header leaves out keeps the defaults: seed 0, no words, the user's code page.
    const TInputScript some = TInputScript::Parse("#! seed 4294967295\n5 up #! not a header\n");
    ASSERT_TRUE(some.header().has_value());
    EXPECT_EQ(some.header()->seed, 4294967295u);
    EXPECT_EQ(some.header()->words, (std::array<std::string, 4>{}));
    EXPECT_EQ(some.header()->codePage, 0);
    EXPECT_TRUE(some.header()->skipMovies);
    EXPECT_TRUE(some.KeysAt(5).Has(TKey::Up));

    const std::pair<const char*, const char*> bad[] = {
        {"#! seed x\n", "line 1: bad seed"},
        {"1 up\n#! seed -1\n", "line 2: bad seed"},
        {"#! colour 3\n", "unknown header 'colour'"},
        {"#! words TestPlay -\n", "four words"},
        {"#! skip-movies 2\n", "bad skip-movies"},
        {"#! encoding\n", "one value"},
        {"#! date soon\n", "bad date"},
    };
    for (const auto& [text, why] : bad) {
        try {
            TInputScript::Parse(text);
            ADD_FAILURE() << text;
        } catch (const ECommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
}

TEST(InputRecorder, ScriptKeysAreWhatTheGameReads) {
    const TKeySet fastForward = Keys({TKey::Shift, TKey::Tab});
    struct Case {
        TKeySet held;
        std::uint16_t joystick;
        TKeySet script;
    };
    const Case cases[] = {
        // every key of a row is its row's script key
        {Keys({TKey::Z}), 0, Keys({TKey::Enter})},
        {Keys({TKey::Space, TKey::J}), 0, Keys({TKey::Enter, TKey::Down})},
        {Keys({TKey::Kp0, TKey::H, TKey::L, TKey::Kp8}), 0,
         Keys({TKey::Escape, TKey::Left, TKey::Right, TKey::Up})},
        // Alt turns the rows off, but Alt+Enter is the display's
        {Keys({TKey::Alt, TKey::Z}), 0, Keys({TKey::Alt})},
        {Keys({TKey::Alt, TKey::Enter}), 0, Keys({TKey::Alt, TKey::Enter})},
        // the fast-forward keys held together are none of the game's; one alone is
        {Keys({TKey::Shift, TKey::Tab, TKey::Down}), 0, Keys({TKey::Down})},
        {Keys({TKey::Shift, TKey::Down}), 0, Keys({TKey::Shift, TKey::Down})},
        // keys the game never reads, and those it reads by themselves
        {Keys({TKey::Tab, TKey::A, TKey::F11, TKey::F1}), 0, {}},
        {Keys({TKey::F4, TKey::F5, TKey::F9, TKey::F10, TKey::F12, TKey::Ctrl, TKey::MouseLeft,
               TKey::MouseRight}),
         0,
         Keys({TKey::F4, TKey::F5, TKey::F9, TKey::F10, TKey::F12, TKey::Ctrl, TKey::MouseLeft,
               TKey::MouseRight})},
        // the joystick's buttons as the keys of their rows
        {{}, btDecision | btLeft, Keys({TKey::Enter, TKey::Left})},
        {Keys({TKey::X}), btDown | btCancel, Keys({TKey::Escape, TKey::Down})},
        {Keys({TKey::Alt}), btDecision, Keys({TKey::Alt})},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(TInputRecorder::ScriptKeys(c.held, c.joystick, TMultiInput::DefaultKeyTable(),
                                             fastForward),
                  c.script)
            << "case " << i << ": " << TInputScript::KeysText(c.script);
    }
}

}  // namespace
}  // namespace zan
