// The small game the save-file fuzzer reads saves into and plays, and its seeds are written from:
// three actors, a party of two, one map whose events walk a route with a jump, talk and run in
// parallel.
#pragma once

#include <initializer_list>
#include <string>

#include "TFuzzGame.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfEventScript.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"

namespace zan {

struct TSaveFuzzGame : TFuzzGame {
    TSaveFuzzGame() : TFuzzGame("save", WriteGameFiles) {}

private:
    static TLcfEventScriptLine Line(int32_t code, std::initializer_list<int32_t> params,
                                    const char* text = "") {
        TLcfEventScriptLine line;
        line.code = code;
        line.text = text;
        for (int32_t p : params) line.params.push_back(p);
        return line;
    }

    static void WriteGameFiles(const std::string& folder) {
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
