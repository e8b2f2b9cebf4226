// A small database and a new game on it for the battler, actor and party tests: three actors,
// ten items, six conditions, four skills, two attributes and three monsters, every one in its
// reset state.
#pragma once

#include <utility>
#include <vector>

#include "TTestGame.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "data/TLcfMonGroup.h"
#include "data/TLcfMonster.h"
#include "data/TLcfPlayer.h"
#include "data/TLcfSkill.h"
#include "data/TLcfStatus.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPlayerItem.h"

namespace zan {

struct TBattleWorld {
    TTestGame test;
    TGameContext& game = test.game();
    TLcfDataBase& db = game.database();
    TLcfgSaveData& state = game.state();

    explicit TBattleWorld(TTestGameOptions options = {}) : test(std::move(options)) {
        db.actors.ResetEntries(3);
        db.items.ResetEntries(10);
        db.conditions.ResetEntries(6);
        db.skills.ResetEntries(4);
        db.attributes.ResetEntries(2);
        db.monsters.ResetEntries(3);
    }
    void NewGame() { state.ResetAll(); }
    TLcfgPlayerItem& Actor(int32_t id) { return state.actors.actorById(id); }
    TLcfPlayerItem& ActorRecord(int32_t id) { return db.actors.ById(id); }
    TLcfItemItem& Item(int32_t id) { return db.items.ById(id); }
    TLcfStatusItem& Condition(int32_t id) { return db.conditions.ById(id); }
    TLcfSkillItem& Skill(int32_t id) { return db.skills.ById(id); }
    TLcfMonsterItem& MonsterRecord(int32_t id) { return db.monsters.ById(id); }
    // Troop 1 of the database becomes these monsters, in order, and the battle's troop table.
    void SetUpTroop(const std::vector<int32_t>& monsterIds) {
        db.troops.ResetEntries(1);
        TLcfMonGroupItem& troop = db.troops.ById(1);
        troop.members.ResetEntries(static_cast<int32_t>(monsterIds.size()));
        for (size_t i = 0; i < monsterIds.size(); ++i) {
            troop.members.ItemAt(static_cast<int32_t>(i))->monsterId = monsterIds[i];
        }
        state.troop.setupTroop(1);
    }
    TLcfgMonsterItem& Monster(int32_t index) { return state.troop.monsterAt(index); }
    // Every level of a stat kind at one value.
    void FlatStat(int32_t actorId, int32_t kind, int32_t value) {
        for (int32_t level = 1; level <= 50; ++level)
            ActorRecord(actorId).SetStat(kind, level, value);
    }
};

}  // namespace zan
