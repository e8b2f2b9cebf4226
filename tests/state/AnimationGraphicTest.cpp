// The battle animation player: the flash tables and their fade, the length of the timings, the
// cells cut from the 5-column grid and placed, zoomed and tinted, the picture kept between loads,
// and the sounds of a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "TAudioLog.h"
#include "TBlockPicture.h"
#include "TTempFolder.h"
#include "TTestGame.h"
#include "data/StreamUtils.h"
#include "data/TLcfAnimation.h"
#include "data/TLcfDataBase.h"
#include "graphics/TVeloraBoard.h"
#include "state/TLcfAnimationGraphic.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// A one-entry animation is written into the test game's database, loaded into the player, and then
// read back as flash tables, board pixels or logged sound calls. The fixture makes the picture and
// sound files on disk, and Animation rewrites entry 1 for the case at hand, so a test must load it
// again after a change of timings. Timings count frames from 1, while the player's methods take
// them from 0. The last two tests go through TLcfgScreen instead, which places the animation on
// the map.
struct TTiming {
    int32_t frame;
    uint8_t scope;
    int32_t strength;
    int32_t red = 31;
};

class AnimationGraphicTest : public testing::Test {
protected:
    // The members below are built before this body runs, so the game exists first and the files
    // and database entries are put in place afterwards.
    AnimationGraphicTest() {
        std::filesystem::create_directories(folder / "Battle");
        std::filesystem::create_directories(folder / "Sound");
        // Ten 96 x 96 cells, cell p in colour p + 1.
        test::WriteBlockPicture((folder / "Battle" / "Grid.bmp").string(),
                                test::BlockPicture(5, 2, 96, 96, 1));
        // The files need only exist under these names: the sound test hands the calls to a log,
        // which records the path.
        for (const char* name : {"Hit.wav", "Late.wav"})
            WriteWholeFile((folder / "Sound" / name).string(), "RIFF");
        // Entry 1 is the one Animation fills; entry 2 is left for the picture that cannot be
        // found.
        game.database().battleAnimations.ResetEntries(2);
    }

    // Returns the database entry itself, not a copy, so a test can go on to add cells or sounds to
    // it. Each call resizes the same entry 1, and a reference from an earlier call sees the new
    // contents.
    TLcfAnimationItem& Animation(int32_t frames, const std::vector<TTiming>& timings = {}) {
        TLcfAnimationItem& a = game.database().battleAnimations.ById(1);
        a.fileName = "Grid";
        a.frames.ResetEntries(frames);
        a.timings.ResetEntries(static_cast<int32_t>(timings.size()));
        for (size_t i = 0; i < timings.size(); ++i) {
            TLcfAnimationTimingItem& t = *a.timings.ItemAt(static_cast<int32_t>(i));
            t.frame = timings[i].frame;
            t.flashScope = timings[i].scope;
            t.flashStrength = timings[i].strength;
            t.flashRed = timings[i].red;
        }
        return a;
    }

    // The order of these members matters: the game takes the path of the folder, and the player
    // takes the game. They are destroyed in reverse, so the folder outlives its users.
    test::TTempFolder folder{"zan-animation"};
    TTestGame test{{.runtimePackageFolder = folder.path().string()}};
    TGameContext& game = test.game();
    TLcfAnimationGraphic player{game};
};

// Reads one flash table from frame 0. The count may run past the end of the table, where the
// strength is 0.
std::vector<int32_t> Strengths(const TLcfAnimationGraphic& player, bool target, int32_t count) {
    std::vector<int32_t> out;
    for (int32_t n = 0; n < count; ++n)
        out.push_back(target ? player.targetFlash(n).strength : player.screenFlash(n).strength);
    return out;
}

