// The map state: camera limits and wrapping, tile substitution, the character list, the
// panorama's position and the map load's failure.
#include <gtest/gtest.h>

#include "FieldFixture.h"
#include "data/EDataErrors.h"
#include "field/FieldWorld.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgPanorama.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/TVeloraSheet.h"
#include "state/TLcfgPicture.h"

namespace zan {
namespace {

// Starts a game on map 1 with events 1 and 2 at (0, 0) and (1, 0), the boat on the same map and
// the airship elsewhere. The fixture goes away on return, so a test makes its further changes
// through the game it gets back.
std::unique_ptr<TTestGame> World(const std::string& name, int32_t w, int32_t h, int32_t heroX = 2,
                                 int32_t heroY = 2) {
    TFieldFixture f;
    f.AddMap(1, w, h);
    f.AddEvent(1, 1, 0, 0);
    f.AddEvent(1, 2, 1, 0);
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = heroX;
    f.tree.start.partyY = heroY;
    f.tree.start.boatMapId = 1;
    f.tree.start.airshipMapId = 2;  // not on this map
    return f.Start(name);
}

// Scroll counts 256 to a cell and 16 to a pixel, and the screen shows 20 by 15 cells. A map that
// does not loop therefore ends at (w - 20) * 256 across and (h - 15) * 256 down: 5120 and 3840 for
// 40 by 30. On a 10 by 8 map that limit is negative, -2560 and -1792; a scroll of 5 goes there,
// but -1 goes to 0.
TEST(MapState, CameraLimits) {
    const struct {
        int32_t w, h;
        uint8_t scrollType;
        int32_t setX, setY, x, y;
    } cases[] = {
        {20, 15, 0, 4000, 4000, 0, 0},  // a screen-sized map cannot scroll
        {21, 15, 0, 4000, -5, 256, 0},  // one cell wider: 16 pixels
        {40, 30, 0, 2560, 1000, 2560, 1000},
        {40, 30, 0, 99999, 99999, 5120, 3840},
        {10, 8, 0, -1, -1, 0, 0},  // narrower than the screen
        {10, 8, 0, 5, 5, -2560, -1792},
        {40, 30, 2, -256, -256, 10240 - 256, 0},  // looping: wraps
        {40, 30, 3, 10240 + 3, 7680 + 5, 3, 5},
    };
    for (const auto& c : cases) {
        auto test = World("camera", c.w, c.h);
        // The scroll type comes first because the setters apply the limit or the wrap at once.
        // Type 2 loops across only: on 40 by 30, -256 becomes 9984 across but is held at 0 down.
        // Type 3 loops both ways, so 10243 becomes 3.
        test->game().map().SetScrollType(c.scrollType);
        TLcfgMap& map = test->game().state().map;
        map.SetScrollX(c.setX);
        map.SetScrollY(c.setY);
        EXPECT_EQ(map.scrollX, c.x) << c.w << " " << c.setX;
        EXPECT_EQ(map.scrollY, c.y) << c.h << " " << c.setY;
    }
}

// Sizes a map file may give without layers to hold them: the scroll stays within 32 bits, and a
// map without columns or rows does not loop that way.
TEST(MapState, CameraOfSizesWithoutLayers) {
    constexpr int32_t kBig = 2147483647;
    // A huge size counts as kCellLimit cells, so the far end is this span less one screen, and a
    // looping scroll of -256 wraps to the span less 256.
    constexpr int32_t kSpan = 256 * TLcfgCharacter::kCellLimit;  // the widest map's scroll range
    const struct {
        int32_t w, h;
        uint8_t scrollType;
        int32_t setX, setY, x, y;
        bool loopsX, loopsY;
    } cases[] = {
        {kBig, kBig, 0, 4000, 3000, 4000, 3000, false, false},
        {kBig, kBig, 0, kBig, kBig, kSpan - 5120, kSpan - 3840, false, false},
        {kBig, kBig, 3, -256, -16, kSpan - 256, kSpan - 16, true, true},
        {-7, -7, 3, 5, 5, -5120, -3840, false, false},  // no cells: placed as a narrow map
        {0, 15, 2, 5, 5, -5120, 0, false, false},
        {20, 0, 1, 5, 5, 0, -3840, false, false},
    };
    for (const auto& c : cases) {
        auto test = World("camerasizes", 20, 15);
        TLcfMap& unit = test->game().map();
        // The game starts on a sound 20 by 15 map and only then gets the odd sizes, so this checks
        // the camera's arithmetic and not the loading. A size of -7 counts as no cells: (0 - 20) *
        // 256 is -5120 and (0 - 15) * 256 is -3840.
        unit.width = c.w;
        unit.height = c.h;
        unit.SetScrollType(c.scrollType);
        TLcfgMap& map = test->game().state().map;
        map.SetScrollX(c.setX);
        map.SetScrollY(c.setY);
        EXPECT_EQ(map.scrollX, c.x) << c.w << " " << c.setX;
        EXPECT_EQ(map.scrollY, c.y) << c.h << " " << c.setY;
        EXPECT_EQ(map.LoopsX(), c.loopsX) << c.w;
        EXPECT_EQ(map.LoopsY(), c.loopsY) << c.h;
    }
}

TEST(MapState, LoadCentresTheHeroWithinTheLimits) {
    // Unless a limit stops it, the camera keeps nine cells left of the hero (2304) and seven above
    // (1792). Hero (20, 15) gives 2816 and 2048; (1, 1) would be negative and is held at 0; (39,
    // 29) would give 7680 and 5632 and is held at the far end.
    const struct {
        int32_t heroX, heroY, x, y;
    } cases[] = {{20, 15, 256 * 20 - 2304, 256 * 15 - 1792}, {1, 1, 0, 0}, {39, 29, 5120, 3840}};
    for (const auto& c : cases) {
        auto test = World("centre", 40, 30, c.heroX, c.heroY);
        EXPECT_EQ(test->game().state().map.scrollX, c.x);
        EXPECT_EQ(test->game().state().map.scrollY, c.y);
    }
}

TEST(MapState, PicturesThatMoveWithTheMapFollowItsScroll) {
    // The hero stands mid-map so that the camera has room to scroll right and down.
    auto test = World("scrolled-pictures", 40, 30, 20, 15);
    TLcfgSaveData& state = test->game().state();
    TLcfgPictureItem& moving = *state.pictures.Slot(1);
    TLcfgPictureItem& still = *state.pictures.Slot(2);
    TPictureValues at;
    at.x = 100;
    at.y = 50;
    // The two pictures differ only in the third argument, which ties this one to the map's scroll.
    moving.Show("", at, true, false);
    still.Show("", at, false, false);
    // A cell to the right and ten pixels down: the picture goes the other way.
    ASSERT_TRUE(state.map.ScrollRight(256));
    ASSERT_TRUE(state.map.ScrollDown(160));
    // 256 units are 16 pixels and 160 are 10, so 100 becomes 84 and 50 becomes 40.
    EXPECT_DOUBLE_EQ(moving.x, 84);
    EXPECT_DOUBLE_EQ(moving.y, 40);
    EXPECT_DOUBLE_EQ(still.x, 100);
    EXPECT_DOUBLE_EQ(still.y, 50);
    // At the map's edge nothing scrolls and nothing follows.
    state.map.SetScrollX(0);
    // Setting the scroll directly moves the camera but not the pictures: the checks below still
    // find 84 and 40 after this jump.
    state.map.SetScrollY(0);
    EXPECT_FALSE(state.map.ScrollLeft(256));
    EXPECT_FALSE(state.map.ScrollUp(256));
    EXPECT_DOUBLE_EQ(moving.x, 84);
    EXPECT_DOUBLE_EQ(moving.y, 40);
}

TEST(MapState, ReplacedTilesFollowEarlierReplacements) {
    auto test = World("replace", 20, 15);
    TLcfMap& unit = test->game().map();
    TLcfgMap& map = test->game().state().map;
    // Cells hold the layer's base plus a tile number, 5000 for lower and 10000 for upper, while
    // ReplaceTile takes the layer and bare numbers. Tile 3 first becomes 10; when 10 then becomes
    // 20, tile 3 goes along, so 5003 and 5010 both read as 5020.
    unit.lowerLayer.SetCell(1, 1, 5003);
    unit.lowerLayer.SetCell(2, 1, 5010);
    unit.upperLayer.SetCell(3, 1, 10004);
    map.ReplaceTile(0, 3, 10);
    map.ReplaceTile(0, 10, 20);
    map.ReplaceTile(1, 4, 7);
    EXPECT_EQ(map.LowerTileAt(1, 1), 5020);
    EXPECT_EQ(map.LowerTileAt(2, 1), 5020);
    EXPECT_EQ(map.UpperTileAt(3, 1), 10007);
    EXPECT_EQ(map.LowerTileAt(5, 5), 5000);
    unit.lowerLayer.SetCell(4, 1, 4003);  // autotiles are never substituted
    // A new replacement does not pass through older ones: 3 already stands for 20, yet tile 0 now
    // reads as 5003 and not 5020.
    map.ReplaceTile(0, 0, 3);
    EXPECT_EQ(map.LowerTileAt(4, 1), 4003);
    EXPECT_EQ(map.LowerTileAt(5, 5), 5003);
}

TEST(MapState, CharacterListHoldsEventsThenHeroThenVehiclesHere) {
    auto test = World("list", 20, 15);
    TLcfgSaveData& state = test->game().state();
    TLcfgMap& map = state.map;
    // Two events, the hero and the boat; the airship is left out because it is on map 2.
    ASSERT_EQ(map.CharacterCount(), 4);
    EXPECT_EQ(map.CharacterAt(0), &map.events.ById(1));
    EXPECT_EQ(map.CharacterAt(1), &map.events.ById(2));
    EXPECT_EQ(map.CharacterAt(2), &state.party);
    EXPECT_EQ(map.CharacterAt(3), &state.boat);
    EXPECT_EQ(map.EventIdAt(1, 0), 2);
    // Event ids start at 1 here, so 0 can mean that no event stands on the cell.
    EXPECT_EQ(map.EventIdAt(5, 5), 0);
    EXPECT_THROW(map.events.ById(9), ELookupError);
}

TEST(MapState, PanoramaFollowsTheCamera) {
    auto test = World("panorama", 40, 30);
    TLcfgMap& map = test->game().state().map;
    TLcfgPanorama& panorama = test->game().state().panorama;
    test->game().map().panoramaEnabled = 1;
    // No picture is loaded, so its size is given by hand. At 640 by 480 it is 320 pixels wider and
    // 240 higher than the screen, and that spare part is what a fixed panorama slides through.
    panorama.panoramaWidth = 640;
    panorama.panoramaHeight = 480;
    map.SetScrollX(0);
    map.SetScrollY(0);
    panorama.SyncToCamera();
    EXPECT_EQ(panorama.panoramaX, 0);
    map.ScrollRight(5120);  // the whole scroll range: 320 pixels
    EXPECT_EQ(panorama.panoramaX / 32, 320);
    map.ScrollDown(1920);
    // 1920 is half of the vertical range of 3840, so half of the spare 240 pixels has passed.
    EXPECT_EQ(panorama.panoramaY / 32, 120);
    // A looping panorama moves half as far as the map.
    test->game().map().panoramaLoopX = 1;
    const int32_t before = panorama.panoramaX;
    map.ScrollLeft(512);
    // The panorama counts 32 units to a pixel and the map 16, so the same 512 units are 32 pixels
    // of map but 16 of panorama.
    EXPECT_EQ(panorama.panoramaX, before - 512);
    EXPECT_EQ((before - panorama.panoramaX) / 32, 16);
}

// A teleport on the same map from (2, 2) to (12, 20) of a 40 by 30 map scrolls the camera from
// (0, 0) to (768, 3328); a looping panorama moves by that, a fixed one is placed by the camera.
TEST(MapState, PanoramaFollowsATeleportOnTheSameMap) {
    const struct {
        bool loop;
        int32_t x, y;
    } cases[] = {
        {true, 100 + 768, 200 + 3328},
        {false, 320 * 768 * 2 / 320, 240 * 3328 * 2 / 240},
    };
    for (const auto& c : cases) {
        auto test = World("panoramateleport", 40, 30);
        TLcfMap& unit = test->game().map();
        unit.panoramaEnabled = 1;
        unit.panoramaLoopX = unit.panoramaLoopY = c.loop ? 1 : 0;
        TLcfgPanorama& panorama = test->game().state().panorama;
        panorama.panoramaWidth = 640;
        panorama.panoramaHeight = 480;
        // A start out of step with the camera tells the two kinds apart: the looping panorama
        // keeps the 100 and 200 and adds the scroll, the fixed one loses them.
        panorama.panoramaX = 100;
        panorama.panoramaY = 200;
        TLcfgParty& party = test->game().state().party;
        party.SetPosition(party.mapId, 12, 20);
        EXPECT_EQ(test->game().state().map.scrollX, 768);
        EXPECT_EQ(test->game().state().map.scrollY, 3328);
        EXPECT_EQ(panorama.panoramaX, c.x) << c.loop;
        EXPECT_EQ(panorama.panoramaY, c.y) << c.loop;
    }
}

// A panorama cell of grey (128, 128, 128) drawn on boards of each brightness: dark while the
// screen is faded out, lit toward white while it flashes.
TEST(MapState, PanoramaCellsTakeTheBoardsBrightness) {
    const struct {
        int brightness;
        uint16_t color;
    } cases[] = {{0, 0x0000}, {50, 0x4208}, {100, 0x8410}, {150, 0xBDF7}, {200, 0xFFFF}};
    for (const auto& c : cases) {
        auto test = World("panoramabright", 20, 15);
        test->game().map().panoramaEnabled = 1;
        TLcfgPanorama& panorama = test->game().state().panorama;
        panorama.panoramaWidth = panorama.panoramaHeight = 16;
        panorama.sheet = TVeloraSheet(32, 32);
        panorama.sheet.SetPaletteEntry(1, 128, 128, 128);
        panorama.sheet.FillRect({0, 0, 32, 32}, 1);
        panorama.sheet.RecomputeColors();
        TVeloraBoard board(16, 16);
        // The board starts in a colour no case expects, so even the black result at brightness 0
        // shows that the cell was drawn.
        board.Clear(0x1234);
        board.SetBrightness(c.brightness);
        panorama.DrawCell(board, 0, 0, 0, 0);
        EXPECT_EQ(board.Row(0)[0], c.color) << c.brightness;
        EXPECT_EQ(board.Row(15)[15], c.color) << c.brightness;
    }
}

TEST(MapState, FarOffPositionsFromTheFilesStayBounded) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    TLcfEventPageItem& page = f.AddEvent(1, 1, 2147483647, -2147483647);
    page.moveType = 1;
    page.moveFrequency = 8;
    page.direction = 200;
    page.moveSpeed = 99;
    f.tree.start.partyMapId = 1;
    auto test = f.Start("faroff");
    TLcfgEventItem& e = test->game().state().map.events.ById(1);
    // Both coordinates are held to the cell limit when the map loads, and the direction of 200
    // falls back to facing 2. These are checked before any frame runs, since the event may move
    // afterwards.
    EXPECT_EQ(e.x, TLcfgCharacter::kCellLimit);
    EXPECT_EQ(e.y, -TLcfgCharacter::kCellLimit);
    EXPECT_EQ(e.facing, 2);
    TStandInInterpreter interpreter;
    for (int i = 0; i < 20; ++i) PlayFrame(*test, interpreter);
    EXPECT_FALSE(e.IsOnScreen());
    TLcfgParty& party = test->game().state().party;
    // The party is held to the same limit when it is placed during play, not just at the start.
    party.SetPosition(1, -2147483647, 2147483647);
    party.PanCamera(1, 2147483647, 6);
    EXPECT_EQ(party.x, -TLcfgCharacter::kCellLimit);
    EXPECT_GT(party.PanFramesLeft(), 0);
}

TEST(MapState, PartyOnMapZeroIsAnInvalidMap) {
    auto test = World("mapzero", 20, 15);
    test->game().state().party.mapId = 0;
    try {
        test->game().state().map.LoadMap(true);
        // Reached only when LoadMap returns normally; an exception of another type passes the
        // catch and also fails the test.
        FAIL();
    } catch (const ELookupError& e) {
        EXPECT_STREQ(e.what(), "Invalid Map");
    }
}

}  // namespace
}  // namespace zan
