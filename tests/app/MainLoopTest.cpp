// The main procedure run headless in-process: scripted keys, scene changes, F12 out of nested
// frame loops, and errors turned into the exit status.
#include <gtest/gtest.h>

#include <climits>

#include <filesystem>
#include <fstream>

#include "../support/TTempFolder.h"
#include "app/TFormLcfGameMain.h"
#include "app/TRunControl.h"
#include "battle/TLcfBattleScene.h"
#include "data/TLcfDataBase.h"
#include "graphics/TVeloraBoard.h"
#include "platform/headless/THeadlessPlatform.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

// A scene that lets a test act on each update.
class TProbeScene : public TLcfScene {
public:
    // The function is called long after the `setUp` that made the scene has returned, so whatever
    // it captures by reference has to live in the test body or in the form.
    TProbeScene(TGameContext& game, std::function<void()> update)
        : TLcfScene(game), update_(std::move(update)) {}
    void Update() override { update_(); }
    void Draw() override {}

private:
    std::function<void()> update_;
};

// Each test gets its own copy of the demo game. `Run` builds a fresh form and run control and
// leaves both alive afterwards, so a test can still look at the scenes, the board or the files not
// written. Members are destroyed in reverse order: the control goes before the form, the form
// before the platform it runs on.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied rather than used in place, because tests rewrite the database and the ini file.
        for (const char* file : {"ZAN_RT.ldb", "ZAN_RT.lmt", "Map0001.lmu"}) {
            fs::copy_file(fs::path(ZAN_DEMO_GAME) / file, game / file,
                          fs::copy_options::overwrite_existing);
        }
        // The resources a new game names at start, so that none is said to be missing.
        for (const char* resources : {"System", "Sound", "FaceSet"}) {
            fs::copy(fs::path(ZAN_DEMO_GAME) / resources, game / resources,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        // The title matters: the error test expects it in front of the message.
        std::ofstream(game / "ZAN_RT.ini") << "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=Probe\n";
    }

    // Runs the main window; `setUp` may replace scenes after start-up.
    int Run(std::vector<std::string> args, const std::string& script,
            const std::function<void(TFormLcfGameMain&)>& setUp) {
        args.push_back("--headless");
        const TCommandLine cl = TCommandLine::Parse(args);
        // The old control was built on the old form's draw, so it goes first when a test calls
        // `Run` a second time.
        control.reset();
        form = std::make_unique<TFormLcfGameMain>(platform, cl,
                                                  TGameEnvironment{game.string() + "/", "", {}});
        control =
            std::make_unique<TRunControl>(form->draw(), &platform, cl, TInputScript::Parse(script));
        // The handler already set is kept and called first, unchecked, so this has to come after
        // the control is made and a handler must be in place by then.
        form->draw().onFrameWait = [&, inner = form->draw().onFrameWait](long n) {
            inner(n);
            // Scenes are made at start-up: stand the probes in before the first reset ends.
            if (n == 1) setUp(*form);
        };
        const int status = form->Run();
        // Copied out so that tests can compare plain values once the run is over.
        resets = form->resets();
        frameCount = form->context().state().system.frameCount;
        return status;
    }

    // The game's files, in a folder no other test process shares.
    test::TTempFolder folder{"zan-main"};
    // Initialised from `folder`, which therefore has to be declared before it.
    fs::path game = folder.path();
    THeadlessPlatform platform;
    std::unique_ptr<TFormLcfGameMain> form;
    std::unique_ptr<TRunControl> control;
    int resets = 0;
    std::uint32_t frameCount = 0;
};

// The script holds the decision key from wait 40 and lets go at wait 45. The probe updates
// throughout that time, yet the press may show up in one update only.
TEST_F(MainLoopTest, ScriptedKeyIsSeenPressedOnce) {
    std::vector<long> pressedAt;
    const int status = Run({"--frames", "80"}, "40 decision\n45 -\n", [&](TFormLcfGameMain& f) {
        f.SetScene(scTitle, std::make_unique<TProbeScene>(f.context(), [&] {
                       if (f.context().input().pressedButtons & btDecision)
                           pressedAt.push_back(f.draw().frameWaits());
                   }));
    });
    EXPECT_EQ(status, 0);
    // Held from the 40th wait on; the first poll after it sees the press.
    EXPECT_EQ(pressedAt, std::vector<long>{40});
}

