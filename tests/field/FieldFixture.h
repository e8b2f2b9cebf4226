// Small fixture games for the field tests, built through the data classes and written to a
// folder of the test's build directory, and a stand-in for the foreground interpreter.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TTestGame.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"

namespace zan {

// Tiles of the fixture chipset.
enum : uint16_t {
    kFloor = 5000,       // plain lower tile, passable every way
    kWallTile = 5001,    // plain lower tile, passable no way
    kWater = 0,          // water: terrain 2, boats and ships only
    kNoUpper = 10000,    // the empty upper tile (star, every way)
    kBlock = 10001,      // upper tile that blocks every way
    kCounter = 10002,    // upper counter tile (blocks, counter bit)
    kStarBlock = 10003,  // star tile that lets every way: the lower tile decides
};

class TFieldFixture {
public:
    TFieldFixture();

    TLcfDataBase db;
    TLcfMapTree tree;
    std::map<int32_t, std::unique_ptr<TLcfMap>> maps;
    // The game starts as a test play from the editor.
    bool testPlay = false;

    // A w by h map of floor, a child of the root in the tree.
    TLcfMap& AddMap(int32_t id, int32_t w, int32_t h);
    // An event with one page whose list holds one command before the end line.
    TLcfEventPageItem& AddEvent(int32_t mapId, int32_t id, int32_t x, int32_t y,
                                uint8_t trigger = 0, uint8_t layer = 1);

    // Writes the game into a folder named `name` and starts it with the party at the start;
    // `addFiles` may write more files into the folder first.
    std::unique_ptr<TTestGame> Start(const std::string& name,
                                     const std::function<void(const std::string&)>& addFiles = {});
};

// Takes start requests as the foreground interpreter will: every requested event's run is
// recorded, its action (if any) runs, and the run finishes at once.
class TStandInInterpreter {
public:
    std::vector<int32_t> runs;
    std::map<int32_t, std::function<void(TGameContext&)>> actions;

    void Step(TGameContext& game);
};

// One field frame with the given input: the world's update, then the stand-in interpreter.
void PlayFrame(TTestGame& test, TStandInInterpreter& interpreter, int direction = 0,
               uint16_t pressed = 0);
// One frame of the current scene, as the main loop runs it but without drawing, with `pressed`
// newly pressed (and repeating).
void SceneFrame(TGameContext& game, uint16_t pressed = 0);
// The dump's "party" and "events" keys as text.
std::string FieldDump(TGameContext& game);

}  // namespace zan
