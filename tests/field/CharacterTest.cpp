// Characters: passage, collisions, diagonal steps, jumps, facing and move routes.
#include <gtest/gtest.h>

#include <limits>

#include "FieldFixture.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"

namespace zan {
namespace {

// A 10 by 8 map with the hero at (2, 2) and a standing event 1 at (3, 2).
std::unique_ptr<TTestGame> SmallWorld(const std::string& name) {
    // The fixture may go out of scope here because Start writes it to files and the game is opened
    // from those. The name becomes the working folder, which is emptied on each start.
    TFieldFixture f;
    f.AddMap(1, 10, 8);
    f.AddEvent(1, 1, 3, 2);
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = 2;
    f.tree.start.partyY = 2;
    return f.Start(name);
}

// The reference points into the running game's database, so a test can change passage bytes after
// the game has started.
TLcfChipSetItem& Chip(TTestGame& test) {
    return test.game().database().chipsets.ById(1);
}

TLcfgEventItem& Event(TTestGame& test, int32_t id) {
    return test.game().state().map.events.ById(id);
}

TEST(Character, TilePassageByFlagsStarAndWallShapes) {
    // For d from 0 to 3 the tile needs bit d of its passage byte: 0x0E fails for d 0 because 0x01
    // is clear, and 0x0B fails for d 2 because 0x04 is clear. Bit 0x10 is the star that hands the
    // decision to the lower tile, and d 4 asks for no particular side.
    auto test = SmallWorld("passage");
    TLcfgMap& map = test->game().state().map;
    const struct {
        uint8_t upper, lower;
        uint16_t lowerTile;
        int32_t d;
        bool open;
    } cases[] = {
        {0x0F, 0x00, kFloor, 0, true},   // no star: the upper tile decides
        {0x0E, 0x0F, kFloor, 0, false},  // upper lacks the down bit
        {0x1F, 0x0F, kFloor, 0, true},   // star: the lower tile decides
        {0x1F, 0x0E, kFloor, 0, false}, {0x1F, 0x0B, kFloor, 2, false},  // right bit missing
        {0x1F, 0x20, 4020, 1, true},  // wall autotile, passable shape 20
        {0x1F, 0x20, 4046, 3, true},    {0x1F, 0x20, 4000, 3, false},  // shape 0 is a wall
        {0x1F, 0x20, 4024, 3, false},   {0x1F, 0x00, 4020, 3, false},  // shape without the wall bit
        {0x00, 0x0F, kFloor, 4, false},  // no direction: the upper tile needs some bit
        {0x01, 0x00, kFloor, 4, true},  {0x10, 0x0F, kFloor, 4, false},
        {0x1F, 0x01, kFloor, 4, true},  {0x1F, 0x00, kFloor, 4, false},
        {0x1F, 0x20, 4033, 4, true},
    };
    for (const auto& c : cases) {
        // The cases share one game, so each writes both passage bytes anew. The upper cell at (5,
        // 5) keeps the fixture's blank tile throughout.
        Chip(*test).upperPassage[0] = c.upper;
        // A lower tile number is not its place in the passage table, so the byte has to go to the
        // converted index or the case would test another tile's entry.
        const int32_t index = TLcfChipSetItem::TableIndex(c.lowerTile);
        Chip(*test).lowerPassage[static_cast<size_t>(index)] = c.lower;
        test->game().map().lowerLayer.SetCell(5, 5, c.lowerTile);
        EXPECT_EQ(map.TilePassable(5, 5, 0, c.d), c.open)
            << int(c.upper) << " " << int(c.lower) << " " << c.lowerTile << " d" << c.d;
    }
}

// The event stands on open floor at (3, 2), so only its own tile can close the cell. In the
// fixture's chipset upper tile 1 has no passage bits, while tile 3 has all four and the star.
TEST(Character, TileSpriteEventOnLayerZeroStandsInForTheUpperTile) {
    auto test = SmallWorld("tilesprite");
    TLcfgMap& map = test->game().state().map;
    TLcfgEventItem& e = Event(*test, 1);
    const struct {
        int32_t tile;
        uint8_t layer, through;
        int32_t asker;
        bool open;
    } cases[] = {
        {1, 0, 0, 0, false},  // a blocking tile
        {1, 0, 1, 0, true},   // through events are not tiles
        {1, 1, 0, 0, true},   // only layer 0
        {1, 0, 0, 1, true},   // not for the event itself
        {3, 0, 0, 0, true},   // a star tile does not stand in
    };
    for (const auto& c : cases) {
        // Without a sprite name the sprite index is taken as an upper tile number, which is what
        // makes the event a tile here.
        e.spriteName.clear();
        e.spriteIndex = c.tile;
        e.layer = c.layer;
        e.through = c.through;
        EXPECT_EQ(map.TilePassable(3, 2, c.asker, 0), c.open) << c.tile << " " << int(c.layer);
    }
}

// The mover steps right from (2, 2) into event 1 at (3, 2), whose layer and flags vary. Layers 0
// and 2 let the hero through and layer 1 stops it unless the event is marked through. A person
// event is stopped on layer 0 as well once no-overlap is set.
TEST(Character, StepsMeetOtherCharactersByLayer) {
    const struct {
        uint8_t layer, through, noOverlap;
        bool eventMoves;  // the mover is event 2 rather than the hero
        bool tileMover;   // event 2 is a layer-0 tile that blocks its way out
        bool moved;
    } cases[] = {
        {1, 0, 0, false, false, false}, {0, 0, 0, false, false, true},
        {2, 0, 0, false, false, true},  {1, 1, 0, false, false, true},
        {0, 0, 1, false, false, true},  // no-overlap only between events
        {0, 0, 1, true, false, false},  {0, 0, 0, true, false, true},
        {1, 0, 0, true, true, false},  // such a tile also meets layer 1
        {2, 0, 0, true, true, true},
    };
    for (const auto& c : cases) {
        auto test = SmallWorld("layers");
        TLcfgEventItem& target = Event(*test, 1);
        target.layer = c.layer;
        target.through = c.through;
        target.noOverlap = c.noOverlap;
        TLcfgCharacter* mover = &test->game().state().party;
        if (c.eventMoves) {
            // Event 2 takes the hero's cell, so both kinds of mover make the same step. As tile 1
            // on layer 0 it also closes the cell it stands on.
            TLcfgEventItem& other = test->game().state().map.events.Add(2);
            other.x = 2;
            other.y = 2;
            other.through = 0;
            other.layer = c.tileMover ? 0 : 1;
            other.spriteName = c.tileMover ? "" : "Person";
            other.spriteIndex = c.tileMover ? 1 : 0;
            mover = &other;
            // The hero is sent to (2, 5), out of the way, so that only event 1 and the tiles can
            // decide the step.
            test->game().state().party.y = 5;
        }
        mover->Move(1);
        EXPECT_EQ(mover->x == 3, c.moved) << int(c.layer) << " " << c.eventMoves << c.tileMover;
        // The mover turns to the right even when the step is refused.
        EXPECT_EQ(mover->direction, 1);
    }
}

// A step needs the cell being left to let out in the step's direction, and the cell entered to
// let in from the side it is entered from (passage bits: 1 down, 2 left, 4 right, 8 up).
TEST(Character, AStepLeavesOnlyWhereTheOwnTileLetsOut) {
    const struct {
        const char* what;
        uint8_t left, entered;  // upper passage flags of the two cells, no star bit
        int32_t d;
        bool moved;
    } cases[] = {
        {"out to the right only, going right", 0x04, 0x0F, 1, true},
        {"every way but right, going right", 0x0B, 0x0F, 1, false},
        {"out to the left only, going right", 0x02, 0x0F, 1, false},
        {"every way but right, going left", 0x0B, 0x0F, 3, true},
        {"out downward only, going down", 0x01, 0x0F, 2, true},
        {"out downward only, going up", 0x01, 0x0F, 0, false},
        {"every way but up, going up", 0x07, 0x0F, 0, false},
        {"entered from the left needs its left bit", 0x0F, 0x0D, 1, false},
        {"entered from the left, its left bit only", 0x0F, 0x02, 1, true},
        {"entered from below needs its down bit", 0x0F, 0x0E, 0, false},
    };
    for (const auto& c : cases) {
        auto test = SmallWorld("leaving");
        Event(*test, 1).x = 8;
        Event(*test, 1).y = 7;
        Chip(*test).upperPassage[4] = c.left;
        Chip(*test).upperPassage[5] = c.entered;
        TLcfMap& unit = test->game().map();
        unit.upperLayer.SetCell(2, 2, 10004);
        const int32_t tx = c.d == 1 ? 3 : c.d == 3 ? 1 : 2;
        const int32_t ty = c.d == 0 ? 1 : c.d == 2 ? 3 : 2;
        unit.upperLayer.SetCell(tx, ty, 10005);
        TLcfgParty& hero = test->game().state().party;
        hero.Move(c.d);
        EXPECT_EQ(hero.x == tx && hero.y == ty, c.moved) << c.what;
        EXPECT_EQ(hero.moveRemaining, c.moved ? 256 : 0) << c.what;
    }
}

// The map covers x 0 to 9 and y 0 to 7. Scroll type 1 loops it vertically, 2 horizontally and 3
// both ways, so with type 3 the down-right step 5 from (9, 7) wraps on both axes to (0, 0).
TEST(Character, MapEdgesStopUnlessTheMapLoops) {
    const struct {
        uint8_t scrollType;
        int32_t x, y, d;
        int32_t toX, toY;
    } cases[] = {
        {0, 0, 2, 3, 0, 2}, {0, 9, 2, 1, 9, 2}, {0, 2, 0, 0, 2, 0}, {0, 2, 7, 2, 2, 7},
        {2, 0, 2, 3, 9, 2}, {2, 2, 0, 0, 2, 0}, {1, 2, 0, 0, 2, 7}, {3, 9, 7, 5, 0, 0},
    };
    for (const auto& c : cases) {
        auto test = SmallWorld("edges");
        test->game().map().SetScrollType(c.scrollType);
        TLcfgParty& hero = test->game().state().party;
        hero.x = c.x;
        hero.y = c.y;
        hero.Move(c.d);
        EXPECT_EQ(hero.x, c.toX) << int(c.scrollType) << " d" << c.d;
        EXPECT_EQ(hero.y, c.toY) << int(c.scrollType) << " d" << c.d;
    }
}

// Direction 4 leads from (2, 2) to (3, 1), past either (2, 1) or (3, 2). One open cell of these
// two is enough, but the target itself must be open too.
TEST(Character, DiagonalStepTakesEitherOpenPath) {
    const struct {
        bool blockVertical, blockHorizontal, blockTarget, moved;
    } cases[] = {
        {false, false, false, true}, {true, false, false, true},  {false, true, false, true},
        {true, true, false, false},  {false, false, true, false},
    };
    for (const auto& c : cases) {
        auto test = SmallWorld("diagonal");
        TLcfMap& unit = test->game().map();
        // Event 1 normally stands on (3, 2), the horizontal way round, and would block it in every
        // case.
        Event(*test, 1).x = 8;
        if (c.blockVertical) unit.upperLayer.SetCell(2, 1, kBlock);
        if (c.blockHorizontal) unit.upperLayer.SetCell(3, 2, kBlock);
        if (c.blockTarget) unit.upperLayer.SetCell(3, 1, kBlock);
        TLcfgParty& hero = test->game().state().party;
        hero.facing = 3;
        hero.Move(4);
        EXPECT_EQ(hero.x == 3 && hero.y == 1, c.moved)
            << c.blockVertical << c.blockHorizontal << c.blockTarget;
        // Direction and facing change in the refused cases as well, so these two checks hold for
        // the whole table.
        EXPECT_EQ(hero.direction, 4);
        EXPECT_EQ(hero.facing, 1);  // a left-facing hero turns right
    }
}

// Directions 4 to 7 are up-right, down-right, down-left and up-left, but facing knows only 0 to 3.
// A facing that is part of the diagonal stays, and otherwise it flips to its opposite: up-right
// keeps 0 and 1, turns 2 into 0 and 3 into 1. A straight direction is simply copied.
TEST(Character, UpdateFacingForDiagonals) {
    const struct {
        uint8_t direction, facing, expect;
    } cases[] = {
        {4, 2, 0}, {4, 3, 1}, {4, 0, 0}, {4, 1, 1}, {5, 0, 2}, {5, 3, 1},
        {6, 0, 2}, {6, 1, 3}, {7, 1, 3}, {7, 2, 0}, {7, 3, 3}, {1, 0, 1},
    };
    auto test = SmallWorld("facing");
    TLcfgCharacter& hero = test->game().state().party;
    for (const auto& c : cases) {
        hero.direction = c.direction;
        hero.facing = c.facing;
        hero.UpdateFacing();
        EXPECT_EQ(hero.facing, c.expect) << int(c.direction) << " " << int(c.facing);
    }
}

// For straight directions left is one less, right one more and around two more, all modulo 4: from
// 0 these give 3, 1 and 2. The diagonal 5 becomes 2 with all three.
TEST(Character, TurningOperations) {
    auto test = SmallWorld("turning");
    TLcfgCharacter& hero = test->game().state().party;
    const struct {
        uint8_t from, left, right, around;
    } cases[] = {{0, 3, 1, 2}, {1, 0, 2, 3}, {2, 1, 3, 0}, {3, 2, 0, 1}, {5, 2, 2, 2}};
    for (const auto& c : cases) {
        hero.direction = c.from;
        hero.TurnLeft();
        EXPECT_EQ(hero.direction, c.left) << int(c.from);
        // Each turn overwrites the direction, so it is put back before the next one is tried.
        hero.direction = c.from;
        hero.TurnRight();
        EXPECT_EQ(hero.direction, c.right) << int(c.from);
        hero.direction = c.from;
        hero.TurnAround();
        EXPECT_EQ(hero.direction, c.around) << int(c.from);
    }
}

// The axis with the larger distance wins. From x 1 to x 8 is 7 cells to the right, but on a
// looping map 10 cells wide it is only 3 to the left, so the direction becomes 3. In the same way
// y 1 to y 6 on a height of 8 is 3 cells upward.
TEST(Character, FaceTowardTakesTheShorterWayOnLoopingMaps) {
    const struct {
        uint8_t scrollType;
        int32_t x, y, tx, ty;
        uint8_t expect;
    } cases[] = {
        {0, 2, 2, 5, 3, 1}, {0, 2, 2, 0, 2, 3}, {0, 2, 2, 4, 0, 0},  // equal: vertical
        {0, 2, 2, 2, 2, 2},                                          // own cell
        {0, 1, 2, 8, 2, 1}, {2, 1, 2, 8, 2, 3},                      // wraps to the left
        {1, 2, 1, 2, 6, 0},
    };
    for (const auto& c : cases) {
        auto test = SmallWorld("facetoward");
        test->game().map().SetScrollType(c.scrollType);
        TLcfgCharacter& hero = test->game().state().party;
        hero.x = c.x;
        hero.y = c.y;
        hero.facing = 2;
        hero.FaceToward(c.tx, c.ty);
        EXPECT_EQ(hero.direction, c.expect) << c.tx << "," << c.ty;
        EXPECT_EQ(hero.facing, 2);  // only the direction turns
    }
}

// The hero jumps from (2, 2) to (4, 2), or onto its own cell. Column 8 keeps the event clear of
// both.
TEST(Character, JumpLandsOnlyWhereThereIsRoom) {
    const struct {
        bool blockTile, eventThere, ownCell, jumped;
    } cases[] = {
        {false, false, false, true},
        {true, false, false, false},
        {false, true, false, false},
        {true, false, true, true},  // the own cell is always allowed
    };
    for (const auto& c : cases) {
        auto test = SmallWorld("jump");
        Event(*test, 1).x = c.eventThere ? 4 : 8;
        Event(*test, 1).y = 2;
        if (c.blockTile) test->game().map().upperLayer.SetCell(c.ownCell ? 2 : 4, 2, kBlock);
        TLcfgParty& hero = test->game().state().party;
        hero.Jump(c.ownCell ? 2 : 4, 2);
        EXPECT_EQ(hero.jumping != 0, c.jumped);
        // A jump on the spot still sets jumping, so the position alone could not tell it from a
        // refused jump.
        EXPECT_EQ(hero.x, c.jumped && !c.ownCell ? 4 : 2);
    }
}

// A step at speed s lasts 2 to the power 7 - s frames: 8 at speed 4, 2 at speed 6 and 64 at speed
// 1. The jump at speed 3 takes 16.
TEST(Character, StepAndJumpDurations) {
    const struct {
        int32_t speed;
        bool jump;
        int frames;
    } cases[] = {{4, false, 8}, {6, false, 2}, {1, false, 64}, {3, true, 16}};
    for (const auto& c : cases) {
        auto test = SmallWorld("durations");
        TLcfgEventItem& e = Event(*test, 1);
        e.moveSpeed = c.speed;
        if (c.jump) {
            e.Jump(5, 2);
        } else {
            e.Move(2);
        }
        int frames = 0;
        int peak = 0;
        // The limit of 100 lies above the longest case of 64, and it ends the loop if the slide
        // never finishes.
        while (e.Sliding() && frames < 100) {
            // The event is driven directly, without the field update around it, so its
            // once-a-frame mark has to be cleared by hand before each call.
            e.updatedThisFrame = 0;
            e.FrameUpdate();
            peak = std::max(peak, e.JumpHeight());
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.speed;
        if (c.jump) {
            EXPECT_EQ(peak, 16);
        }
    }
}

// An event is placed by the middle of its cell across and by the cell's lower edge down, hence the
// 8 and the 16.
TEST(Character, ScreenPositionWhileSliding) {
    auto test = SmallWorld("screen");
    TLcfgEventItem& e = Event(*test, 1);
    EXPECT_EQ(e.ScreenX(), 16 * 3 + 8);
    EXPECT_EQ(e.ScreenY(), 16 * 2 + 16);
    // Move changes the cell to y 3 at once, and moveRemaining then tells how far the picture still
    // lags behind it.
    e.Move(2);
    e.moveRemaining = 100;  // still (100 + 15) / 16 = 7 pixels above the new cell
    EXPECT_EQ(e.ScreenY(), 16 * 3 + 16 - 7);
    // Only the direction is changed, so x stays 3 and the picture lies to the right of the cell.
    // Both axes round the position down: 48 - 6.25 gives 41 and 48 + 6.25 gives 54.
    e.direction = 3;
    e.moveRemaining = 100;
    EXPECT_EQ(e.ScreenX(), 16 * 3 + 8 + 6);
}

// Scroll counts 256 to a cell and the map is 160 pixels wide. At scroll 9 cells, x 0 lies at 0 -
// 144 = -144, which wraps to 16, and the half cell of 8 is added.
TEST(Character, ScreenPositionWrapsOnLoopingMaps) {
    const struct {
        int32_t x, scroll, screenX;
    } cases[] = {{0, 0, 8}, {9, 0, 152}, {0, 256 * 9, 16 + 8}, {1, 256 * 9, 32 + 8}};
    for (const auto& c : cases) {
        auto test = SmallWorld("screenloop");
        test->game().map().SetScrollType(2);
        TLcfgEventItem& e = Event(*test, 1);
        e.x = c.x;
        test->game().state().map.SetScrollX(c.scroll);
        EXPECT_EQ(e.ScreenX(), c.screenX) << c.x << " " << c.scroll;
    }
}

// Starts a forced route of plain move commands.
void Force(TLcfgCharacter& c, std::initializer_list<int32_t> codes, int32_t frequency, bool repeat,
           bool skippable) {
    // Only the command code is filled in, so the helper suits commands that take no parameters.
    TLcfMoveRoute route;
    for (int32_t code : codes) {
        TLcfMoveRouteItem item;
        item.code = code;
        route.items.push_back(item);
    }
    c.StartForcedRoute(route, frequency, repeat, skippable);
}

// Runs frames of one event until its forced route ends or `frames` pass.
void RunFrames(TTestGame& test, TLcfgEventItem& e, int frames) {
    // Reaching the frame limit is not an error, so callers check for themselves whether the route
    // is still active.
    for (int i = 0; i < frames && e.forcedRouteActive; ++i) {
        e.updatedThisFrame = 0;
        e.FrameUpdate();
        static_cast<void>(test);
    }
}

// Command 1 steps right into the blocked cell (4, 2) and command 12 faces up. Without skipping the
// route stays on index 0 and tries again, never getting to the second command.
TEST(Character, BlockedRouteStepRetriesOrSkips) {
    for (bool skippable : {false, true}) {
        auto test = SmallWorld("blockedroute");
        test->game().map().upperLayer.SetCell(4, 2, kBlock);
        TLcfgEventItem& e = Event(*test, 1);
        // Starting with direction 2 makes both outcomes visible, since neither 0 nor 1 can be left
        // over from before.
        e.direction = e.facing = 2;
        Force(e, {1, 12}, 8, false, skippable);
        RunFrames(*test, e, 30);
        EXPECT_EQ(e.x, 3);
        EXPECT_EQ(e.forcedRouteActive != 0, !skippable) << skippable;
        if (skippable) {
            EXPECT_EQ(e.direction, 0);  // the face-up ran after the skipped step
        } else {
            EXPECT_EQ(e.forcedRouteIndex, 0);
            EXPECT_EQ(e.direction, 1);
        }
    }
}

TEST(Character, RepeatingTurnsStopAfterOneRound) {
    auto test = SmallWorld("turnsonly");
    TLcfgEventItem& e = Event(*test, 1);
    Force(e, {13, 15}, 8, true, false);
    e.FrameUpdate();  // would never return if the route looped within the frame
    EXPECT_TRUE(e.forcedRouteActive);
    // Facing 3 comes from command 15, the last of the round, so both turns ran within this one
    // call.
    EXPECT_EQ(e.facing, 3);
}

// The route lends the event frequency 8, and the event's own 2 must come back when the route ends.
TEST(Character, ForcedRouteFrequencyReturnsAfterwards) {
    auto test = SmallWorld("frequency");
    TLcfgEventItem& e = Event(*test, 1);
    e.moveFrequency = 2;
    Force(e, {2, 2}, 8, false, false);
    EXPECT_EQ(e.moveFrequency, 8);
    int frames = 0;
    while (e.forcedRouteActive && frames < 100) {
        e.updatedThisFrame = 0;
        e.FrameUpdate();
        ++frames;
    }
    EXPECT_EQ(e.y, 4);
    EXPECT_EQ(frames, 2 * 16);  // two speed-3 steps back to back
    EXPECT_EQ(e.moveFrequency, 2);
    // A wait is left behind as well, so the event's own movement does not set in right after the
    // route.
    EXPECT_EQ(e.waitFrames, 128);
}

// Commands 24 and 25 enclose a jump, and the steps between them are added up into one landing
// cell: two right and one down from (3, 2) give (5, 3).
TEST(Character, RouteJumpBlock) {
    auto test = SmallWorld("routejump");
    TLcfgEventItem& e = Event(*test, 1);
    Force(e, {24, 1, 1, 2, 25, 23}, 8, false, false);
    e.FrameUpdate();
    EXPECT_TRUE(e.jumping);
    EXPECT_EQ(e.x, 5);
    EXPECT_EQ(e.y, 3);
    // Index 5 is command 23, which is still pending because the jump has only begun.
    EXPECT_EQ(e.forcedRouteIndex, 5);
}

// A jump start without its end makes no jump; the route goes on with the commands after it.
TEST(Character, RouteJumpStartWithoutItsEndMovesOn) {
    auto test = SmallWorld("routejumpopen");
    TLcfgEventItem& e = Event(*test, 1);
    Force(e, {24, 1, 1}, 8, false, false);
    e.FrameUpdate();
    EXPECT_FALSE(e.jumping);
    EXPECT_EQ(e.forcedRouteIndex, 1);
    RunFrames(*test, e, 100);
    EXPECT_FALSE(e.forcedRouteActive);
    EXPECT_EQ(e.x, 5);
    EXPECT_EQ(e.y, 2);
}

// A saved route index before the start (a damaged or foreign save) runs the route from its start.
TEST(Character, RouteIndexBeforeTheStartBeginsTheRoute) {
    for (bool forced : {true, false}) {
        for (int32_t index : {-1, -7, std::numeric_limits<int32_t>::min()}) {
            TFieldFixture f;
            f.AddMap(1, 10, 8);
            TLcfEventPageItem& page = f.AddEvent(1, 1, 3, 2);
            page.moveType = 6;
            page.moveFrequency = 8;
            for (int32_t code : {13, 15}) {
                TLcfMoveRouteItem item;
                item.code = code;
                page.moveRoute.items.push_back(item);
            }
            page.moveRoute.repeat = 0;
            f.tree.start.partyMapId = 1;
            auto test = f.Start("routeindex");
            TLcfgEventItem& e = Event(*test, 1);
            e.facing = e.direction = 2;
            if (forced) {
                Force(e, {13, 15}, 8, false, false);
                e.forcedRouteIndex = index;
            } else {
                e.routeIndex = index;
                e.stopCount = 1000;
            }
            e.updatedThisFrame = 0;
            e.FrameUpdate();
            EXPECT_EQ(e.facing, 3) << forced << " " << index;
            EXPECT_FALSE(e.forcedRouteActive) << index;
        }
    }
}

// A character standing from the top of the count a save may hold stays there, so that a save of
// it loads back the same.
TEST(Character, StandingCountStopsAtTheTopASaveHolds) {
    auto test = SmallWorld("standingtop");
    TLcfgEventItem& e = Event(*test, 1);
    e.stopCount = TLcfgCharacter::kMaxFrameCount - 1;
    for (int frame = 0; frame < 3; ++frame) {
        e.updatedThisFrame = 0;
        e.FrameUpdate();
    }
    EXPECT_EQ(e.stopCount, TLcfgCharacter::kMaxFrameCount);
}

// Speed stops at 6 although it is raised three times from 5. Command 41 cannot take transparency
// below 0, so the two 40s after it end at 2.
TEST(Character, RouteSettingCommands) {
    auto test = SmallWorld("routesettings");
    TLcfgEventItem& e = Event(*test, 1);
    e.moveSpeed = 5;
    e.transparency = 0;
    Force(e, {28, 28, 28, 41, 40, 40, 36, 26, 38}, 8, false, false);
    // None of these commands takes time, so a single call runs all nine and also ends the route.
    e.FrameUpdate();
    EXPECT_EQ(e.moveSpeed, 6);
    EXPECT_EQ(e.transparency, 2);
    EXPECT_TRUE(e.through && e.routeThrough && e.directionFixed && e.animationPaused);
    EXPECT_FALSE(e.forcedRouteActive);
}

// A character on the cell a step enters has its frame's update first, so one that steps away in
// this frame makes room; one already updated in this frame, or one that stays, does not.
TEST(Character, ACharacterInTheWayIsUpdatedBeforeItBlocks) {
    const struct {
        const char* what;
        bool routeAway;      // event 1 has a forced step to the right due now
        bool updated;        // event 1 already had this frame's update
        bool wayOutBlocked;  // the cell event 1 would step to is blocked
        bool heroMoved;
        int32_t eventX;
    } cases[] = {
        {"steps away in this frame", true, false, false, true, 4},
        {"already updated in this frame", true, true, false, false, 3},
        {"stands still", false, false, false, false, 3},
        {"cannot step away", true, false, true, false, 3},
    };
    for (const auto& c : cases) {
        auto test = SmallWorld("inthewway");
        TLcfgEventItem& e = Event(*test, 1);
        if (c.wayOutBlocked) test->game().map().upperLayer.SetCell(4, 2, kBlock);
        if (c.routeAway) Force(e, {1}, 8, false, false);
        e.updatedThisFrame = c.updated;
        TLcfgParty& hero = test->game().state().party;
        hero.Move(1);
        EXPECT_EQ(hero.x == 3, c.heroMoved) << c.what;
        EXPECT_EQ(e.x, c.eventX) << c.what;
        EXPECT_TRUE(e.updatedThisFrame) << c.what;
        // The update it had is the frame's only one: it does not step again in this frame.
        e.FrameUpdate();
        EXPECT_EQ(e.x, c.eventX) << c.what;
        if (c.heroMoved) {
            EXPECT_EQ(e.moveRemaining, 256 - 16) << c.what;
        }
    }
}

}  // namespace
}  // namespace zan
