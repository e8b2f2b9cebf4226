// Writes the fixture game of the save and continue play test: the field fixture game with a potion
// and a sword to use and equip, a hero with HP to heal, and an event that hands them out at the
// start and then runs as a parallel process (counting, with waits) so that a save catches it
// half-way. Usage: save_fixture_game FOLDER
#include <exception>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>

#include "../field/FixtureGame.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"

namespace zan {
namespace {

TLcfEventScriptLine Line(int32_t code, std::initializer_list<int32_t> params) {
    TLcfEventScriptLine line;
    line.code = code;
    for (int32_t p : params) line.params.push_back(p);
    return line;
}

void WriteGame(const std::string& folder) {
    const std::string root = WriteFixtureGame(folder);
    std::ofstream(root + "ZAN_RT.ini") << "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=SaveFixture\n";

    TLcfDataBase db;
    db.LoadFromFile(root + TLcfDataBase::kFileName);
    TLcfItemItem& potion = db.items.FindOrCreate(1);
    potion.name = "Potion";
    potion.itemType = ikMedicine;
    potion.hpAmount = 5;
    potion.SetActorCount(1);
    TLcfItemItem& sword = db.items.FindOrCreate(2);
    sword.name = "Sword";
    sword.itemType = ikWeapon;
    sword.attackBonus = 4;
    sword.SetActorCount(1);
    TLcfPlayerItem& hero = db.actors.ById(1);
    hero.name = "Hero";
    for (int level = 1; level <= 50; ++level) hero.SetStat(0, level, 30);
    db.SaveToFile(root + TLcfDataBase::kFileName);

    TLcfMap map;
    map.LoadFromFile(root + TLcfBaseMapUnit::FileNameOf(1));
    TLcfEventItem& event = map.events.FindOrCreate(6);
    event.x = 1;
    event.y = 1;
    // Page 1, at once: 15 damage to the hero, three potions, a sword, 120 gold, switch 1 on.
    TLcfEventPageItem& start = *event.pages.ItemAt(0);
    start.trigger = 3;
    start.script.lines = {Line(10460, {1, 1, 1, 0, 15, 0}), Line(10320, {0, 0, 1, 0, 3}),
                          Line(10320, {0, 0, 2, 0, 1}),     Line(10310, {0, 0, 120}),
                          Line(10210, {0, 1, 1, 0}),        TLcfEventScriptLine{}};
    // Page 2, with switch 1: variable 1 + 1, wait 1 s, variable 2 + 1, over and over.
    TLcfEventPageItem& counting = event.pages.Append();
    counting.condition.flags = ecSwitchA;
    counting.condition.switchA = 1;
    counting.trigger = 4;
    counting.script.lines = {Line(10220, {0, 1, 1, 1, 0, 1}), Line(11410, {10}),
                             Line(10220, {0, 2, 2, 1, 0, 1}), TLcfEventScriptLine{}};
    map.SaveToFile(root + TLcfBaseMapUnit::FileNameOf(1));
}

}  // namespace
}  // namespace zan

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: save_fixture_game FOLDER\n";
        return 2;
    }
    try {
        zan::WriteGame(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "save_fixture_game: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