TEST_F(AnimationGraphicTest, AFlashStartsAtSevenSixthsAndFadesOverSixFrames) {
    // The strength at step k of 0 to 5 is 31 * (7 - k) / 6, rounded down and held to 31: 36
    // becomes 31, then 31, 25, 20, 15, 10.
    player.load(Animation(10, {{1, 1, 31}}), false);
    EXPECT_EQ(Strengths(player, true, 8), (std::vector<int32_t>{31, 31, 25, 20, 15, 10, 0, 0}));
    EXPECT_EQ(Strengths(player, false, 8), std::vector<int32_t>(8, 0));

    // Screen flashes: a later timing overwrites the shared frames; the tables run 10 frames past
    // the last, and a flash near the end is cut there.
    player.load(Animation(4, {{2, 2, 12, 5}, {3, 2, 6, 9}, {13, 2, 30}}), false);
    // The timing of frame 2 gives 12 * 7 / 6 = 14 at index 1, and the one of frame 3 takes over
    // from index 2 with 7, 6, 5, 4, 3, 2. With 4 + 10 = 14 entries, the flash from index 12 keeps
    // two steps, 35 held to 31 and then 30.
    EXPECT_EQ(Strengths(player, false, 15),
              (std::vector<int32_t>{0, 14, 7, 6, 5, 4, 3, 2, 0, 0, 0, 0, 31, 30, 0}));
    EXPECT_EQ(player.screenFlash(1).red, 5);
    EXPECT_EQ(player.screenFlash(2).red, 9);
    EXPECT_EQ(Strengths(player, true, 15), std::vector<int32_t>(15, 0));

    // With the second argument true both tables stay empty, whatever the timings ask for.
    player.load(Animation(10, {{1, 1, 31}, {1, 2, 31}}), true);
    EXPECT_EQ(Strengths(player, true, 6), std::vector<int32_t>(6, 0));
    EXPECT_EQ(Strengths(player, false, 6), std::vector<int32_t>(6, 0));
}

TEST_F(AnimationGraphicTest, TimingLengthIsTheLastTimingsFrameAtMostTwenty) {
    const struct {
        std::vector<TTiming> timings;
        int32_t length;
    } cases[] = {
        {{}, 0},
        {{{7, 0, 0}}, 7},
        {{{12, 0, 0}, {3, 0, 0}}, 3},  // the last in the list, not the latest frame
        {{{25, 0, 0}}, 20},
    };
    for (const auto& c : cases) {
        player.load(Animation(30, c.timings), false);
        EXPECT_EQ(player.timingLength(), c.length) << c.timings.size();
    }
}

TEST_F(AnimationGraphicTest, CellsComeFromTheGridAndStandAroundTheirCentre) {
    // The covered square is 96 * zoom / 100 wide around the drawing point plus the offset. For the
    // second case the centre is (110, 115) and the half width 24, so x runs from 86 to 134 and y
    // from 91 to 139.
    const struct {
        int32_t pattern, offsetX, offsetY, zoom, transparency;
        TRect covered;  // on the board, drawn around (100, 120)
    } cases[] = {
        {7, 0, 0, 100, 0, {52, 72, 148, 168}},  // pattern 7 is the square at (192, 96)
        {0, 10, -5, 50, 0, {86, 91, 134, 139}},
        {4, -40, 0, 100, 0, {12, 72, 108, 168}},
        {3, 0, 0, 100, 100, {}},  // wholly transparent
    };
    TVeloraBoard board(320, 240);
    for (const auto& c : cases) {
        TLcfAnimationItem& a = Animation(2);
        a.frames.ItemAt(1)->cells.ResetEntries(1);
        TLcfAnimationCellItem& cell = *a.frames.ItemAt(1)->cells.ItemAt(0);
        cell.pattern = c.pattern;
        cell.offsetX = c.offsetX;
        cell.offsetY = c.offsetY;
        cell.zoom = c.zoom;
        cell.transparency = c.transparency;
        player.load(a, false);
        board.Clear();
        // The frame number stands between x and y in this call. Anything drawn here would stay on
        // the board and fail the pixel check below.
        player.drawFrame(board, 100, 0, 120);  // frame 0 has no cells
        player.drawFrame(board, 100, 1, 120);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const bool inside = x >= c.covered.left && x < c.covered.right &&
                                    y >= c.covered.top && y < c.covered.bottom;
                // The whole board is compared, so a stray pixel outside the square fails as well.
                // ASSERT ends the test at the first wrong one instead of reporting thousands.
                ASSERT_EQ(board.Row(y)[x], inside ? test::BlockColor(c.pattern + 1) : 0)
                    << "pattern " << c.pattern << " at " << x << ", " << y;
            }
    }
}

