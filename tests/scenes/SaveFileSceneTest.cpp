// The save and load scene on a fixture game: where the cursor starts, scrolling, and what
// decision and cancel do in each mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../field/FixtureGame.h"
#include "TAudioLog.h"
#include "TTempFolder.h"
#include "TTestGame.h"
#include "data/TLcfMusic.h"
#include "field/TLcfgParty.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfSaveFileScene.h"
#include "scenes/TLcfSaveFileWindow.h"
#include "state/TLcfgSaveHeader.h"
#include "state/TLcfgSystem.h"
#include "ui/TLcfWindow.h"

namespace zan {
namespace {

// Plays the save and load scene frame by frame on a small game written to a temporary folder, with
// real save files in its 15 slots. A test prepares the slots and the state, sets the scene's mode,
// and calls Frame() once with no key, which opens the scene and places the cursor; later frames
// carry the keys. Results are read from the scene's fields, the current scene number, the files
// and the list of calls kept by the audio log. Scene, state and files outlive one pass of a test's
// case loop, so each loop sets again what its cases depend on.
class SaveFileSceneTest : public testing::Test {
protected:
    // One game folder per test process, removed when the process ends.
    static std::string Folder() {
        // Both statics are made on the first call and shared by every test of the process, so a
        // save left by one test would still lie there for the next. The constructor deletes the
        // slots for that reason.
        static const test::TTempFolder temp("zan-save-scene");
        static const std::string folder = WriteFixtureGame(temp.path().string());
        return folder;
    }

    SaveFileSceneTest() : game({.gameFolder = Folder(), .seed = 0, .codePage = 1252}) {
        // Removing a file that does not exist is no error, so empty slots need no check.
        for (int slot = 1; slot <= 15; ++slot) std::filesystem::remove(state().SavePath(slot));
        TGameContext& g = game.game();
        g.input().Start();
        g.SetScene(scField, &field);
        g.SetScene(scSaveFile, &scene);
        TLcfgSystem& system = state().system;
        const char* names[] = {"cursor", "decision", "cancel", "buzzer"};
        // The index becomes the sound kind, so the order of the names must follow the enumerators
        // 0 to 3. Sounds() later looks for these names in the log.
        for (int i = 0; i < 4; ++i) {
            TLcfSound sound;
            sound.fileName = names[i];
            system.SetSystemSound(static_cast<TSystemSoundKind>(i), sound);
        }
        system.SetAudio(&audio);
        system.sceneNumber = scSaveFile;
    }

    TLcfgSaveData& state() { return game.game().state(); }

    // A save in `slot` carrying `time` in its header.
    void WriteSave(int slot, double time) {
        // This overwrites the header of the running game and leaves it so; the rest of the save is
        // the running state as it stands.
        state().header.Reset();
        state().header.saveTime = time;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a scene reads it.
        std::ofstream(state().SavePath(slot), std::ios::binary) << state().SaveToBytes();
    }

    void Frame(std::uint16_t pressed = 0) {
        TGameContext& g = game.game();
        const std::uint8_t number = g.state().system.sceneNumber;
        g.input().Poll();
        // The keys are added after Poll, so that they are there when Update looks at them.
        g.input().pressedButtons |= pressed;
        g.input().repeatButtons |= pressed;
        g.scene(number)->Update();
        // An update that changes the scene ends the frame here, without drawing or waiting. The
        // tests can thus leave for the title or the menu, for which this fixture sets no scene.
        if (g.state().system.sceneNumber != number) return;
        g.scene(number)->Draw();
        g.draw().WaitFrame();
    }

    static std::vector<std::uint8_t> Pixels(const TVeloraSheet& sheet) {
        // One block is copied from row 0 on, which needs the rows to lie one after another without
        // gaps.
        const std::uint8_t* first = sheet.Row(0);
        return {first, first + static_cast<std::size_t>(sheet.width()) * sheet.height()};
    }

    int Sounds(const std::string& name) const {
        // Only a whole entry counts: the same sound logged with other figures than 100 100 50
        // would not be found.
        return static_cast<int>(
            std::count(audio.calls.begin(), audio.calls.end(), "sound " + name + " 100 100 50"));
    }

