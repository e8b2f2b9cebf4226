// The party: encounters, the troop choice, settings taken from the map tree on arrival, the
// camera's pan, the menu request and the vehicles.
#include <gtest/gtest.h>

#include <algorithm>

#include "FieldFixture.h"
#include "TRecordingFieldLinks.h"
#include "battle/TLcfBattleScene.h"
#include "core/TRandom.h"
#include "field/TLcfgFieldLinks.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// The first argument is the step count times 100, so the steps run against an average of 25. The
// cases sit on both sides of each change of chance: 4 and 5, 12 and 13, 24 and 25, 49 and 50. At 4
// steps the chance is 1 / (2 × 25), at 12 it is 1 / (1.5 × 25), and from 50 on it is 1.5 / 25.
TEST(Party, EncounterChanceBySteps) {
    const struct {
        int32_t step;
        double chance;
    } cases[] = {{1, 1 / 50.0},    {4, 1 / 50.0},   {5, 1 / 37.5},    {12, 1 / 37.5},
                 {13, 1 / 30.0},   {24, 1 / 30.0},  {25, 1.2 / 25.0}, {49, 1.2 / 25.0},
                 {50, 1.5 / 25.0}, {80, 1.5 / 25.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TLcfgParty::EncounterChance(100 * c.step, 25, 100), c.chance) << c.step;
    }
}

// Troop 2 is listed by the map and troop 3 by an area inside it. Since troop 2 is barred from the
// terrain under the hero, the choice has one candidate inside the area and none outside, which
// makes the result independent of the random draw.
TEST(Party, EncounterTroopsFromTheMapAndItsAreasOnThisTerrain) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = 3;
    f.tree.start.partyY = 3;
    for (int32_t id = 1; id <= 3; ++id) f.db.troops.FindOrCreate(id);
    f.db.troops.ById(2).SetTerrainCount(1);
    // Terrain ids count from 1 and this list from 0, so entry 0 speaks for terrain 1.
    f.db.troops.ById(2).terrains[0] = 0;  // not on terrain 1
    TLcfMapTreeItem& area = f.tree.FindOrCreate(5);
    area.entryType = 2;
    area.parentId = 1;
    // The right and bottom edges are exclusive: this rectangle holds the single cell (3, 3), where
    // the party starts, and x = 4 is already outside.
    area.areaRect = {3, 3, 4, 4};
    area.encounters.FindOrCreate(1).troopId = 3;
    f.tree.ById(1).encounters.FindOrCreate(1).troopId = 2;
    f.tree.ById(1).backgroundType = 2;
    f.tree.ById(1).backgroundName = "Plains";
    f.tree.treeOrder.push_back(5);
    auto test = f.Start("troops");
    auto links = std::make_unique<TRecordingFieldLinks>();
    // Taken before the move below, which leaves `links` null. The recorder itself stays at its
    // heap address, so the reference remains usable while the state owns it.
    const std::vector<TLcfgBattleRequest>& battles = links->battles;
    test->game().state().SetLinks(std::move(links));
    TLcfgParty& party = test->game().state().party;
    party.StartEncounterBattle();
    // A fatal check, because the lines below index the first request.
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].troopId, 3);
    EXPECT_EQ(battles[0].backdrop, "Plains");
    // An encounter may always be fled, a defeat ends the game, and nobody waits for the result.
    EXPECT_TRUE(battles[0].canEscape);
    EXPECT_FALSE(battles[0].defeatContinues);
    EXPECT_FALSE(battles[0].result.IsSet());
    EXPECT_FALSE(party.encounterPending);
    // Outside the area only troop 2 is listed, and it avoids this terrain.
    party.x = 4;
    party.StartEncounterBattle();
    // The count stays at 1: with no troop left to choose, the call returns without asking for a
    // battle.
    EXPECT_EQ(battles.size(), 1u);
}

