// The party: encounters, the troop choice, settings taken from the map tree on arrival, the
// camera's pan, the menu request and the vehicles.
#include <gtest/gtest.h>

#include "FieldFixture.h"

namespace zan {
namespace {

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

TEST(Party, EncounterTroopsFromTheMapAndItsAreasOnThisTerrain) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = 3;
    f.tree.start.partyY = 3;
    for (int32_t id = 1; id <= 3; ++id) f.db.troops.FindOrCreate(id);
    f.db.troops.ById(2).SetTerrainCount(1);
    f.db.troops.ById(2).terrains[0] = 0;  // not on terrain 1
    TLcfMapTreeItem& area = f.tree.FindOrCreate(5);
    area.entryType = 2;
    area.parentId = 1;
    area.areaRect = {3, 3, 4, 4};
    area.encounters.FindOrCreate(1).troopId = 3;
    f.tree.ById(1).encounters.FindOrCreate(1).troopId = 2;
    f.tree.ById(1).backgroundType = 2;
    f.tree.ById(1).backgroundName = "Plains";
    f.tree.treeOrder.push_back(5);
    auto test = f.Start("troops");
    TLcfgParty& party = test->game().state().party;
    party.StartEncounterBattle();
    TLcfgFieldLinks& links = test->game().state().links();
    ASSERT_TRUE(links.battleRequested);
    EXPECT_EQ(links.battle.troopId, 3);
    EXPECT_EQ(links.battle.background, "Plains");
    EXPECT_EQ(test->game().state().system.sceneNumber, scBattle);
    // Outside the area only troop 2 is listed, and it avoids this terrain.
    links.battleRequested = false;
    party.x = 4;
    party.StartEncounterBattle();
    EXPECT_FALSE(links.battleRequested);
}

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
    TLcfgFieldLinks& links = test->game().state().links();
    links.PlayMusic(TLcfMusic());
    test->game().state().party.SetPosition(3, 1, 1);
    EXPECT_EQ(links.playing.fileName, "Town");
    EXPECT_FALSE(links.teleportAllowed);
    EXPECT_TRUE(links.saveAllowed);
    EXPECT_TRUE(links.escapeAllowed);  // nobody says: unchanged
    test->game().state().party.SetPosition(2, 1, 1);
    EXPECT_FALSE(links.saveAllowed);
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
    party.PanCamera(1, 2, 4);  // right by two cells at 32 per frame
    EXPECT_EQ(party.PanFramesLeft(), 16);
    TStandInInterpreter interpreter;
    for (int i = 0; i < 16; ++i) PlayFrame(*test, interpreter);
    EXPECT_EQ(party.cameraX, TLcfgParty::kCameraX - 512);
    EXPECT_EQ(map.scrollX, scroll + 512);
    EXPECT_EQ(party.PanFramesLeft(), 0);
    party.PanCamera(2, 40, 6);  // far down: the map runs out
    for (int i = 0; i < 100; ++i) PlayFrame(*test, interpreter);
    EXPECT_EQ(map.scrollY, 256 * 40 - TLcfgMap::kScreenHeight);
    EXPECT_GT(party.PanFramesLeft(), 0);
}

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
    for (int i = 0; i < 32; ++i) PlayFrame(*test, interpreter);
    EXPECT_EQ(airship.ascendRemaining, 0);
    PlayFrame(*test, interpreter, 6);  // over the water
    for (int i = 0; i < 10; ++i) PlayFrame(*test, interpreter);
    EXPECT_EQ(party.x, 4);
    EXPECT_EQ(airship.x, 4);
    PlayFrame(*test, interpreter, 0, btDecision);
    for (int i = 0; i < 32; ++i) PlayFrame(*test, interpreter);
    EXPECT_TRUE(party.flying);  // the landing was refused: it rose again
    EXPECT_GT(airship.ascendRemaining, 0);
    for (int i = 0; i < 40; ++i) PlayFrame(*test, interpreter);
    PlayFrame(*test, interpreter, 4);  // back over land
    for (int i = 0; i < 10; ++i) PlayFrame(*test, interpreter);
    PlayFrame(*test, interpreter, 0, btDecision);
    for (int i = 0; i < 33; ++i) PlayFrame(*test, interpreter);
    EXPECT_FALSE(party.flying);
    EXPECT_EQ(party.vehicle, 0);
    EXPECT_EQ(party.facing, 2);
}

}  // namespace
}  // namespace zan
