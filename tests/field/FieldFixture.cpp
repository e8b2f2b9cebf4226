// Field fixture games.
#include "FieldFixture.h"

#include <filesystem>

#include "app/dump/TStateDump.h"
#include "core/TMultiInput.h"
#include "data/json/Json.h"
#include "field/FieldWorld.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "scene/TLcfScene.h"
#include "state/TLcfgSystem.h"

namespace zan {

// Sets up the small database the tests share: one chipset, two terrains, one actor and the tree's
// root entry. Tests add whatever else they need before calling Start.
TFieldFixture::TFieldFixture() {
    TLcfChipSetItem& chip = db.chipsets.FindOrCreate(1);
    // Lower table: plain tile k is entry 18 + k; water is entry 0.
    chip.lowerPassage[19] = 0;
    chip.lowerPassage[0] = 0;
    // Ties water to terrain 2, defined below as open to boats and ships but closed to airship
    // landing.
    chip.terrainIds[0] = 2;
    chip.upperPassage[1] = 0;
    chip.upperPassage[2] = 0x40;
    chip.upperPassage[3] = 0x1F;
    db.terrains.FindOrCreate(1).name = "Ground";
    TLcfGroundItem& water = db.terrains.FindOrCreate(2);
    water.name = "Water";
    water.boatPassable = water.shipPassable = 1;
    water.airshipLanding = 0;
    db.actors.FindOrCreate(1).charsetName = "Hero";
    tree.FindOrCreate(0);
    tree.treeOrder = {0};
}

// Call it once per id: a second call replaces the map and lists the id twice in treeOrder. The
// returned reference stays valid because the map object itself does not move, only its ownership.
TLcfMap& TFieldFixture::AddMap(int32_t id, int32_t w, int32_t h) {
    auto map = std::make_unique<TLcfMap>();
    map->Reset();
    map->width = w;
    map->height = h;
    map->lowerLayer.Resize(w, h);
    map->upperLayer.Resize(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            map->lowerLayer.SetCell(x, y, kFloor);
            map->upperLayer.SetCell(x, y, kNoUpper);
        }
    }
    TLcfMapTreeItem& entry = tree.FindOrCreate(id);
    entry.entryType = 1;
    entry.parentId = 0;
    entry.encounterSteps = 0;
    tree.treeOrder.push_back(id);
    TLcfMap& ref = *map;
    maps[id] = std::move(map);
    return ref;
}

TLcfEventPageItem& TFieldFixture::AddEvent(int32_t mapId, int32_t id, int32_t x, int32_t y,
                                           uint8_t trigger, uint8_t layer) {
    // The map must have been added first, since at() throws for an unknown id.
    TLcfEventItem& e = maps.at(mapId)->events.FindOrCreate(id);
    e.x = x;
    e.y = y;
    TLcfEventPageItem& page = *e.pages.ItemAt(0);
    page.trigger = trigger;
    page.layer = layer;
    page.graphicFile = "Person";
    TLcfEventScriptLine line;
    line.code = 10110;
    line.text = "Hello";
    // The command goes in front so that the end line of a new script stays last. It also gives the
    // event something to run, without which an automatic event does not start.
    page.script.lines.insert(page.script.lines.begin(), line);
    return page;
}

std::unique_ptr<TTestGame> TFieldFixture::Start(
    const std::string& name, const std::function<void(const std::string&)>& addFiles) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(ZAN_TEST_WORK) / name;
    // The name is also the folder, so a second Start with the same name wipes the first game's
    // files.
    fs::remove_all(folder);
    fs::create_directories(folder);
    db.SaveToFile((folder / TLcfDataBase::kFileName).string());
    tree.SaveToFile((folder / TLcfMapTree::kFileName).string());
    for (auto& [id, map] : maps) {
        map->SaveToFile((folder / TLcfBaseMapUnit::FileNameOf(id)).string());
    }
    // Runs after the data is saved and before the game opens the folder, so extra files can add to
    // the saved ones or replace them.
    if (addFiles) addFiles(folder.string());
    auto test = std::make_unique<TTestGame>(
        TTestGameOptions{.gameFolder = folder.string(), .testPlay = testPlay});
    // Uses the start position in the tree, which tests must therefore set before Start.
    PlacePartyAtStart(test->game());
    return test;
}

void TStandInInterpreter::Step(TGameContext& game) {
    TLcfgEvent& events = game.state().map.events;
    for (int32_t i = 0; i < events.Count(); ++i) {
        TLcfgEventItem& e = *events.ItemAt(i);
        if (!e.startRequested) continue;
        // Cleared before the action runs, so the same request is not served twice.
        e.startRequested = 0;
        // Copied because the event may be gone once an action has changed maps.
        const int32_t id = e.id;
        runs.push_back(id);
        auto action = actions.find(id);
        if (action != actions.end()) {
            // An event with an action gets no FinishRun from here, so it stays frozen unless the
            // action ends the run. Requests further down the list wait for the next Step.
            action->second(game);
            return;  // the action may have changed maps
        }
        e.FinishRun();
    }
}

void PlayFrame(TTestGame& test, TStandInInterpreter& interpreter, int direction, uint16_t pressed) {
    TMultiInput& input = test.game().input();
    input.inputDirection = direction;
    input.pressedButtons = pressed;
    input.heldButtons = pressed;
    // The world update raises start requests and Step serves them in the same frame, so one call
    // is enough to see an event run.
    UpdateFieldWorld(test.game());
    interpreter.Step(test.game());
    ++test.game().state().system.frameCount;
}

void SceneFrame(TGameContext& game, uint16_t pressed) {
    TMultiInput& input = game.input();
    input.Poll();
    // Added after Poll so that the simulated buttons join the input already gathered for this
    // frame.
    input.pressedButtons |= pressed;
    input.repeatButtons |= pressed;
    TLcfgSystem& system = game.state().system;
    // The scene is looked up anew on each call, so a scene change takes effect with the next
    // frame.
    game.scene(system.sceneNumber)->Update();
    ++system.frameCount;
}

std::string FieldDump(TGameContext& game) {
    TJsonWriter out;
    out.BeginObject();
    DumpField(game, out);
    out.EndObject();
    return out.Text();
}

}  // namespace zan
