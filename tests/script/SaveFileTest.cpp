// Save files: a saved game reads back as it was; broken files are refused without touching the
// running game; a write that cannot finish leaves the old save; the header alone for the screens.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TTestGame.h"
#include "data/StreamUtils.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfgSaveHeader.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

// A copy of the demo game in a folder of the running test's own, so saves do not meet.
fs::path FreshGame() {
    const fs::path folder =
        fs::path(ZAN_TEST_WORK) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"ZAN_RT.ldb", "ZAN_RT.lmt", "Map0001.lmu", "ZAN_RT.ini"}) {
        fs::copy_file(fs::path(ZAN_DEMO_GAME) / name, folder / name);
    }
    return folder;
}

std::unique_ptr<TTestGame> Game(const fs::path& folder) {
    TTestGameOptions options;
    options.gameFolder = folder.string();
    return std::make_unique<TTestGame>(options);
}

// Some play: a switch, a variable, money, a position.
void Play(TLcfgSaveData& state) {
    state.system.SetSwitch(3, 1);
    state.system.SetVariable(2, -40);
    state.partyInfo.addGold(250);
    state.party.SetPosition(1, 4, 6);
}

TEST(SaveFile, ASavedGameReadsBackAsItWas) {
    const fs::path folder = FreshGame();
    auto test = Game(folder);
    TLcfgSaveData& state = test->game().state();
    Play(state);
    state.Save(1);
    const std::string saved = state.SaveToBytes();
    ASSERT_TRUE(fs::exists(folder / "Save01.lsd"));

    auto other = Game(folder);
    ASSERT_TRUE(other->game().state().Load(1));
    EXPECT_EQ(other->game().state().SaveToBytes(), saved);
    EXPECT_EQ(other->game().state().partyInfo.gold, 250);
    EXPECT_EQ(other->game().state().header.leaderLevel, 1);
    EXPECT_GT(other->game().state().header.saveTime, 40000.0);  // a date after 2009
    EXPECT_FALSE(other->game().state().Load(2));                // no such slot
}

// The hero looks like the saved party's leader, whatever party the game had before the load:
// the map is read before the actors and the members are.
TEST(SaveFile, TheLoadedHeroLooksLikeTheSavedLeader) {
    const fs::path folder = FreshGame();
    auto test = Game(folder);
    TLcfgSaveData& state = test->game().state();
    Play(state);
    state.partyInfo.members = {2};
    state.actors.actorById(2).setCharset("Costume", 6, true);
    state.party.RefreshHeroGraphic();
    state.Save(1);

    auto other = Game(folder);  // a new game: Arlo leads with his own sprite
    TLcfgSaveData& loaded = other->game().state();
    ASSERT_TRUE(loaded.Load(1));
    EXPECT_EQ(loaded.party.spriteName, "Costume");
    EXPECT_EQ(loaded.party.spriteIndex, 6);
    EXPECT_EQ(loaded.party.transparency, 3);
    // And a save of the loaded game is the save it was loaded from.
    EXPECT_TRUE(loaded.SaveToBytes() == state.SaveToBytes());
}

TEST(SaveFile, BrokenFilesAreRefusedAndTheGameStaysAsItWas) {
    const fs::path folder = FreshGame();
    auto test = Game(folder);
    TLcfgSaveData& state = test->game().state();
    Play(state);
    const std::string whole = state.SaveToBytes();
    state.partyInfo.addGold(1);  // the running game now differs from the file
    const std::string running = state.SaveToBytes();

    // Every cut at a chunk boundary and inside each chunk's length, then some garbage.
    std::vector<std::string> broken;
    std::size_t headerEnd = 0;  // a cut after the header still shows it on the save screens
    TReadStream in(whole);
    CheckSignature(in, "LcfSaveData");
    while (!in.AtEnd()) {
        broken.push_back(whole.substr(0, in.Position() + 1));
        const uint32_t id = ReadVarInt(in);
        const uint32_t length = ReadVarInt(in);
        broken.push_back(whole.substr(0, in.Position() + length / 2));
        in.Skip(length);
        if (id == 100) headerEnd = in.Position();
    }
    broken.push_back("");
    broken.push_back("LcfSaveData");
    broken.push_back(std::string("\x0bLcfSaveDatX", 12));
    broken.push_back(std::string("\x0bLcfSaveData\x64\xff\xff\xff\xff\x0f", 18));
    for (const std::string& bytes : broken) {
        std::ofstream(folder / "Save05.lsd", std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_THROW(state.Load(5), std::exception) << bytes.size() << " bytes";
        EXPECT_EQ(state.SaveToBytes(), running) << bytes.size() << " bytes";
        const bool wholeHeader =
            bytes.size() >= headerEnd && bytes.starts_with(whole.substr(0, headerEnd));
        EXPECT_EQ(state.LoadHeader(5), wholeHeader) << bytes.size() << " bytes";
    }
}

// The vehicle records say which vehicle they are, but a file must not turn the ship into
// another kind, nor leave that behind for the next game.
TEST(SaveFile, TheSlotDecidesWhichVehicleItHolds) {
    auto test = Game(FreshGame());
    TLcfgSaveData& state = test->game().state();
    state.ship.vehicleKind = 3;
    state.boat.vehicleKind = 0;
    const std::string forged = state.SaveToBytes();
    state.ResetAll();
    state.LoadFromBytes(forged);
    EXPECT_EQ(state.boat.vehicleKind, 1);
    EXPECT_EQ(state.ship.vehicleKind, 2);
    state.ResetAll();
    EXPECT_EQ(state.ship.vehicleKind, 2);
}

TEST(SaveFile, AWriteThatCannotFinishLeavesTheOldSave) {
    const fs::path folder = FreshGame();
    auto test = Game(folder);
    TLcfgSaveData& state = test->game().state();
    state.Save(2);
    const std::string old = ReadWholeFile((folder / "Save02.lsd").string());
    // The temporary file's place is taken, so the new save cannot be written.
    fs::create_directories(
        folder / ("Save02.lsd.unfinished-write-of-process-" + std::to_string(getpid())) / "taken");
    Play(state);
    state.header.leaderName = "Before";
    try {
        state.Save(2);
        FAIL() << "the save was reported as written";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + (folder / "Save02.lsd").string());
    }
    EXPECT_EQ(ReadWholeFile((folder / "Save02.lsd").string()), old);
    EXPECT_EQ(state.header.leaderName, "Before");  // the header of a save that failed is not kept
}