TEST(Party, AnEncounterStrikesFirstOnceInThirtyTwo) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    f.tree.start.partyMapId = 1;
    f.db.troops.FindOrCreate(1);
    f.tree.ById(1).encounters.FindOrCreate(1).troopId = 1;
    auto test = f.Start("first-strike");
    auto links = std::make_unique<TRecordingFieldLinks>();
    const std::vector<TLcfgBattleRequest>& battles = links->battles;
    test->game().state().SetLinks(std::move(links));
    // The recorder only notes each request, so the encounters can be started back to back without
    // a battle being played between them.
    for (int i = 0; i < 3200; ++i) test->game().state().party.StartEncounterBattle();
    ASSERT_EQ(battles.size(), 3200u);
    const auto firstStrikes =
        std::count_if(battles.begin(), battles.end(), [](const auto& b) { return b.firstStrike; });
    // 100 expected; the bounds are three standard deviations (about 10) either side.
    EXPECT_GE(firstStrikes, 70);
    EXPECT_LE(firstStrikes, 130);
}

// The draw is random(32) = 0, once per encounter, with one troop to pick from (a pick among one
// draws nothing): a generator seeded alike says which encounters strike first.
TEST(Party, AnEncounterStrikesFirstWhenRandom32DrawsZero) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    f.tree.start.partyMapId = 1;
    f.db.troops.FindOrCreate(1);
    f.tree.ById(1).encounters.FindOrCreate(1).troopId = 1;
    auto test = f.Start("first-strike-draw");
    auto links = std::make_unique<TRecordingFieldLinks>();
    const std::vector<TLcfgBattleRequest>& battles = links->battles;
    test->game().state().SetLinks(std::move(links));
    for (const std::uint32_t seed : {1u, 77u}) {
        SCOPED_TRACE(seed);
        // Seeded after the game has started, so that draws made during the start cannot shift the
        // sequence compared below.
        test->game().random().Seed(seed);
        TRandom alike;
        alike.Seed(seed);
        // The recorder keeps the requests of both seeds, so each round reads from its own offset:
        // 0 for seed 1 and 640 for seed 77.
        const std::size_t before = battles.size();
        for (int i = 0; i < 640; ++i) test->game().state().party.StartEncounterBattle();
        ASSERT_EQ(battles.size(), before + 640);
        std::vector<std::size_t> expected, got;  // the encounters that strike first
        for (std::size_t i = 0; i < 640; ++i) {
            // One draw per encounter, whatever its result. Comparing positions and not just totals
            // means that a single additional draw in the party's code would shift the later
            // entries and fail the test.
            if (alike.Next(32) == 0) expected.push_back(i);
            if (battles[before + i].firstStrike) got.push_back(i);
        }
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(expected.empty());  // the seeds give some first strikes to see
    }
}

// The maps form a chain, 3 below 2 below 1. Map 3 has its own save setting, which wins over map
// 2's, while its music and teleport settings are found two levels up on map 1. In these settings 1
// allows and 2 forbids.
TEST(Party, ArrivalTakesInheritedPlaceSettings) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    f.AddMap(2, 20, 15);
    f.AddMap(3, 20, 15);
    f.tree.ById(2).parentId = 1;
    f.tree.ById(3).parentId = 2;
    f.tree.ById(1).musicType = 2;
    f.tree.ById(1).music.fileName = "Town";
    f.tree.ById(1).teleportAllowed = 2;
    f.tree.ById(2).saveAllowed = 2;
    f.tree.ById(3).saveAllowed = 1;
    f.tree.start.partyMapId = 1;
    auto test = f.Start("inherit");
    TLcfgSystem& system = test->game().state().system;
    // The party starts on map 1, whose own music is "Town". Clearing the current music first means
    // that the name checked below must come from the arrival on map 3.
    system.PlayMusic(TLcfMusic());
    test->game().state().party.SetPosition(3, 1, 1);
    EXPECT_EQ(system.currentMusic.fileName, "Town");
    EXPECT_FALSE(system.teleportAllowed);
    EXPECT_TRUE(system.saveAllowed);
    EXPECT_TRUE(system.escapeAllowed);  // nobody says: unchanged
    // Map 2 forbids saving itself, so the permission just gained on map 3 has to be withdrawn: the
    // settings are worked out again on this arrival too.
    test->game().state().party.SetPosition(2, 1, 1);
    EXPECT_FALSE(system.saveAllowed);
}