    // Declared before the scenes, because members are built in order of declaration and both
    // scenes take the game in their initialisers.
    TTestGame game;
    TAudioLog audio;
    TLcfFieldScene field{game.game()};
    TLcfSaveFileScene scene{game.game()};
};

// A save's header names its party's faces by a cell of 0 to 15; a damaged one naming any other
// cell shows no face instead of reading far outside the face set.
TEST_F(SaveFileSceneTest, AFaceCellOutsideTheSetShowsNoFace) {
    // The two extremes, and the nearest cells on either side of the range.
    for (const int32_t cell : {INT32_MAX, INT32_MIN, 16, -1}) {
        state().header.Reset();
        state().header.saveTime = 1;
        state().header.SetFace(0, "Hero", cell);
        std::ofstream(state().SavePath(1), std::ios::binary) << state().SaveToBytes();
        TLcfSaveFileWindow window(game.game());
        window.Build(1, false);
        const std::vector<std::uint8_t> pixels = Pixels(window.faces[0]);
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) {
            return p == 0;
        })) << cell;
    }
}

TEST_F(SaveFileSceneTest, CursorStartsOnNewestSaveOrLastSaveSlot) {
    struct TCase {
        bool saveMode;
        int lastSaveSlot;
        std::vector<std::pair<int, double>> saves;
        int cursor, topSlot;
    } cases[] = {
        {false, 1, {{3, 40000.5}, {7, 40001.0}}, 7, 5},
        {false, 1, {{3, 40000.5}, {9, 40000.5}}, 3, 1},  // the first of equal times
        {false, 5, {}, 1, 1},
        {true, 1, {{7, 40001.0}}, 1, 1},
        {true, 15, {}, 15, 13},
    };
    // In every row the top slot is the cursor less 2, but at least 1: 7 gives 5, 15 gives 13, and
    // 3 and 1 give 1.
    for (const TCase& c : cases) {
        for (int slot = 1; slot <= 15; ++slot) std::filesystem::remove(state().SavePath(slot));
        for (auto [slot, time] : c.saves) WriteSave(slot, time);
        scene.Reset();
        // Set after Reset, which puts the scene back into load mode.
        scene.saveMode = c.saveMode;
        state().system.lastSaveSlot = c.lastSaveSlot;
        Frame();
        EXPECT_EQ(scene.cursor, c.cursor) << c.saveMode << " " << c.lastSaveSlot;
        EXPECT_EQ(scene.topSlot, c.topSlot);
        EXPECT_TRUE(scene.slotWindows[static_cast<std::size_t>(c.cursor - 1)]->cursorActive);
    }
}

TEST_F(SaveFileSceneTest, ScrollsOnlyPastTheThirdVisibleSlotAndIgnoresKeysWhileSliding) {
    scene.saveMode = true;
    Frame();
    Frame(btDown);
    Frame(btDown);
    EXPECT_EQ(scene.cursor, 3);
    EXPECT_EQ(scene.topSlot, 1);
    Frame(btDown);
    EXPECT_EQ(scene.cursor, 4);
    EXPECT_EQ(scene.topSlot, 2);
    // The slide starts at -64 and moves 8 a frame: after seven frames it stands at -64 + 56 = -8,
    // and the eighth brings it to 0.
    EXPECT_EQ(scene.scrollOffset, -64);
    // Seven frames of the slide: keys do nothing.
    for (int i = 0; i < 7; ++i) Frame(btDown);
    EXPECT_EQ(scene.cursor, 4);
    EXPECT_EQ(scene.scrollOffset, -8);
    Frame();
    EXPECT_EQ(scene.scrollOffset, 0);
    // Slots 2 to 4 are visible now, so going up to 3 moves the cursor without a scroll.
    Frame(btUp);
    EXPECT_EQ(scene.cursor, 3);
    EXPECT_EQ(scene.topSlot, 2);
    EXPECT_EQ(scene.scrollOffset, 0);
    // Three steps down and one up; the seven presses during the slide made no sound.
    EXPECT_EQ(Sounds("cursor"), 4);
    EXPECT_FALSE(scene.slotWindows[3]->cursorVisible);
    EXPECT_TRUE(scene.slotWindows[2]->cursorActive);
}

TEST_F(SaveFileSceneTest, EmptySlotInLoadModeOnlySoundsTheBuzzer) {
    // The only save puts the cursor on slot 2, so one step up reaches an empty slot.
    WriteSave(2, 40000.0);
    Frame();
    Frame(btUp);
    EXPECT_EQ(scene.cursor, 1);
    Frame(btDecision);
    EXPECT_EQ(Sounds("buzzer"), 1);
    EXPECT_EQ(Sounds("decision"), 0);
    EXPECT_EQ(state().system.sceneNumber, scSaveFile);
    EXPECT_TRUE(scene.opened);
}