// Saved frame counts and an interpreter's place come back where the game's own arithmetic can
// go on from them: counts not below 0, characters' counts far below their type's top, the
// program counter on a line of its frame or at its end.
TEST(SaveFile, SavedCountsAndPlacesComeBackInRange) {
    auto test = Game(FreshGame());
    TLcfgSaveData& state = test->game().state();
    TLcfEventScriptList commands;
    commands.lines.resize(3);
    for (TLcfEventScriptLine& line : commands.lines) line.code = 10;
    struct TCase {
        int32_t saved, frameCount, characterCount, programCounter;
    } cases[] = {
        {-7, 0, 0, 0},
        {INT32_MAX, INT32_MAX, 1 << 30, 3},
        {1000, 1000, 1000, 3},
        {2, 2, 2, 2},
    };
    for (const TCase& c : cases) {
        state.ResetAll();
        state.system.frameCount = c.saved;
        state.party.stopCount = c.saved;
        state.party.animationCount = c.saved;
        state.scripter.Start(0, commands);
        state.scripter.Top().programCounter = c.saved;
        state.LoadFromBytes(state.SaveToBytes());
        EXPECT_EQ(state.system.frameCount, c.frameCount) << c.saved;
        EXPECT_EQ(state.party.stopCount, c.characterCount) << c.saved;
        EXPECT_EQ(state.party.animationCount, c.characterCount) << c.saved;
        ASSERT_TRUE(state.scripter.IsRunning());
        EXPECT_EQ(state.scripter.Top().programCounter, c.programCounter) << c.saved;
    }
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(SaveFile, ReadingTheSlotsRemovesWhatKilledSavesLeft) {
    const fs::path folder = FreshGame();
    auto test = Game(folder);
    const std::string tag = ".unfinished-write-of-process-";
    const std::string ended = std::to_string(EndedProcess());
    struct TCase {
        std::string name;
        bool stays;
    } cases[] = {
        {"Save03.lsd" + tag + ended, false},
        {"Save03.lsd" + tag + std::to_string(getpid()), false},  // an earlier process of our id
        {"Save15.lsd" + tag + ended, false},
        {"Save03.lsd" + tag + std::to_string(getppid()), true},  // still running: may be writing
        {"Save03.lsd.tmp" + ended, true},                        // not of our naming
        {"Save03.lsd" + tag + ended + "x", true},
        {"Save03.lsd" + tag, true},
        {"Notes.txt" + tag + ended, true},
    };
    for (const TCase& c : cases) std::ofstream(folder / c.name) << "x";
    for (int slot = 1; slot <= 15; ++slot) test->game().state().LoadHeader(slot);
    for (const TCase& c : cases) EXPECT_EQ(fs::exists(folder / c.name), c.stays) << c.name;
}

TEST(SaveFile, TheHeaderAloneLeavesTheGameAlone) {
    const fs::path folder = FreshGame();
    auto test = Game(folder);
    TLcfgSaveData& state = test->game().state();
    Play(state);
    state.Save(3);
    state.partyInfo.addGold(7);
    state.header.Reset();
    const std::string running = state.SaveToBytes();
    ASSERT_TRUE(state.LoadHeader(3));
    EXPECT_FALSE(state.header.leaderName.empty());
    // Only the header changed.
    TLcfgSaveHeader header;
    header.Assign(state.header);
    state.header.Reset();
    EXPECT_EQ(state.SaveToBytes(), running);
    EXPECT_EQ(header.FaceName(1), "");  // a party of one has one face
    EXPECT_EQ(header.FaceName(7), "");
    std::ofstream(folder / "Save04.lsd", std::ios::binary);  // empty
    EXPECT_FALSE(state.LoadHeader(4));
    EXPECT_FALSE(state.LoadHeader(9));  // missing
}

}  // namespace
}  // namespace zan