// A cell is 256 units and the camera keeps the hero 9 cells (2304) from the left edge, within the
// map's limits. For a 40-cell map the largest scroll is 40 × 256 - 5120 = 5120. A hero at 36 would
// want 6912 and is held at 5120; one at 10 starts at 256, and two steps left would give -256, held
// at 0.
TEST(Party, CameraFollowsStepsUntilTheMapEnds) {
    const struct {
        int32_t w, heroX, direction;
        int32_t scrollBefore, scrollAfter;
    } cases[] = {
        {40, 20, 6, 256 * 20 - 2304, 256 * 22 - 2304},  // follows two steps right
        {40, 20, 4, 256 * 20 - 2304, 256 * 18 - 2304},
        {20, 10, 6, 0, 0},        // a screen-wide map stays
        {40, 36, 6, 5120, 5120},  // at the right end
        {40, 10, 6, 256 * 10 - 2304, 256 * 12 - 2304},
        {40, 10, 4, 256 * 10 - 2304, 0},  // the left end is 1 cell away
    };
    for (const auto& c : cases) {
        TFieldFixture f;
        f.AddMap(1, c.w, 15);
        f.tree.start.partyMapId = 1;
        f.tree.start.partyX = c.heroX;
        f.tree.start.partyY = 7;
        auto test = f.Start("follow");
        TLcfgMap& map = test->game().state().map;
        EXPECT_EQ(map.scrollX, c.scrollBefore);
        TStandInInterpreter interpreter;
        // A step takes 8 frames at the hero's walking speed, so 16 frames make two cells. The
        // direction here is in key notation (6 right, 4 left), unlike the party's own direction
        // field, where right is 1.
        for (int i = 0; i < 16; ++i) PlayFrame(*test, interpreter, c.direction);
        // The hero moves two cells in each case, including those where the camera is held at an
        // edge.
        EXPECT_EQ(test->game().state().party.x, c.heroX + (c.direction == 6 ? 2 : -2));
        EXPECT_EQ(map.scrollX, c.scrollAfter) << c.w << " " << c.heroX;
    }
}

TEST(Party, PanMovesTheCameraOffsetAndStopsAtTheEdge) {
    TFieldFixture f;
    f.AddMap(1, 60, 40);
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = 30;
    f.tree.start.partyY = 20;
    auto test = f.Start("pan");
    TLcfgParty& party = test->game().state().party;
    TLcfgMap& map = test->game().state().map;
    const int32_t scroll = map.scrollX;
    // Two cells are 512 units, and 512 / 32 gives the 16 frames expected next.
    party.PanCamera(1, 2, 4);  // right by two cells at 32 per frame
    EXPECT_EQ(party.PanFramesLeft(), 16);
    TStandInInterpreter interpreter;
    for (int i = 0; i < 16; ++i) PlayFrame(*test, interpreter);
    // The offset is the hero's place relative to the left of the view, so it shrinks as the view
    // moves right, while the map's scroll grows by the same 512.
    EXPECT_EQ(party.cameraX, TLcfgParty::kCameraX - 512);
    EXPECT_EQ(map.scrollX, scroll + 512);
    EXPECT_EQ(party.PanFramesLeft(), 0);
    party.PanCamera(2, 40, 6);  // far down: the map runs out
    for (int i = 0; i < 100; ++i) PlayFrame(*test, interpreter);
    EXPECT_EQ(map.scrollY, 256 * 40 - TLcfgMap::kScreenHeight);
    // Frames remain although the view has reached the edge, so a nonzero count does not mean that
    // the camera is still moving.
    EXPECT_GT(party.PanFramesLeft(), 0);
}

// The menu opens in two stages: the frame with the key only sets the request, and the next frame
// turns it into the scene change and clears it.
TEST(Party, CancelRequestsTheMenu) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    f.tree.start.partyMapId = 1;
    auto test = f.Start("menu");
    TStandInInterpreter interpreter;
    PlayFrame(*test, interpreter, 0, btCancel);
    EXPECT_TRUE(test->game().state().party.menuRequested);
    PlayFrame(*test, interpreter);
    EXPECT_EQ(test->game().state().system.sceneNumber, scMenu);
    EXPECT_FALSE(test->game().state().party.menuRequested);
}

