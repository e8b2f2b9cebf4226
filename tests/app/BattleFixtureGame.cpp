// Writes the fixture game of the battle-test run: the field fixture game with a troop of two weak
// monsters, a battle-test party of one strong actor, a backdrop and a monster picture. Usage:
// battle_fixture_game FOLDER
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "../battle/BattleFixture.h"
#include "../field/FixtureGame.h"
#include "data/TLcfDataBase.h"

namespace zan {
namespace {

void WriteGame(const std::string& folder) {
    const std::string root = WriteFixtureGame(folder);
    std::ofstream(root + "ZAN_RT.ini") << "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=BattleFixture\n";
    WriteBattleArt(root);
    TLcfDataBase db;
    db.LoadFromFile(root + TLcfDataBase::kFileName);
    TLcfMonsterItem& slime = db.monsters.FindOrCreate(1);
    slime.name = "Slime";
    slime.graphicName = "Blob";
    slime.maxHp = 1;
    slime.attack = slime.defense = slime.spirit = 1;
    slime.exp = 7;
    slime.gold = 9;
    slime.dropItemId = 0;
    TLcfMonGroupItem& troop = db.troops.FindOrCreate(1);
    troop.name = "Slimes";
    troop.members.ResetEntries(0);
    for (int32_t x : {120, 200}) {
        TLcfMonGroupMonsterItem& member = troop.members.Append();
        member.monsterId = 1;
        member.x = x;
        member.y = 100;
    }
    TLcfPlayerItem& hero = db.actors.ById(1);
    for (int level = 1; level <= 50; ++level) {
        hero.SetStat(0, level, 400);
        hero.SetStat(2, level, 300);
        hero.SetStat(3, level, 200);
    }
    db.system.battleTestBackground = "Meadow";
    db.system.battleTestParty.ResetEntries(1);
    TLcfTestPlayerItem& member = *db.system.battleTestParty.ItemAt(0);
    member.actorId = 1;
    member.level = 3;
    db.SaveToFile(root + TLcfDataBase::kFileName);
}

}  // namespace
}  // namespace zan

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: battle_fixture_game FOLDER\n";
        return 2;
    }
    try {
        zan::WriteGame(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "battle_fixture_game: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