TEST_F(AnimationGraphicTest, TheScreenFlashOfTheFrameTintsItsCellsAndTheCellsToneFollows) {
    TLcfAnimationItem& a = Animation(8, {{1, 2, 16, 31}});
    // The flash covers indices 0 to 5, so frame 0 shows it at its strongest and frame 6 is the
    // first one without it.
    for (int32_t n : {0, 6}) {
        a.frames.ItemAt(n)->cells.ResetEntries(1);
        a.frames.ItemAt(n)->cells.ItemAt(0)->pattern = 2;
    }
    a.frames.ItemAt(6)->cells.ItemAt(0)->red = 0;
    player.load(a, false);
    TVeloraBoard board(320, 240);
    player.drawFrame(board, 160, 0, 120);
    // Flash strength 16 * 7 / 6 = 18 of white (31, 31, 31).
    const TPaletteEntry e = test::BlockPaletteEntry(3);
    // The palette's 8-bit parts are cut to the 5, 6 and 5 bits of a board pixel before mixing,
    // because the blend works on those.
    const int r = e.red >> 3, g = e.green >> 2, b = e.blue >> 3;
    const int k = 18;
    // Each part is mixed in 32nds, 18 of the flash and 14 of the cell. Green has 6 bits, so its
    // flash value is doubled to 62. Division binds tighter than the shifts, so each part is
    // rounded down before it is moved into place.
    const uint16_t flashed =
        static_cast<uint16_t>((k * 31 + (32 - k) * r) / 32 << 11 |
                              (k * 2 * 31 + (32 - k) * g) / 32 << 5 | (k * 31 + (32 - k) * b) / 32);
    EXPECT_EQ(board.Row(120)[160], flashed);
    // Frame 6 is past the flash; its cell has red at 0 percent.
    player.drawFrame(board, 160, 6, 120);
    EXPECT_EQ(board.Row(120)[160], static_cast<uint16_t>(g << 5 | b));
}

TEST_F(AnimationGraphicTest, TheSamePictureIsNotLoadedAgainAndAMissingOneFails) {
    TLcfAnimationItem& a = Animation(2);
    player.load(a, false);
    // With the file gone, a second load can succeed only if the picture is still held from the
    // first.
    std::filesystem::remove(folder / "Battle" / "Grid.bmp");
    EXPECT_NO_THROW(player.load(a, false));

    TLcfAnimationItem& other = game.database().battleAnimations.ById(2);
    other.fileName = "Missing";
    EXPECT_THROW(player.load(other, false), std::runtime_error);
    // A failed load leaves the player on the animation it had, so the new one must not be taken
    // over before its picture is read.
    EXPECT_EQ(player.animation(), &a);
    // The failed name is not taken for loaded, so a later load tries again.
    EXPECT_THROW(player.load(other, false), std::runtime_error);
}