TEST_F(SaveFileSceneTest, CancelLeavesForTitleMenuOrField) {
    struct TCase {
        bool saveMode, fromMenu;
        int scene;
    } cases[] = {{false, false, scTitle}, {true, true, scMenu}, {true, false, scField}};
    for (const TCase& c : cases) {
        scene.Reset();
        scene.saveMode = c.saveMode;
        scene.fromMenu = c.fromMenu;
        // The cancel of the case before has left the scene, so it must be made current again.
        state().system.sceneNumber = scSaveFile;
        Frame();
        Frame(btCancel);
        EXPECT_EQ(state().system.sceneNumber, c.scene) << c.saveMode << c.fromMenu;
        EXPECT_FALSE(scene.opened);
    }
    // The log is not cleared between the cases, so this is one cancel sound for each of the three.
    EXPECT_EQ(Sounds("cancel"), 3);
}

TEST_F(SaveFileSceneTest, SavingWritesTheSlotAndLoadingContinuesOnTheField) {
    state().system.SetVariable(3, 77);
    state().system.currentMusic.fileName = "Town";
    // A fade-in other than 0, so that the "fadein 0" expected at the end cannot come from the
    // saved value.
    state().system.currentMusic.fadeIn = 1500;
    scene.saveMode = true;
    scene.fromMenu = true;
    Frame();
    Frame(btDown);
    Frame(btDecision);
    EXPECT_EQ(state().system.sceneNumber, scMenu);
    EXPECT_EQ(state().system.lastSaveSlot, 2);
    EXPECT_EQ(state().system.gameSaveCount, 1);
    ASSERT_TRUE(std::filesystem::exists(state().SavePath(2)));

    // The running game is made to differ from the save, so that 77 and "Town" can only come back
    // through loading.
    state().system.SetVariable(3, 0);
    state().system.currentMusic.fileName = "Other";
    scene.Reset();
    state().system.sceneNumber = scSaveFile;
    audio.calls.clear();
    Frame();
    EXPECT_EQ(scene.cursor, 2);
    Frame(btDecision);
    EXPECT_EQ(state().system.sceneNumber, scField);
    EXPECT_EQ(state().system.Variable(3), 77);
    EXPECT_EQ(state().system.lastSaveSlot, 2);
    EXPECT_EQ(game.game().board().brightness(), 100);
    // The saved music again at once: forced, without its fade-in.
    const auto play = std::find_if(audio.calls.begin(), audio.calls.end(),
                                   [](auto& call) { return call.rfind("play ", 0) == 0; });
    // Stops the test here if nothing was played, since the lines below dereference the iterator
    // and the entry after it.
    ASSERT_NE(play, audio.calls.end());
    EXPECT_NE(play->find("Town"), std::string::npos);
    EXPECT_EQ(*(play + 1), "fadein 0");
}

