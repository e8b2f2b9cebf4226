// The system state: switch and variable growth, the override rules, music requests, reset and
// the record's round trip.
#include <gtest/gtest.h>

#include <filesystem>

#include "TAudioLog.h"
#include "TTempFolder.h"
#include "TTestGame.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfSystem.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// Records built in place, so a call reads like the piece it asks for.
struct Music : TLcfMusic {
    // Speed and balance keep the defaults of the base record; the play tests below see them as
    // speed 100 and panpot 50.
    explicit Music(const std::string& file, int fade = 0, int vol = 100) {
        fileName = file;
        fadeIn = fade;
        volume = vol;
    }
};

struct Sound : TLcfSound {
    explicit Sound(const std::string& file, int vol = 100) {
        fileName = file;
        volume = vol;
    }
};

// The member order matters: system refers into test, so test has to be constructed first.
struct SystemFixture : ::testing::Test {
    TTestGame test;
    TLcfgSystem& system = test.game().state().system;
    TAudioLog log;
    void SetUp() override {
        // The log is attached before the reset so that calls made by the reset land in it, and the
        // clear below drops them; a test then sees only what it caused itself.
        system.SetAudio(&log);
        test.game().state().ResetAll();
        log.calls.clear();
    }
};

TEST_F(SystemFixture, SwitchesAndVariablesReadOutsideAsZeroAndGrowWhenSet) {
    for (int id : {0, -1, 1, 7}) {
        EXPECT_EQ(system.Switch(id), 0) << id;
        EXPECT_EQ(system.Variable(id), 0) << id;
    }
    system.SetSwitch(0, 1);
    system.SetVariable(-3, 9);
    EXPECT_EQ(system.SwitchCount(), 0);
    EXPECT_EQ(system.VariableCount(), 0);

    // Growth goes exactly to the number written, so the count becomes 500, the gap below it reads
    // 0, and 501 is still outside.
    system.SetSwitch(500, 1);
    system.SetVariable(3, -5);
    EXPECT_EQ(system.SwitchCount(), 500);
    EXPECT_EQ(system.Switch(500), 1);
    EXPECT_EQ(system.Switch(499), 0);
    EXPECT_EQ(system.Switch(501), 0);
    EXPECT_EQ(system.VariableCount(), 3);
    EXPECT_EQ(system.Variable(3), -5);
    EXPECT_EQ(system.Variable(1), 0);
    system.SetSwitch(2, 1);  // inside: no growth
    EXPECT_EQ(system.SwitchCount(), 500);
}

TEST_F(SystemFixture, NumbersAbove999999AreNeitherWrittenNorGrown) {
    system.SetSwitch(1000000, 1);
    system.SetVariable(1000000, 7);
    EXPECT_EQ(system.SwitchCount(), 0);
    EXPECT_EQ(system.VariableCount(), 0);
    EXPECT_EQ(system.Switch(1000000), 0);
    EXPECT_EQ(system.Variable(1000000), 0);

    system.SetSwitch(999999, 1);
    system.SetVariable(999999, 7);
    EXPECT_EQ(system.SwitchCount(), 999999);
    EXPECT_EQ(system.Switch(999999), 1);
    EXPECT_EQ(system.Variable(999999), 7);
    system.SetVariable(1000000, 8);  // beyond a grown array as well
    EXPECT_EQ(system.VariableCount(), 999999);
}

// An override is stored only where the value differs from the database; an equal value leaves it
// empty, and reading then falls through to the database.
TEST_F(SystemFixture, AValueEqualToTheDatabaseClearsEachOverride) {
    TLcfSystem& db = test.game().database().system;
    db.battleMusic.Assign(Music("Battle1", 0, 90));
    db.teleportErase = 3;

    system.SetSystemMusic(mkBattle, Music("Battle1", 0, 90));
    EXPECT_TRUE(system.musicOverrides[mkBattle].fileName.empty());
    db.battleMusic.fileName = "Battle2";  // a later edit of the database shows through
    EXPECT_EQ(system.SystemMusic(mkBattle).fileName, "Battle2");
    system.SetSystemMusic(mkBattle, Music("Battle2", 0, 91));  // one field differs
    EXPECT_EQ(system.SystemMusic(mkBattle).volume, 91);

    // 3 equals the database value, so the slot holds 255, its mark for no override, and the getter
    // answers with the database's 3.
    system.SetTransition(tkTeleportErase, 3);
    EXPECT_EQ(system.transitionOverrides[tkTeleportErase], 255);
    EXPECT_EQ(system.Transition(tkTeleportErase), 3);
    system.SetTransition(tkTeleportErase, 7);
    EXPECT_EQ(system.Transition(tkTeleportErase), 7);

    system.SetSystemSound(skItemUse, db.itemUseSound);
    EXPECT_TRUE(system.soundOverrides[skItemUse].fileName.empty());
    system.SetSystemSound(skItemUse, Sound("Bell", 80));
    EXPECT_EQ(system.SystemSound(skItemUse).fileName, "Bell");

    db.systemGraphic = "System1";
    system.SetSystemGraphic("System1", 1, 0);  // the wallpaper differs: all three are kept
    EXPECT_EQ(system.systemGraphicOverride, "System1");
    EXPECT_EQ(system.WallpaperMode(), 1);
    system.SetSystemGraphic("System1", 0, 0);
    EXPECT_TRUE(system.systemGraphicOverride.empty());
    EXPECT_EQ(system.wallpaperModeOverride, 0);
}

