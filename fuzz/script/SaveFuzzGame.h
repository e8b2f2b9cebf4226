// The small game the save-file fuzzer reads saves into and plays, and its seeds are written from:
// three actors, a party of two, one map whose events walk a route with a jump, talk and run in
// parallel, on a fresh game context over the headless platform with every scene in place.
#pragma once

#include <unistd.h>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "battle/TLcfBattleScene.h"
#include "core/TMultiInput.h"
#include "core/TVeloraDraw.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfEventScript.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "field/FieldWorld.h"
#include "game/TGame.h"
#include "platform/audio/TNullAudioOutput.h"
#include "platform/font/TGlyphSource.h"
#include "platform/headless/THeadlessPlatform.h"
#include "scene/TLcfScene.h"
#include "scenes/TLcfDebugScene.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfGameOverScene.h"
#include "scenes/TLcfMenuScene.h"
#include "scenes/TLcfNameScene.h"
#include "scenes/TLcfSaveFileScene.h"
#include "scenes/TLcfShopScene.h"
#include "scenes/TLcfTitleScene.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

class TBlankGlyphs : public TGlyphSource {
public:
    bool RenderGlyph(char32_t, TGlyphWidth, int, TGlyph& glyph) override {
        glyph = {};
        return true;
    }
};

struct TSaveFuzzGame {
    TSaveFuzzGame() {
        std::error_code ec;
        folder = (std::filesystem::temp_directory_path(ec) /
                  ("zan-save-fuzz-" + std::to_string(::getpid())))
                     .string() +
                 "/";
        std::filesystem::create_directories(folder, ec);
        WriteGameFiles();
        TGameServicesOptions options;
        options.gameFolder = folder;
        options.audio.output = std::make_unique<TNullAudioOutput>(48000);
        options.audio.synthFactory = [](int) { return std::unique_ptr<TMidiSynth>(); };
        options.glyphs = std::make_unique<TBlankGlyphs>();
        game = std::make_unique<TGame>(draw, std::move(options));
        context = &game->context();
        game->LoadGameData();
        context->input().Start();
        TGameContext& g = *context;
        scenes[scField] = std::make_unique<TLcfFieldScene>(g);
        scenes[scMenu] = std::make_unique<TLcfMenuScene>(g);
        scenes[scBattle] = std::make_unique<TLcfBattleScene>(g);
        scenes[scShop] = std::make_unique<TLcfShopScene>(g);
        scenes[scName] = std::make_unique<TLcfNameScene>(g);
        scenes[scSaveFile] = std::make_unique<TLcfSaveFileScene>(g);
        scenes[scTitle] = std::make_unique<TLcfTitleScene>(g);
        scenes[scGameOver] = std::make_unique<TLcfGameOverScene>(g);
        scenes[scDebug] = std::make_unique<TLcfDebugScene>(g);
        for (std::size_t n = 0; n < scenes.size(); ++n)
            g.SetScene(static_cast<int>(n), scenes[n].get());
    }
    ~TSaveFuzzGame() {
        context->input().Stop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    TSaveFuzzGame(const TSaveFuzzGame&) = delete;
    TSaveFuzzGame& operator=(const TSaveFuzzGame&) = delete;

    // A new game on the map, with every scene as at the start of the program. (With the party
    // on no map, a load that fails would leave the map of the file in memory, which the next
    // save's map counter shows.)
    void ResetAll() {
        context->state().ResetAll();
        for (auto& scene : scenes) scene->Reset();
        PlacePartyAtStart(*context);
        draw.board().SetBrightness(100);
    }

    THeadlessPlatform platform;
    TVeloraDraw draw{platform};
    std::string folder;
    std::unique_ptr<TGame> game;
    TGameContext* context = nullptr;
    std::array<std::unique_ptr<TLcfScene>, 9> scenes;

private:
    static TLcfEventScriptLine Line(int32_t code, std::initializer_list<int32_t> params,
                                    const char* text = "") {
        TLcfEventScriptLine line;
        line.code = code;
        line.text = text;
        for (int32_t p : params) line.params.push_back(p);
        return line;
    }

    void WriteGameFiles() {
        TLcfDataBase db;
        for (int id = 1; id <= 3; ++id) db.actors.FindOrCreate(id).name = "Actor";
        db.system.startParty = {1, 3};
        db.system.startPartyCount = 2;
        db.chipsets.FindOrCreate(1);
        db.terrains.FindOrCreate(1).name = "Ground";
        db.troops.FindOrCreate(1);
        db.SaveToFile(folder + TLcfDataBase::kFileName);

        TLcfMapTree tree;
        tree.FindOrCreate(0);
        TLcfMapTreeItem& entry = tree.FindOrCreate(1);
        entry.entryType = 1;
        entry.parentId = 0;
        tree.treeOrder = {0, 1};
        tree.start.partyMapId = 1;
        tree.start.partyX = 5;
        tree.start.partyY = 5;
        tree.SaveToFile(folder + TLcfMapTree::kFileName);

        TLcfMap map;
        map.Reset();
        map.width = 20;
        map.height = 15;
        map.lowerLayer.Resize(20, 15);
        map.upperLayer.Resize(20, 15);
        for (int32_t y = 0; y < 15; ++y) {
            for (int32_t x = 0; x < 20; ++x) {
                map.lowerLayer.SetCell(x, y, 5000);
                map.upperLayer.SetCell(x, y, 10000);
            }
        }
        // Walks a repeating route with a jump in it.
        TLcfEventItem& walker = map.events.FindOrCreate(1);
        walker.x = 3;
        walker.y = 3;
        TLcfEventPageItem& walk = *walker.pages.ItemAt(0);
        walk.moveType = 6;
        walk.moveFrequency = 8;
        for (int32_t code : {1, 2, 24, 3, 25, 0, 13, 23}) {
            TLcfMoveRouteItem item;
            item.code = code;
            walk.moveRoute.items.push_back(item);
        }
        walk.moveRoute.repeat = 1;
        // Talks when spoken to.
        TLcfEventItem& talker = map.events.FindOrCreate(2);
        talker.x = 6;
        talker.y = 5;
        TLcfEventPageItem& talk = *talker.pages.ItemAt(0);
        talk.script.lines.insert(talk.script.lines.begin(), Line(10110, {}, "Hello"));
        // Counts in variable 1 while it runs in parallel.
        TLcfEventItem& counter = map.events.FindOrCreate(3);
        counter.x = 10;
        counter.y = 10;
        TLcfEventPageItem& count = *counter.pages.ItemAt(0);
        count.trigger = 4;
        count.script.lines.insert(count.script.lines.begin(), Line(10220, {0, 1, 1, 1, 0, 1}));
        map.SaveToFile(folder + TLcfBaseMapUnit::FileNameOf(1));
    }
};

}  // namespace zan
