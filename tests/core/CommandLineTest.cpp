// The command line's positional words and options, code page names, the settings file's code
// page, and input scripts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/TCommandLine.h"
#include "core/TInputScript.h"
#include "core/TUserSettings.h"
#include "platform/CodePageName.h"

namespace zan {
namespace {

// Feeds argument lists, settings text and script text to their parsers and compares the results,
// or checks that bad input throws. Command line and input script report errors as
// ECommandLineError, the settings file as ESettingsError; where a message must name the bad word,
// the file or the line, the test searches its text. Load takes a path, so the settings tests write
// a temporary file and overwrite it for each text. Code page names are tested on their own and
// through both places that accept them, the --encoding option and the Encoding setting.
TEST(CommandLine, WordsCountOnlyAtTheirPositions) {
    struct Case {
        std::vector<std::string> args;
        bool battleTest, testPlay, showTitle, window;
    };
    // TestPlay or BattleTest counts as the first word, HideTitle as the second, Window as the
    // third; elsewhere they are ignored without an error. Options and their values are taken out
    // before counting, so in the last case HideTitle is still second. BattleTest also turns test
    // play on.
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
    // The troop is the fourth word and stays text here.
    EXPECT_EQ(TCommandLine::Parse({"BattleTest", "x", "y", "12"}).troopWord(), "12");
}

TEST(CommandLine, AnArchiveNamedAloneIsTheGame) {
    struct Case {
        std::vector<std::string> args;
        std::string game;
        bool testPlay;
    };
    // A free word ending in .zip, in upper or lower case, becomes the game folder exactly as
    // written. After --game a plain folder name does as well.
    const Case cases[] = {
        {{"Quest.zip"}, "Quest.zip", false},
        {{"TestPlay", "games/Quest.ZIP"}, "games/Quest.ZIP", true},
        {{"--game", "Quest.zip"}, "Quest.zip", false},
        {{"--game", "folder"}, "folder", false},
    };
    for (const Case& c : cases) {
        const TCommandLine cl = TCommandLine::Parse(c.args);
        EXPECT_EQ(cl.gameFolder, c.game);
        EXPECT_EQ(cl.testPlay(), c.testPlay);
    }
    EXPECT_EQ(TCommandLine::Parse({"--list", "games", "--headless"}).listFolder, "games");
    EXPECT_EQ(TCommandLine::Parse({"--list", "games"}).listFolder, "games");
}

TEST(CommandLine, Options) {
    // Repeating --screenshot adds to the list instead of replacing the earlier one. Frames 60, 61
    // and 90 must lie within the 120 of --frames, or the whole line would be refused.
    const TCommandLine cl = TCommandLine::Parse(
        {"--headless", "--frames", "120", "--screenshot", "60:a.png", "--screenshot", "61:b:c.png",
         "--seed", "7", "--rtp", "/r", "--dump-state", "s.json", "--dump-state-at", "90:m.json",
         "--frame-stats", "f.txt", "--leak-per-frame", "4096"});
    // Parsed apart from the rest because --record is refused together with --headless.
    EXPECT_EQ(TCommandLine::Parse({"--record", "keys.txt", "--frames", "9"}).recordFile,
              "keys.txt");
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 120);
    ASSERT_EQ(cl.screenshots.size(), 2u);
    EXPECT_EQ(cl.screenshots[1].frame, 61);
    // The split is at the first colon: 61:b:c.png is frame 61 and path b:c.png, so a path may
    // itself hold colons.
    EXPECT_EQ(cl.screenshots[1].path, "b:c.png");
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_EQ(cl.runtimePackage, "/r");
    EXPECT_EQ(cl.dumpState, "s.json");
    ASSERT_EQ(cl.dumpsAt.size(), 1u);
    EXPECT_EQ(cl.dumpsAt[0].frame, 90);
    EXPECT_EQ(cl.dumpsAt[0].path, "m.json");
    EXPECT_EQ(cl.frameStats, "f.txt");
    EXPECT_EQ(cl.leakPerFrame, 4096u);
}

TEST(CommandLine, Refusals) {
    // Numbers must be used up to their last character (12x fails), frame counts start at 1, and
    // seed and leak size may not be negative. Four positional words are the most accepted. Rules
    // between options do not depend on their order: a dump at frame 11 is refused although
    // --frames 10 comes after it.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "12x"},
        {"--screenshot", "60"},
        {"--screenshot", "x:a.png"},
        {"--bogus"},
        {"a", "b", "c", "d", "e"},
        {"One.zip", "Two.zip"},
        // the games of a folder: instead of one game
        {"--list", "games", "--headless", "Quest.zip"},
        {"--list", "games", "--headless", "--game", "g"},
        {"--game", "g", "Two.zip"},
        {"--seed", "-1"},
        {"--dump-state-at", "m.json"},
        {"--frame-stats"},
        {"--leak-per-frame", "-1"},
        {"--leak-per-frame", "lots"},
        // files due after the last frame wait, and scripted-run options of a window run
        {"--headless", "--frames", "10", "--screenshot", "11:a.png"},
        {"--headless", "--dump-state-at", "11:m.json", "--frames", "10"},
        {"--input", "keys.txt"},
        {"--audio-out", "a.wav"},
        // a recording is of a window run, and of a game
        {"--record", "keys.txt", "--headless"},
        {"--record", "keys.txt", "--list", "games"},
        {"--record"},
        // code pages the player does not know
        {"--encoding", "12345"},
        {"--encoding", "CP"},
        {"--encoding", "Shift_JIS"},
    };
    for (const auto& args : bad) {
        // A failure message reads args[0], so a new case needs at least one word.
        EXPECT_THROW(TCommandLine::Parse(args), ECommandLineError) << args[0];
    }
}