// An event may set the system graphic in a loop, thousands of times a frame: a name that has not
// changed is not read again, a changed one is.
TEST(SystemGraphic, IsReadAgainOnlyWhenItsNameChanges) {
    namespace fs = std::filesystem;
    test::TTempFolder folder("system-graphic");
    fs::create_directories(folder / "System");
    for (const char* name : {"ZAN_RT.ldb", "ZAN_RT.lmt", "Map0001.lmu", "ZAN_RT.ini"})
        fs::copy_file(fs::path(ZAN_DEMO_GAME) / name, folder / name);
    // Two names for one picture: both give the same backdrop colour, so loaded() tells only
    // whether a file was read.
    for (const char* name : {"Blue.png", "Green.png"})
        fs::copy_file(fs::path(ZAN_DEMO_GAME) / "System" / "System.png", folder / "System" / name);
    TTestGame test({.gameFolder = folder.path().string() + "/"});
    TLcfgSystem& system = test.game().state().system;
    // A nonzero backdrop colour stands for a picture that was read; the assertion after the first
    // load makes sure the demo picture has one.
    const auto loaded = [&] { return system.systemGraphic().BackdropColor() != 0; };

    system.SetSystemGraphic("Blue", 0, 0);
    ASSERT_TRUE(loaded());
    // With the file gone, a second read of Blue would lose the picture and turn loaded() false, so
    // a needless read shows up.
    fs::remove(folder / "System" / "Blue.png");
    system.SetSystemGraphic("Blue", 1, 0);  // the same picture, tiled: not read again
    EXPECT_TRUE(loaded());
    EXPECT_EQ(system.systemGraphic().wallpaperMode(), 1);
    system.SetSystemGraphic("Green", 0, 0);
    EXPECT_TRUE(loaded());
    system.SetSystemGraphic("Blue", 0, 0);  // changed back: read, and now missing
    EXPECT_FALSE(loaded());
}

TEST_F(SystemFixture, ChangingAnInterfaceSoundWithdrawsTheOldOneAndHoldsTheNew) {
    test.game().database().system.decisionSound.fileName = "Decide";
    system.SetSystemSound(skDecision, Sound("Chime"));
    system.SetSystemSound(skBattleStart, Sound("Drum"));  // not an interface sound
    EXPECT_EQ(log.calls, (std::vector<std::string>{"cancel Decide", "reserve Chime"}));
    log.calls.clear();
    // This reserves the four interface sounds in a fixed order and cancels none; the changed
    // decision sound stands second, and the others have no file in the empty database, which gives
    // (OFF).
    system.ReserveInterfaceSounds();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"reserve (OFF)", "reserve Chime",
                                                   "reserve (OFF)", "reserve (OFF)"}));
}

TEST_F(SystemFixture, MusicRequestsRestartOnlyWhenTheyMust) {
    using Calls = std::vector<std::string>;
    // These three follow each request, whether or not the piece restarts, so a repeated piece can
    // still change its volume. 80 comes from the request, 100 and 50 from the record's defaults.
    const Calls setters = {"volume 80", "speed 100", "panpot 50"};
    struct Case {
        const char* what;
        bool stoppedBefore;
        bool force;
        const char* file;
        Calls expected;
    };
    // A restart shows as play followed by fadein; the same piece gets neither unless it is forced
    // or was stopped before. Silence sends stop in place of both.
    const Case cases[] = {
        {"another piece",
         false,
         false,
         "Field",
         {"play Field", "fadein 500", "volume 80", "speed 100", "panpot 50"}},
        {"the same piece", false, false, "Town", setters},
        {"the same piece, forced",
         false,
         true,
         "Town",
         {"play Town", "fadein 500", "volume 80", "speed 100", "panpot 50"}},
        {"the same piece after a stop",
         true,
         false,
         "Town",
         {"play Town", "fadein 500", "volume 80", "speed 100", "panpot 50"}},
        {"silence", false, false, "(OFF)", {"stop", "volume 80", "speed 100", "panpot 50"}},
    };
    for (const Case& c : cases) {
        // Each round begins with Town as the current piece, whatever the round before left;
        // clearing the log afterwards drops the calls of this setup.
        system.PlayMusic(Music("Town"));
        if (c.stoppedBefore) system.StopMusic();
        log.calls.clear();
        system.PlayMusic(Music(c.file, 500, 80), c.force);
        EXPECT_EQ(log.calls, c.expected) << c.what;
        EXPECT_EQ(system.currentMusic.fileName, c.file) << c.what;
        EXPECT_EQ(system.musicStopped, 0) << c.what;
    }
}