TEST(Party, AirshipTakesOffAndRefusesToLandOnWater) {
    TFieldFixture f;
    TLcfMap& map = f.AddMap(1, 20, 15);
    map.lowerLayer.SetCell(4, 2, kWater);
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = 3;
    f.tree.start.partyY = 2;
    f.tree.start.airshipMapId = 1;
    f.tree.start.airshipX = 3;
    f.tree.start.airshipY = 2;
    auto test = f.Start("airship");
    TStandInInterpreter interpreter;
    TLcfgParty& party = test->game().state().party;
    TLcfgShip& airship = test->game().state().airship;
    PlayFrame(*test, interpreter, 0, btDecision);
    EXPECT_EQ(party.vehicle, 3);
    EXPECT_TRUE(party.flying && airship.flying);
    // The climb takes 32 frames, and the airship is steered only after it is complete.
    for (int i = 0; i < 32; ++i) PlayFrame(*test, interpreter);
    EXPECT_EQ(airship.ascendRemaining, 0);
    PlayFrame(*test, interpreter, 6);  // over the water
    for (int i = 0; i < 10; ++i) PlayFrame(*test, interpreter);
    EXPECT_EQ(party.x, 4);
    EXPECT_EQ(airship.x, 4);
    PlayFrame(*test, interpreter, 0, btDecision);
    // The landing is judged at the end of the descent, not at the key press. After these 32 frames
    // the airship is already climbing again, which is why the climb counter is above zero.
    for (int i = 0; i < 32; ++i) PlayFrame(*test, interpreter);
    EXPECT_TRUE(party.flying);  // the landing was refused: it rose again
    EXPECT_GT(airship.ascendRemaining, 0);
    // Lets the second climb finish before the next direction key; 40 frames leave some to spare
    // over the 32 it needs.
    for (int i = 0; i < 40; ++i) PlayFrame(*test, interpreter);
    PlayFrame(*test, interpreter, 4);  // back over land
    for (int i = 0; i < 10; ++i) PlayFrame(*test, interpreter);
    PlayFrame(*test, interpreter, 0, btDecision);
    for (int i = 0; i < 33; ++i) PlayFrame(*test, interpreter);
    EXPECT_FALSE(party.flying);
    EXPECT_EQ(party.vehicle, 0);
    EXPECT_EQ(party.facing, 2);
}

// The event stands directly behind the row of counters. With three, they fill columns 3 to 5 and
// the event at 6 is still reached; with four, the event at 7 is out of reach. With none, it is
// simply the neighbouring cell.
TEST(Party, DecisionKeyReachesAcrossCounters) {
    const struct {
        int32_t counters;  // counter cells between the hero and the event
        bool started;
    } cases[] = {{0, true}, {1, true}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        TFieldFixture f;
        TLcfMap& map = f.AddMap(1, 20, 15);
        for (int32_t i = 0; i < c.counters; ++i) map.upperLayer.SetCell(3 + i, 2, kCounter);
        f.AddEvent(1, 1, 3 + c.counters, 2);
        f.tree.start.partyMapId = 1;
        f.tree.start.partyX = 2;
        f.tree.start.partyY = 2;
        auto test = f.Start("counter");
        // The hero starts facing down, so both fields are turned right by hand. They are separate
        // values and may differ, as when the hero sits in a boat.
        test->game().state().party.direction = test->game().state().party.facing = 1;
        TStandInInterpreter interpreter;
        PlayFrame(*test, interpreter, 0, btDecision);
        EXPECT_EQ(!interpreter.runs.empty(), c.started) << c.counters;
        EXPECT_EQ(test->game().state().map.events.ById(1).startedByDecisionKey, c.started);
    }
}

// The boat is in the next cell and the hero faces it in both rounds; only the exit from the hero's
// own cell differs.
TEST(Party, BoardingNeedsTheOwnCellToLetTheHeroLeave) {
    for (bool open : {true, false}) {
        TFieldFixture f;
        f.AddMap(1, 20, 15);
        f.tree.start.partyMapId = 1;
        f.tree.start.partyX = 2;
        f.tree.start.partyY = 2;
        f.tree.start.boatMapId = 1;
        f.tree.start.boatX = 3;
        f.tree.start.boatY = 2;
        auto test = f.Start("boardown");
        // The hero's floor tile: no way out to the right.
        if (!open) test->game().database().chipsets.ById(1).lowerPassage[18] = 0x0B;
        TLcfgParty& party = test->game().state().party;
        party.direction = party.facing = 1;
        TStandInInterpreter interpreter;
        PlayFrame(*test, interpreter, 0, btDecision);
        // One frame after the key the hero is still stepping aboard, yet the vehicle number is
        // already set. When boarding is refused, both stay 0.
        EXPECT_EQ(party.boarding != 0, open);
        EXPECT_EQ(party.vehicle, open ? 1 : 0);
    }
}

}  // namespace
}  // namespace zan