TEST(CommandLine, EncodingTakesCodePageNamesAndNumbers) {
    EXPECT_EQ(TCommandLine::Parse({"--encoding", "CP1251"}).encoding, 1251);
    EXPECT_EQ(TCommandLine::Parse({"--encoding", "932"}).encoding, 932);
    try {
        TCommandLine::Parse({"--encoding", "12345"});
        // Reached only if Parse accepts the number; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const ECommandLineError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown code page '12345'"), std::string::npos)
            << e.what();
    }
}

TEST(CodePageName, NamesAndNumbersOfKnownCodePages) {
    // Accepted are a bare number or one after CP or Windows-, with CP in either case. Being well
    // formed is not enough: 12345 and CP1259 are refused as unknown. Signs, spaces, trailing
    // letters and a prefix without its hyphen give no number at all.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1251", 1251},
        {"CP1251", 1251},
        {"cp932", 932},
        {"Windows-1252", 1252},
        {"874", 874},
        {"CP1258", 1258},
        {"12345", std::nullopt},
        {"CP1259", std::nullopt},
        {"", std::nullopt},
        {"CP", std::nullopt},
        {"1251x", std::nullopt},
        {"+1251", std::nullopt},
        {"-1251", std::nullopt},
        {" 1251", std::nullopt},
        {"CP 1251", std::nullopt},
        {"UTF-8", std::nullopt},
        {"windows1251", std::nullopt},
        {"0", std::nullopt},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(ParseCodePage(name), number) << name;
}

TEST(UserSettings, EncodingTakesCodePageNamesAndRefusesOthers) {
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zan-settings-" + std::to_string(::getpid()));
    const auto load = [&](const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load opens the path. Opening it also drops the text of the previous call.
        std::ofstream(path) << "[zanplay]\n" << text;
        return TUserSettings::Load(path.string());
    };
    EXPECT_EQ(load("Encoding=CP1251\n").encoding, 1251);
    EXPECT_EQ(load("Encoding=936\n").encoding, 936);
    // A file that does not set Encoding gives no value, whereas an unknown name throws.
    EXPECT_EQ(load("SoundFont=x\n").encoding, std::nullopt);
    try {
        load("Encoding=Cyrillic\n");
        ADD_FAILURE();
    } catch (const ESettingsError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find("unknown code page 'Cyrillic'"), std::string::npos) << message;
    }
    // EXPECT checks do not end the test, so the file is removed even after one of them fails.
    std::filesystem::remove(path);
}