TEST_F(SystemFixture, FadingOutTwiceCallsTheLibraryOnceAndStopAlwaysCalls) {
    system.PlayMusic(Music("Town"));
    log.calls.clear();
    // The second request finds the music already fading and sends nothing; a stop has no such
    // check, so it goes through even after a fade-out and when repeated.
    system.FadeOutMusic(800);
    system.FadeOutMusic(800);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"fadeout 800"}));
    system.StopMusic();
    system.StopMusic();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"fadeout 800", "stop", "stop"}));
    EXPECT_EQ(system.musicStopped, 1);
}

TEST_F(SystemFixture, MemorizedMusicPlaysAgainAndSilentSoundsAreSkipped) {
    system.PlayMusic(Music("Town", 0, 70));
    system.MemorizeMusic();
    system.PlayMusic(Music("Cave"));
    log.calls.clear();
    system.PlayMemorizedMusic();
    // Only the first call is compared, since the volume, speed and balance calls follow it. The
    // volume of 70 shows that more than the file name was memorized.
    EXPECT_EQ(log.calls.front(), "play Town");
    EXPECT_EQ(system.currentMusic.volume, 70);

    log.calls.clear();
    // (OFF) is the name for silence and makes no call, so Bell is alone in the log with volume 60,
    // tempo 100 and balance 50.
    system.PlaySound(Sound("(OFF)"));
    system.PlaySound(Sound("Bell", 60));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"sound Bell 60 100 50"}));
}

TEST_F(SystemFixture, ResetRestoresTheTableDefaultsAndReservesTheInterfaceSounds) {
    // These are moved off their defaults first, so that the checks after the reset can tell a
    // restored value from one never touched.
    system.SetSwitch(3, 1);
    system.messagePosition = 0;
    system.SetSystemMusic(mkInn, Music("Inn2"));
    system.SetTransition(tkBattleEndShow, 9);
    system.lastSaveSlot = 7;
    system.Reset();
    EXPECT_EQ(system.SwitchCount(), 0);
    EXPECT_EQ(system.messagePosition, 2);
    EXPECT_EQ(system.messageAutoPosition, 1);
    EXPECT_TRUE(system.musicOverrides[mkInn].fileName.empty());
    EXPECT_EQ(system.musicOverrides[mkInn].volume, 100);
    EXPECT_EQ(system.currentMusic.fileName, "(OFF)");
    EXPECT_EQ(system.transitionOverrides[tkBattleEndShow], 255);
    EXPECT_EQ(system.teleportAllowed, 1);
    EXPECT_EQ(system.lastSaveSlot, 1);
    // The four calls are the reservations of the interface sounds. The log was not cleared after
    // the setters above, so they must have sent nothing.
    EXPECT_EQ(log.calls.size(), 4u);
}

TEST_F(SystemFixture, TheRecordReadsBackWhatItWroteWithoutReservingAgain) {
    system.SetSwitch(500, 1);
    system.SetVariable(2, -123456);
    system.sceneNumber = scMenu;
    system.frameCount = 4000;
    system.SetSystemSound(skBuzzer, Sound("Buzz", 70));
    system.SetTransition(tkTeleportShow, 4);
    system.PlayMusic(Music("Town", 0, 60));
    TWriteStream out;
    system.SaveToStream(out);

    TTestGame other;
    TLcfgSystem& copy = other.game().state().system;
    TAudioLog otherLog;
    // Attached after the game is built, so the log holds just what loading causes: nothing is
    // reserved or played, although a sound override and a current piece come back.
    copy.SetAudio(&otherLog);
    TReadStream in(out.Bytes());
    copy.LoadFromStream(in);
    EXPECT_TRUE(otherLog.calls.empty());
    EXPECT_EQ(copy.SwitchCount(), 500);
    EXPECT_EQ(copy.Switch(500), 1);
    EXPECT_EQ(copy.Variable(2), -123456);
    EXPECT_EQ(copy.sceneNumber, scMenu);
    EXPECT_EQ(copy.frameCount, 4000);
    EXPECT_EQ(copy.SystemSound(skBuzzer).volume, 70);
    EXPECT_EQ(copy.Transition(tkTeleportShow), 4);
    EXPECT_EQ(copy.currentMusic.volume, 60);
    EXPECT_EQ(copy.musicOverrides[mkTitle].fileName, "");
}

}  // namespace
}  // namespace zan