// The title scene hands over to the field scene in its first update. The loop must run the field
// without another frame wait, so both see wait 20, while the frame counter still goes up by one
// between them.
TEST_F(MainLoopTest, SceneChangeRunsTheNewSceneInTheSameFrameTime) {
    long titleWait = -1, fieldWait = -1;
    std::uint32_t titleCount = 0, fieldCount = 0;
    Run({"--frames", "30"}, "", [&](TFormLcfGameMain& f) {
        f.SetScene(scTitle, std::make_unique<TProbeScene>(f.context(), [&] {
                       titleWait = f.draw().frameWaits();
                       titleCount = f.context().state().system.frameCount;
                       f.context().state().system.sceneNumber = scField;
                   }));
        f.SetScene(scField, std::make_unique<TProbeScene>(f.context(), [&] {
                       // The field scene goes on updating until frame 30; only its first update is
                       // of interest.
                       if (fieldWait < 0) {
                           fieldWait = f.draw().frameWaits();
                           fieldCount = f.context().state().system.frameCount;
                       }
                   }));
    });
    EXPECT_EQ(titleWait, 20);  // after the 20 waits of the reset
    EXPECT_EQ(fieldWait, titleWait);
    EXPECT_EQ(fieldCount, titleCount + 1);
}

// The first update puts the counter at 2147483646, so the following ones must read 2147483647, 0
// and 1. The counts are kept signed, as the top is that of a signed 32-bit number.
TEST_F(MainLoopTest, TheFrameCounterStartsAgainAtZeroPastItsTop) {
    std::vector<std::int32_t> counts;
    Run({"--frames", "30"}, "", [&](TFormLcfGameMain& f) {
        f.SetScene(scTitle, std::make_unique<TProbeScene>(f.context(), [&] {
                       TLcfgSystem& system = f.context().state().system;
                       counts.push_back(system.frameCount);
                       if (counts.size() == 1) system.frameCount = INT32_MAX - 1;
                   }));
    });
    // Stops the test here if there were too few updates, since the lines below index up to the
    // fourth.
    ASSERT_GE(counts.size(), 4u);
    EXPECT_EQ(counts[1], INT32_MAX);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[3], 1);
}

// The probe's loop starts at wait 20 and checks nothing itself, so at wait 50 only `WaitFrame` can
// break out of it. The scene stays in place over the reset and starts its loop a second time,
// which the frame limit of 200 then cuts short, again with status 0.
TEST_F(MainLoopTest, F12LeavesNestedFrameLoopsAndResetsTheGame) {
    long nestedStarts = 0;
    const int status = Run({"--frames", "200"}, "50 f12\n55 -\n", [&](TFormLcfGameMain& f) {
        f.SetScene(scTitle, std::make_unique<TProbeScene>(f.context(), [&] {
                       ++nestedStarts;
                       // A transition-like loop of its own, far longer than the run.
                       for (int i = 0; i < 1000; ++i) f.draw().WaitFrame();
                   }));
    });
    EXPECT_EQ(status, 0);
    // One reset at start-up and one for F12.
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(nestedStarts, 2);
    EXPECT_EQ(frameCount, 1u);  // counted again from the reset
}

TEST_F(MainLoopTest, AnErrorEndsWithStatusOneAndTheTitledMessage) {
    ::testing::internal::CaptureStderr();
    // No frame limit is given: the exception is what ends this run.
    const int status = Run({}, "", [&](TFormLcfGameMain& f) {
        f.SetScene(scTitle, std::make_unique<TProbeScene>(
                                f.context(), [] { throw std::runtime_error("Invalid Map"); }));
    });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("Probe: Invalid Map"), std::string::npos) << err;
}

