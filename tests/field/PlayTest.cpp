// Headless play on fixture games: the hero walks, meets a wall, touches events, rides the boat
// and changes maps; each stage is checked in the state dump.
#include <gtest/gtest.h>

#include "FieldFixture.h"
#include "app/dump/TStateDump.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"

namespace zan {
namespace {

void Hold(TTestGame& test, TStandInInterpreter& interpreter, int direction, int frames) {
    for (int i = 0; i < frames; ++i) PlayFrame(test, interpreter, direction);
}

std::string Party(int map, int x, int y, int direction, int vehicle = 0, int facing = -1) {
    return "\"party\": {\"mapId\": " + std::to_string(map) + ", \"x\": " + std::to_string(x) +
           ", \"y\": " + std::to_string(y) + ", \"direction\": " + std::to_string(direction) +
           ", \"facing\": " + std::to_string(facing < 0 ? direction : facing) +
           ", \"moveRemaining\": 0, \"vehicle\": " + std::to_string(vehicle) + "}";
}

// Whitespace-free form, so the comparison does not depend on the writer's line breaks.
std::string Squeezed(std::string text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n') out += c;
    }
    return out;
}

void ExpectInDump(TTestGame& test, const std::string& part) {
    const std::string dump = Squeezed(FieldDump(test.game()));
    EXPECT_NE(dump.find(Squeezed(part)), std::string::npos) << dump << "\nwanted " << part;
}

TEST(Play, WalkIntoAWallAndEventsThenOntoAnotherMap) {
    TFieldFixture f;
    TLcfMap& first = f.AddMap(1, 20, 15);
    first.upperLayer.SetCell(8, 2, kBlock);
    f.AddEvent(1, 1, 7, 4, 1);  // hero touch
    f.AddEvent(1, 2, 5, 3, 1);  // hero touch: the way to map 2
    f.AddMap(2, 20, 15);
    f.AddEvent(2, 1, 1, 1);
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = 2;
    f.tree.start.partyY = 2;
    auto test = f.Start("play");
    TStandInInterpreter interpreter;
    interpreter.actions[2] = [](TGameContext& game) { game.state().party.SetPosition(2, 4, 4); };
    ExpectInDump(*test, Party(1, 2, 2, 2));
    ExpectInDump(*test, R"("events": [{"id": 1, "x": 7, "y": 4, "direction": 2, "facing": 2,
                 "active": true, "page": 1}, {"id": 2, "x": 5, "y": 3)");

    Hold(*test, interpreter, 6, 24);  // three cells of 8 frames
    ExpectInDump(*test, Party(1, 5, 2, 1));
    Hold(*test, interpreter, 6, 40);  // the wall at column 8 stops the hero
    ExpectInDump(*test, Party(1, 7, 2, 1));
    EXPECT_TRUE(interpreter.runs.empty());

    Hold(*test, interpreter, 2, 9);  // one cell down, then against event 1
    ExpectInDump(*test, Party(1, 7, 3, 2));
    EXPECT_EQ(interpreter.runs, std::vector<int32_t>{1});
    Hold(*test, interpreter, 0, 10);
    EXPECT_EQ(interpreter.runs, std::vector<int32_t>{1});  // once
    // It turned to the hero while it ran, and back to its direction when the run ended.
    ExpectInDump(*test, R"({"id": 1, "x": 7, "y": 4, "direction": 2, "facing": 2)");

    Hold(*test, interpreter, 4, 9);  // one cell left, then against event 2: to map 2
    EXPECT_EQ(interpreter.runs, (std::vector<int32_t>{1, 2}));
    ExpectInDump(*test, Party(2, 4, 4, 3));
    ExpectInDump(*test, R"("events": [{"id": 1, "x": 1, "y": 1, "direction": 2, "facing": 2,
                 "active": true, "page": 1}])");
    EXPECT_EQ(test->game().map().id, 2);

    // The whole document carries the keys.
    const std::string whole = StateDumpText(&test->game(), {});
    EXPECT_NE(whole.find("\"party\""), std::string::npos);
    EXPECT_NE(whole.find("\"events\""), std::string::npos);
}

TEST(Play, BoardTheBoatCrossTheWaterAndLeave) {
    TFieldFixture f;
    TLcfMap& map = f.AddMap(1, 20, 15);
    for (int32_t y = 0; y < 15; ++y) {
        for (int32_t x = 5; x <= 8; ++x) map.lowerLayer.SetCell(x, y, kWater);
    }
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = 3;
    f.tree.start.partyY = 2;
    f.tree.start.boatMapId = 1;
    f.tree.start.boatX = 5;
    f.tree.start.boatY = 2;
    auto test = f.Start("boat");
    TStandInInterpreter interpreter;
    TLcfgShip& boat = test->game().state().boat;
    Hold(*test, interpreter, 6, 20);  // the water stops the walking hero
    ExpectInDump(*test, Party(1, 4, 2, 1));
    PlayFrame(*test, interpreter, 0, btDecision);
    Hold(*test, interpreter, 0, 8);
    ExpectInDump(*test, Party(1, 5, 2, 1, 1, 3));  // aboard, the hero faces left
    EXPECT_TRUE(test->game().state().party.aboard);
    Hold(*test, interpreter, 6, 40);  // across the water, up to the far shore
    ExpectInDump(*test, Party(1, 8, 2, 1, 1));
    EXPECT_EQ(boat.x, 8);
    PlayFrame(*test, interpreter, 0, btDecision);
    Hold(*test, interpreter, 0, 8);
    ExpectInDump(*test, Party(1, 9, 2, 1, 0));
    EXPECT_FALSE(test->game().state().party.aboard);
    EXPECT_EQ(boat.x, 8);
    EXPECT_EQ(boat.facing, 3);
}

TEST(Play, SavedPartyAndEventsComeBackUnlessTheMapChanged) {
    for (bool mapEdited : {false, true}) {
        TFieldFixture f;
        f.AddMap(1, 20, 15);
        f.AddMap(2, 20, 15);
        f.AddEvent(2, 1, 1, 1);
        f.tree.start.partyMapId = 1;
        auto test = f.Start("saved");
        TLcfgSaveData& state = test->game().state();
        state.party.SetPosition(2, 6, 7);
        state.map.events.ById(1).x = 9;
        TWriteStream party, events;
        state.party.SaveToStream(party);
        state.map.events.SaveToStream(events);
        state.party.SetPosition(1, 0, 0);
        TReadStream partyIn(party.Bytes());
        state.party.LoadFromStream(partyIn);           // loads map 2 again
        if (mapEdited) state.party.mapSaveCount = -1;  // saved before the map file changed
        TReadStream eventsIn(events.Bytes());
        state.map.events.LoadFromStream(eventsIn);
        ExpectInDump(*test, Party(2, 6, 7, 2));
        EXPECT_EQ(state.map.events.ById(1).x, mapEdited ? 1 : 9) << mapEdited;
        EXPECT_EQ(state.map.events.ById(1).PageNumber(), 1);
    }
}

}  // namespace
}  // namespace zan