TEST_F(SaveFileSceneTest, ASaveThatCannotBeWrittenIsSaidAndTheGameGoesOn) {
    namespace fs = std::filesystem;
    const std::string path = state().SavePath(2);
    struct TCase {
        const char* why;
        fs::path taken;  // a folder where the save must write a file
    } cases[] = {
        {"the save's own name", path},
        {"the name it is written under first",
         path + ".unfinished-write-of-process-" + std::to_string(getpid())},
    };
    for (const TCase& c : cases) {
        // The inner folder keeps the outer one from being empty, so a plain remove cannot clear it
        // out of the way.
        fs::create_directories(c.taken / "taken");
        scene.Reset();
        scene.saveMode = true;
        scene.fromMenu = true;
        state().system.sceneNumber = scSaveFile;
        // The cursor starts on slot 1, and one step down brings it to slot 2, whose file is
        // blocked.
        state().system.lastSaveSlot = 1;
        state().system.gameSaveCount = 4;
        audio.calls.clear();
        Frame();
        Frame(btDown);
        testing::internal::CaptureStderr();
        Frame(btDecision);
        const std::string said = testing::internal::GetCapturedStderr();
        // Both cases expect the slot's own path in the message, even where the name written first
        // is the blocked one.
        const std::string error = "Cannot create file " + path;
        EXPECT_NE(said.find(error), std::string::npos) << c.why << ": " << said;
        EXPECT_EQ(Sounds("buzzer"), 1) << c.why;
        EXPECT_EQ(Sounds("decision"), 0) << c.why;
        // Still on the save screen, nothing of the game changed.
        EXPECT_EQ(state().system.sceneNumber, scSaveFile) << c.why;
        EXPECT_TRUE(scene.opened);
        EXPECT_EQ(state().system.lastSaveSlot, 1);
        EXPECT_EQ(state().system.gameSaveCount, 4);
        // The help line says it.
        TLcfWindow expected(game.game());
        expected.Setup(0, 0, false, 32, 320);
        expected.DrawText(8, 8, true, 0, error);
        EXPECT_EQ(Pixels(scene.helpWindow.windowSheet), Pixels(expected.windowSheet)) << c.why;
        // And the game goes on: another slot takes the save.
        Frame(btDown);
        for (int i = 0; i < 8; ++i) Frame();
        Frame(btDecision);
        EXPECT_EQ(state().system.sceneNumber, scMenu) << c.why;
        EXPECT_TRUE(fs::is_regular_file(state().SavePath(3)));
        EXPECT_EQ(state().system.lastSaveSlot, 3);
        EXPECT_EQ(state().system.gameSaveCount, 5);
        // Slot 2 must be free again, or the second case would fail for the first one's reason.
        fs::remove_all(c.taken);
        fs::remove(state().SavePath(3));
    }
}

TEST_F(SaveFileSceneTest, ASaveThatCannotBeReadIsSaidAndTheLoadScreenStays) {
    // A good save to damage; the running game differs from it.
    state().system.SetVariable(3, 11);
    state().header.Reset();
    state().header.saveTime = 40000.0;
    const std::string good = state().SaveToBytes();
    std::string unknownMap;
    {
        const int32_t map = state().party.mapId;
        state().party.mapId = 99;  // the fixture has no map 99
        unknownMap = state().SaveToBytes();
        // Put back at once, so that only the saved bytes name the missing map and the running game
        // keeps its own.
        state().party.mapId = map;
    }
    struct TCase {
        const char* why;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 3), "Stream read error"},
        // A chunk 120 that claims 100 bytes where there are none.
        {"a chunk longer than the file", good + std::string("\x78\x64", 2), "Stream read error"},
        {"a map that is gone", unknownMap, "Cannot open file "},
    };
    // The saves hold 11, so a load that stopped halfway and left its values behind would show.
    state().system.SetVariable(3, 55);
    state().system.currentMusic.fileName = "Town";
    state().header.Reset();  // the slots' headers pass through it
    // The whole state as bytes, compared after each failed load to find a change in any saved
    // field, not just in the variable.
    const std::string running = state().SaveToBytes();
    for (const TCase& c : cases) {
        std::ofstream(state().SavePath(4), std::ios::binary) << c.bytes;
        scene.Reset();
        state().system.sceneNumber = scSaveFile;
        audio.calls.clear();
        Frame();
        // The damaged file still counts as the newest save. Were the cursor elsewhere, the
        // decision below would try another slot, so the test stops here.
        ASSERT_EQ(scene.cursor, 4) << c.why;
        testing::internal::CaptureStderr();
        Frame(btDecision);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(state().SavePath(4) + " cannot be loaded: " + c.said),
                  std::string::npos)
            << c.why << ": " << said;
        EXPECT_EQ(Sounds("buzzer"), 1) << c.why;
        EXPECT_EQ(state().system.sceneNumber, scSaveFile) << c.why;
        EXPECT_EQ(state().system.Variable(3), 55) << c.why;
        EXPECT_EQ(state().SaveToBytes(), running) << c.why;
        // The game's music again, after the buzzer.
        const auto buzzer =
            std::find(audio.calls.begin(), audio.calls.end(), "sound buzzer 100 100 50");
        // The search starts at the buzzer, so music played earlier does not count; with no buzzer
        // in the log the range is empty and the check fails.
        EXPECT_NE(std::find(buzzer, audio.calls.end(), "play Town"), audio.calls.end()) << c.why;
        // The next frame shows the load screen again, and a cancel leaves for the title.
        Frame();
        EXPECT_TRUE(scene.opened) << c.why;
        EXPECT_EQ(scene.cursor, 4);
        Frame(btCancel);
        EXPECT_EQ(state().system.sceneNumber, scTitle);
    }
}

}  // namespace
}  // namespace zan