TEST_F(AnimationGraphicTest, AFramesSoundsPlayExceptOff) {
    TAudioLog log;
    game.state().system.SetAudio(&log);
    TLcfAnimationItem& a = Animation(4, {{1, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // Both of the first two timings belong to frame 1, so the single call logged below shows that
    // this name is skipped and the other is still played.
    a.timings.ItemAt(0)->sound.fileName = "(OFF)";
    a.timings.ItemAt(1)->sound.fileName = "Hit";
    a.timings.ItemAt(1)->sound.volume = 80;
    a.timings.ItemAt(1)->sound.tempo = 110;
    a.timings.ItemAt(1)->sound.balance = 40;
    a.timings.ItemAt(2)->sound.fileName = "Late";
    player.load(a, false);
    player.playSounds(0);
    const std::string sound = (folder / "Sound").string() + "/";
    // The name gains its folder and extension, and the numbers follow as volume, tempo, balance.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"sound " + sound + "Hit.wav 80 110 40"}));
    log.calls.clear();
    player.playSounds(1);
    player.playSounds(2);
    // Index 1 is the timing of frame 2, which keeps the default 100, 100 and 50. Index 2 has no
    // timing and adds nothing.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"sound " + sound + "Late.wav 100 100 50"}));
    // The log is a local and is destroyed before the fixture's game, so the game must let go of it
    // first.
    game.state().system.SetAudio(nullptr);
}

// A map animation stands on its character (raised for its alignment), in the middle of the
// screen, or tiled over the whole screen at the layer offset; the shake moves it.
TEST_F(AnimationGraphicTest, AMapAnimationStandsOnItsCharacterTheScreenOrEveryTile) {
    // The character stands at (100, 150). Alignment 0 raises the centre by the 24 pixels of the
    // cell, 1 by half of that, and 2 not at all. The layer offset is in sixteenths of a pixel: 16
    // * 10 moves the tiles 10 pixels right, from x 160 to 170. Tiles repeat every 320 pixels
    // across and 160 down, hence the rows at y 80 and 240.
    const struct {
        uint8_t placement, alignment;
        bool wholeScreen, targetShown;
        int32_t shake, layerX;
        std::vector<std::array<int, 2>> centres;  // of the 24 x 24 cell
    } cases[] = {
        {0, 0, false, true, 0, 0, {{100, 126}}},
        {0, 1, false, true, 0, 0, {{100, 138}}},
        {0, 2, false, true, 3, 0, {{103, 150}}},
        {0, 2, false, false, 0, 0, {}},  // the character is not on the map
        {1, 0, false, false, 0, 0, {{160, 120}}},
        {0, 0, true, false, 0, 16 * 10, {{170, 80}, {170, 240}}},
        {0, 0, true, false, 0, 16 * 200, {{40, 80}, {40, 240}}},  // the copy at x 360 is off the
                                                                  // screen
    };
    TLcfgScreen& screen = game.state().screen;
    TVeloraBoard board(320, 240);
    for (const auto& c : cases) {
        TLcfAnimationItem& a = Animation(2);
        a.placement = c.placement;
        a.alignment = c.alignment;
        a.frames.ItemAt(0)->cells.ResetEntries(1);
        // A quarter of 96 gives the 24-pixel cell that the centres and the pixel count below rely
        // on.
        a.frames.ItemAt(0)->cells.ItemAt(0)->zoom = 25;
        // The reset comes first, as the shake and layer offsets set next must hold when the
        // animation is drawn.
        screen.Reset();
        screen.shakeOffset = c.shake;
        screen.layerX = c.layerX;
        screen.ShowMapAnimation(1, 10001, c.wholeScreen);
        board.Clear();
        screen.DrawMapAnimation(board, c.targetShown, 100, 150);
        int drawn = 0;
        // Counting the coloured pixels of the whole board catches a copy too many, which checks at
        // the known centres would miss.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) drawn += board.Row(y)[x] != 0;
        int expected = 0;
        for (const auto& centre : c.centres) {
            const int x = centre[0], y = centre[1];
            // A full cell adds 24 * 24 = 576 pixels; one centred at y 240 shows its upper 12 rows
            // and adds 288.
            expected += 24 * (std::min(y + 12, 240) - (y - 12));  // clipped at the bottom
            // The lower corner of a clipped cell is below the last row of the board, so it cannot
            // be read.
            if (y + 12 > 240) continue;
            EXPECT_EQ(board.Row(y - 12)[x - 12], test::BlockColor(1)) << x << ", " << y;
            EXPECT_EQ(board.Row(y + 11)[x + 11], test::BlockColor(1)) << x << ", " << y;
        }
        EXPECT_EQ(drawn, expected) << int{c.placement} << " " << c.wholeScreen;
    }
}

TEST_F(AnimationGraphicTest, AMapAnimationReadFromASaveIsDrawnAgain) {
    TLcfAnimationItem& a = Animation(2);
    a.placement = 1;
    a.frames.ItemAt(0)->cells.ResetEntries(1);
    TLcfgScreen& screen = game.state().screen;
    screen.ShowMapAnimation(1, 10001, false);
    TWriteStream out;
    screen.SaveToStream(out);

    TLcfgScreen back;
    // A bare TLcfgScreen has no game. Attach ties it to the one whose database holds animation 1
    // before the record is read.
    back.Attach(game);
    TReadStream in(std::string_view(out.Bytes()));
    back.LoadFromStream(in);
    TVeloraBoard board(320, 240);
    // Placement 1 needs neither a shown target nor a position, so the cell must appear in the
    // middle of the screen.
    back.DrawMapAnimation(board, false, 0, 0);
    EXPECT_EQ(board.Row(120)[160], test::BlockColor(1));
}

}  // namespace
}  // namespace zan