TEST(UserSettings, SkipMoviesIsOnUnlessSetToZero) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zan-skip-" + std::to_string(::getpid()));
    const auto load = [&](const std::string& text) {
        std::ofstream(path) << "[zanplay]\n" << text;
        return TUserSettings::Load(path.string()).skipMovies;
    };
    EXPECT_TRUE(load(""));
    EXPECT_TRUE(load("SkipMovies=1\n"));
    EXPECT_FALSE(load("SkipMovies=0\n"));
    std::filesystem::remove(path);
}

TEST(UserSettings, KeyCombinationsByName) {
    // Wrapped in an optional to keep two results apart: None is a valid set without keys, while
    // text that cannot be read gives nullopt.
    const auto keys = [](std::initializer_list<TKey> list) {
        TKeySet set;
        for (TKey key : list) set.Set(key);
        return std::optional<TKeySet>(set);
    };
    const struct {
        const char* text;
        std::optional<TKeySet> keys;
    } cases[] = {
        {"Shift+Tab", keys({TKey::Shift, TKey::Tab})},
        {"f11", keys({TKey::F11})},
        {"ctrl+ALT+z", keys({TKey::Ctrl, TKey::Alt, TKey::Z})},
        {"F1", keys({TKey::F1})},
        {"F12", keys({TKey::F12})},
        {"None", keys({})},
        {"F13", std::nullopt},
        {"F0", std::nullopt},
        {"F1x", std::nullopt},
        {"Shift+", std::nullopt},
        {"Tab+Banana", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TUserSettings::ParseKeys(c.text), c.keys) << c.text;
}

TEST(UserSettings, FastForwardIsShiftTabAndScreenshotF11UnlessSet) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zan-keys-" + std::to_string(::getpid()));
    const auto load = [&](const std::string& text) {
        std::ofstream(path) << "[zanplay]\n" << text;
        return TUserSettings::Load(path.string());
    };
    // The set called none stays empty and is what FastForwardKey=None must give.
    TKeySet shiftTab, f11, f10, none;
    shiftTab.Set(TKey::Shift);
    shiftTab.Set(TKey::Tab);
    f11.Set(TKey::F11);
    f10.Set(TKey::F10);
    EXPECT_EQ(load("").fastForwardKeys, shiftTab);
    EXPECT_EQ(load("").screenshotKeys, f11);
    // None switches fast-forward off; it does not fall back to Shift+Tab. The next line loads the
    // same text to show that the other key is set independently.
    EXPECT_EQ(load("FastForwardKey=None\nScreenshotKey=F10\n").fastForwardKeys, none);
    EXPECT_EQ(load("FastForwardKey=None\nScreenshotKey=F10\n").screenshotKeys, f10);
    try {
        load("ScreenshotKey=PrintScreen\n");
        ADD_FAILURE();
    } catch (const ESettingsError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        // The message must quote the word as written and name the setting, since the file can hold
        // more than one key setting.
        EXPECT_NE(message.find("unknown key \"PrintScreen\" for ScreenshotKey"), std::string::npos)
            << message;
    }
    std::filesystem::remove(path);
}

TEST(InputScript, HeldKeysByFrame) {
    // A line is a frame number and the keys held from then on, joined by commas. Blank lines and
    // \r\n endings are accepted, and # starts a comment anywhere, even right after a key name.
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
    // The script's word decision stands for the Enter key.
    EXPECT_TRUE(script.KeysAt(20).Has(TKey::Enter));
    EXPECT_TRUE(script.KeysAt(25).Has(TKey::Shift));
    // A line replaces the held keys and does not add to them: Down, held since frame 10, ends at
    // 20.
    EXPECT_FALSE(script.KeysAt(25).Has(TKey::Down));
    // A lone hyphen is the way to write no keys.
    EXPECT_FALSE(script.KeysAt(30).Any());
    EXPECT_TRUE(script.KeysAt(40).Has(TKey::Up));
    // The last line has no end, so Up stays held however far the run goes.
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