TEST_F(MainLoopTest, ClosingTheWindowEndsSilentlyThroughTheCloseQuery) {
    ::testing::internal::CaptureStderr();
    const int status = Run({}, "", [&](TFormLcfGameMain& f) {
        f.SetScene(scTitle, std::make_unique<TProbeScene>(f.context(), [&] {
                       // Filled with a colour other than black first, so that the black pixel
                       // checked at the end must come from closing.
                       f.draw().board().Clear(0xFFFF);
                       platform.RequestQuit();
                   }));
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The close query leaves the screen black.
    EXPECT_EQ(form->draw().board().Row(0)[0], 0);
}

TEST_F(MainLoopTest, TheTitleReachesTheWindowInUtf8) {
    // Replaces the ini file from `SetUp` before the form reads it. The single byte E9 is an e with
    // an acute accent in the game's code page and becomes the two bytes C3 A9 in UTF-8; the quotes
    // around the title are dropped.
    std::ofstream(game / "ZAN_RT.ini") << "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=\"Caf\xe9\"\n";
    EXPECT_EQ(Run({"--frames", "1"}, "", [](TFormLcfGameMain&) {}), 0);
    EXPECT_EQ(platform.caption(), "Caf\xc3\xa9");
}

TEST_F(MainLoopTest, BattleTestNeedsANumericTroop) {
    ::testing::internal::CaptureStderr();
    // The fourth argument is the troop number; a word in its place ends the run with status 1.
    const int status = Run({"BattleTest", "a", "b", "twelve"}, "", [](TFormLcfGameMain&) {});
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Invalid Monsters Group"),
              std::string::npos);
    EXPECT_EQ(status, 1);
    // A battle test whose battle ends closes the program.
    EXPECT_EQ(Run({"BattleTest", "a", "b", "12"}, "",
                  [](TFormLcfGameMain& f) {
                      // Leaving the battle scene for another one stands for the end of the battle.
                      // There is no frame limit, so the run has to end by itself.
                      f.SetScene(scBattle, std::make_unique<TProbeScene>(f.context(), [&f] {
                                     f.context().state().system.sceneNumber = scGameOver;
                                 }));
                  }),
              0);
}

// No probe is put in here, so the real battle scene receives the request. The troop is given as
// "+12" to show that a leading sign is accepted and read as 12.
TEST_F(MainLoopTest, ABattleTestHandsItsTroopAndBackdropToTheBattleScene) {
    TLcfDataBase db;
    db.LoadFromFile((game / "ZAN_RT.ldb").string());
    db.system.battleTestBackground = "Dunes";
    db.SaveToFile((game / "ZAN_RT.ldb").string());
    // The battle begins with its backdrop, which this game lacks: the run ends with the error.
    EXPECT_EQ(Run({"BattleTest", "a", "b", "+12", "--frames", "40"}, "", [](TFormLcfGameMain&) {}),
              1);
    // The form outlives the failed run, so the request can still be read from its scene.
    const auto* battle = dynamic_cast<const TLcfBattleScene*>(form->context().scene(scBattle));
    ASSERT_NE(battle, nullptr);
    const TLcfgBattleRequest& request = battle->request();
    EXPECT_EQ(request.troopId, 12);
    EXPECT_EQ(request.backdrop, "Dunes");
    EXPECT_TRUE(request.canEscape);
    EXPECT_FALSE(request.defeatContinues);
    EXPECT_FALSE(request.firstStrike);
    // The run failed before the battle had any outcome.
    EXPECT_FALSE(request.result.IsSet());
    EXPECT_EQ(form->context().state().system.sceneNumber, scBattle);
}

TEST_F(MainLoopTest, AFileDueAfterTheRunEndedIsReported) {
    // The number before the colon is the frame at which the screenshot is due, here 500.
    const fs::path shot = game / "late.png";
    // A battle test ends with its battle, long before the screenshot is due.
    EXPECT_EQ(Run({"BattleTest", "a", "b", "1", "--screenshot", "500:" + shot.string()}, "",
                  [](TFormLcfGameMain& f) {
                      f.SetScene(scBattle, std::make_unique<TProbeScene>(f.context(), [&f] {
                                     f.context().state().system.sceneNumber = scGameOver;
                                 }));
                  }),
              0);
    // The control is asked after the run, when it can tell which files were still due.
    const std::vector<std::string> unwritten = control->Unwritten();
    ASSERT_EQ(unwritten.size(), 1u);
    EXPECT_NE(unwritten[0].find("Cannot write file " + shot.string()), std::string::npos);
    EXPECT_NE(unwritten[0].find("before frame 500"), std::string::npos) << unwritten[0];
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
}  // namespace zan

namespace zan {
namespace {

TEST(SaveFolder, ReadOnlyGamesSaveUnderTheUsersDataFolder) {
    const test::TTempFolder folder("zan-save-folder");
    const fs::path& root = folder.path();
    fs::create_directories(root / "My Game");
    // The variable holds for the whole process, so it is removed again at the end of the test.
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    THeadlessPlatform platform;
    TFormLcfGameMain form(platform, TCommandLine::Parse({"--headless"}),
                          {(root / "My Game").string() + "/", "", {}});
    // Called directly because this test does not run the main loop.
    form.FormCreate();
    EXPECT_EQ(form.gameFolderName, "My Game");
    // The slot number is padded to two digits: slot 3 gives Save03.lsd.
    EXPECT_EQ(form.SaveFilePath(3), (root / "My Game" / "Save03.lsd").string());
    // Set by hand: the folder itself stays writable, so the flag alone moves the saves to the data
    // folder.
    form.programReadOnly = true;
    EXPECT_EQ(form.SaveFilePath(15),
              (root / "data" / "zanplay" / "My Game" / "Save15.lsd").string());
    // The test made only the game's own folder, so asking for the path must have created this one.
    EXPECT_TRUE(fs::is_directory(root / "data" / "zanplay" / "My Game"));
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace zan
