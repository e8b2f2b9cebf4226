// Actors: the experience curve, stats by level with their caps, levelling with skill learning,
// names and equipment.
#include <gtest/gtest.h>

#include "TBattleWorld.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfPlayer.h"
#include "data/TLcfSkill.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "party/TLcfgUnitActItem.h"
#include "state/TLcfMessagePool.h"
#include "state/TLcfgSystem.h"
#include "ui/window/TLcfSkillWindow.h"

namespace zan {
namespace {

// Exercises an actor built from database records: experience, stats, skills, names, equipment,
// automatic actions and saving. The tests usually edit the records, call NewGame to build the
// actors, then act on one and read the result. Some edit records after NewGame to show what the
// actor still reads from the database. The message pool collects the lines a level-up produces,
// and the party's stock is the other side of each equipment change.
struct ActorTest : ::testing::Test, TBattleWorld {
    // The message pool's lines, oldest first; the pool is left empty.
    std::vector<std::string> TakePool() {
        std::vector<std::string> lines;
        while (game.messagePool().Count() > 0) lines.push_back(game.messagePool().Take());
        return lines;
    }
};

TEST_F(ActorTest, TheExperienceCurveFollowsBaseInflationAndCorrection) {
    struct Case {
        int32_t base, inflation, correction;
        // These are totals from level 1, not the cost of each step. In the first case 0, 30, 84,
        // 172, 307 means steps of 30, 54, 88 and 135.
        std::array<int32_t, 5> levels1to5;
    };
    const Case cases[] = {
        {30, 30, 0, {0, 30, 84, 172, 307}},
        {10, 10, 0, {0, 10, 26, 49, 82}},
        // The correction is added once per step: levels 2 to 5 gain 5, 10, 15, 20.
        {10, 10, 5, {0, 15, 36, 64, 102}},
        // 500000, then 500000 + 1000000 passes the cap.
        {500000, 50, 0, {0, 500000, 1000000, 1000000, 1000000}},
    };
    for (const Case& c : cases) {
        TLcfPlayerItem& r = ActorRecord(1);
        r.expBase = c.base;
        r.expInflation = c.inflation;
        r.expCorrection = c.correction;
        // The record is changed before the new game starts, so each case's actor begins with that
        // case's curve.
        NewGame();
        for (int32_t level = 1; level <= 5; ++level) {
            EXPECT_EQ(Actor(1).expForLevel(level), c.levels1to5[static_cast<size_t>(level - 1)])
                << c.base << "/" << c.inflation << "/" << c.correction << " level " << level;
        }
    }
}

// With this curve level 2 needs 500000 and level 3 needs 1000000, while experience stops at
// 999999, so level 3 is out of reach. The gain still fills up to 999999. Losing 600000 then leaves
// 399999, which is below 500000 and drops the actor to level 1.
TEST_F(ActorTest, ExperienceBeyondTheReachableLevelStillAccumulates) {
    ActorRecord(1).expBase = 500000;
    ActorRecord(1).expInflation = 50;
    NewGame();
    TLcfgPlayerItem& a = Actor(1);
    EXPECT_EQ(a.maxReachableLevel(), 2);
    a.gainExp(2000000, false);
    EXPECT_EQ(a.level, 2);
    EXPECT_EQ(a.exp, 999999);
    a.loseExp(600000);
    EXPECT_EQ(a.level, 1);
    EXPECT_EQ(a.exp, 399999);
}

TEST_F(ActorTest, StatsComeFromTheLevelTableWithGainsEquipmentAndCaps) {
    TLcfPlayerItem& r = ActorRecord(1);
    // The arguments are stat, level and value, so level 1 starts with 500 max HP, 0 max SP, 990
    // attack and 10 defense.
    r.SetStat(0, 1, 500);
    r.SetStat(1, 1, 0);
    r.SetStat(2, 1, 990);
    r.SetStat(3, 1, 10);
    NewGame();
    TLcfgPlayerItem& a = Actor(1);
    Item(1).itemType = ikWeapon;
    Item(1).attackBonus = 20;
    Item(1).defenseBonus = -30;
    // The weapon stays in the slot through the cases, so attack is 990 + 20, held to 999, and
    // defense is 10 - 30, held to 1.
    a.setEquipmentDirect(esWeapon, 1);
    struct Case {
        const char* what;
        // A pointer to the getter lets one loop read a different stat in each case.
        int32_t (TLcfgPlayerItem::*stat)() const;
        TGainStat gain;
        int32_t change, expected;
    };
    const Case cases[] = {
        {"max HP over the cap", &TLcfgPlayerItem::maxHp, gsMaxHp, 600, 999},
        {"max HP under one", &TLcfgPlayerItem::maxHp, gsMaxHp, -1998, 1},
        {"max SP under zero", &TLcfgPlayerItem::maxSp, gsMaxSp, -5, 0},
        {"attack with the weapon over the cap", &TLcfgPlayerItem::baseAttack, gsAttack, 0, 999},
        {"defense under one with the weapon", &TLcfgPlayerItem::baseDefense, gsDefense, 0, 1},
    };
    for (const Case& c : cases) {
        // Gains stay on the actor, so they are cleared to keep one case from feeding the next.
        a.maxHpBonus = a.maxSpBonus = a.attackGain = a.defenseGain = 0;
        a.changeGain(c.gain, c.change);
        EXPECT_EQ((a.*c.stat)(), c.expected) << c.what;
    }
    // The stored gain has a limit of its own: it stops at 999 even before it is added to the
    // level's value.
    a.changeGain(gsAttack, 2000);
    EXPECT_EQ(a.attackGain, 999);
}

TEST_F(ActorTest, SeveralLevelsAtOnceLearnEverySkillPassedWithOneLevelLine) {
    TLcfPlayerItem& r = ActorRecord(1);
    r.name = "Zan";
    // The actor will stop at level 4, so the entries for levels 2 and 3 are passed and the one for
    // level 5 is not.
    for (auto [level, skill] : {std::pair{2, 3}, std::pair{3, 1}, std::pair{5, 2}}) {
        TLcfPlayerLearningItem& entry = r.learning.Append();
        entry.level = level;
        entry.skillId = skill;
    }
    db.vocabulary.level = "Lv";
    db.vocabulary.levelUp = " up!";
    db.vocabulary.skillLearned = " learned.";
    Skill(1).name = "Fire";
    Skill(3).name = "Heal";
    NewGame();
    TLcfgPlayerItem& a = Actor(1);
    const int32_t hpBefore = a.hp;
    a.gainExp(172, true);  // level 4 on the default curve
    EXPECT_EQ(a.level, 4);
    // The list is kept in order of skill id, although skill 3 was learned first.
    EXPECT_EQ(a.skills, (std::vector<uint16_t>{1, 3}));
    // There is one level line, naming only the final level, then the skills in the order they were
    // learned and an empty closing line. The string is split after the first \x01 because a hex
    // escape would otherwise swallow the digit 4 and become \x14.
    EXPECT_EQ(TakePool(), (std::vector<std::string>{"Zan  Lv\x01"
                                                    "4\x01 up!",
                                                    "Heal learned.", "Fire learned.", ""}));
    EXPECT_EQ(a.hp, hpBefore);  // a level-up does not heal

    // Hit points are filled to the level 4 maximum first, so the loss of three levels has
    // something to cut.
    a.hp = a.maxHp();
    a.loseLevels(3);
    EXPECT_EQ(a.level, 1);
    EXPECT_EQ(a.hp, a.maxHp());    // cut to the lower maximum
    EXPECT_EQ(a.skillCount(), 2);  // learned skills stay
}

TEST_F(ActorTest, ANameEqualToTheDatabaseFollowsLaterRenames) {
    ActorRecord(1).name = "Zan";
    NewGame();
    TLcfgPlayerItem& a = Actor(1);
    a.setName("Zed");
    EXPECT_EQ(a.name(), "Zed");
    // Setting the database's own name stores a one-character marker instead of the text. The name
    // is then looked up in the record, which is why the later rename to Zanna shows through.
    a.setName("Zan");
    EXPECT_EQ(a.nameOverride, "\x01");
    ActorRecord(1).name = "Zanna";
    EXPECT_EQ(a.name(), "Zanna");

    ActorRecord(1).faceName = "Faces";
    // A face that matches the record leaves its override empty, unlike the name, which uses the
    // marker.
    a.setFace("Faces", 0);
    EXPECT_TRUE(a.faceOverride.empty());
    a.setCharset("Other", 2, true);
    EXPECT_EQ(a.charset().name, "Other");
    // The true flag passed to setCharset is stored as the level 3, not as 1.
    EXPECT_EQ(a.charsetTranslucency, 3);
}

TEST_F(ActorTest, EquipmentGoesThroughTheStockAndTwoHandedWeaponsTakeBothHands) {
    Item(1).itemType = ikWeapon;
    Item(1).twoHanded = 1;
    Item(2).itemType = ikShield;
    Item(3).itemType = ikArmour;
    NewGame();
    TLcfgPlayerItem& a = Actor(1);
    TLcfgPartyInfo& party = state.partyInfo;

    a.equip(esShield, 2);  // not in stock: the slot is filled all the same
    EXPECT_EQ(a.equippedItem(esShield), 2);
    EXPECT_EQ(party.itemCount(2), 0);

    // One copy goes into stock and equipping takes it out again, so the count returns to 0 while
    // the worn count is 1. Because the weapon needs both hands, the shield slot is emptied into
    // the stock.
    party.addItems(1, 1);
    a.equip(esWeapon, 1);
    EXPECT_EQ(a.equippedItem(esWeapon), 1);
    EXPECT_EQ(a.equippedItem(esShield), 0);
    EXPECT_EQ(party.itemCount(1), 0);
    EXPECT_EQ(party.itemCount(2), 1);  // the shield went back
    EXPECT_EQ(party.equippedCount(1), 1);

    // An item of the wrong kind leaves the slot empty and also stays in stock, as the shield is
    // still offered afterwards.
    a.equip(esArmor, 2);  // a shield is no armour
    EXPECT_EQ(a.equippedItem(esArmor), 0);
    // The choices are the one shield in stock plus a final 0, which stands for wearing nothing.
    EXPECT_EQ(a.equipChoiceCount(esShield), 2);
    EXPECT_EQ(a.equipChoiceAt(esShield, 0), 2);
    EXPECT_EQ(a.equipChoiceAt(esShield, 1), 0);
    a.unequip(esWeapon);
    EXPECT_EQ(party.itemCount(1), 1);
}

TEST_F(ActorTest, SlotsTakeOnlyTheirKindAndSecondWeaponsNeedTwoWeaponActors) {
    // Items 1 to 5 get kinds 1 to 5, so each slot should accept exactly the item numbered one
    // above it.
    for (int32_t id = 1; id <= 5; ++id) Item(id).itemType = static_cast<uint8_t>(id);
    Item(6).itemType = ikWeapon;
    Item(6).SetActorCount(1);
    // Entry 0 of the list belongs to actor 1, so this bars the weapon from that actor even though
    // its kind fits.
    Item(6).actors[0] = 0;  // not for actor 1
    ActorRecord(2).twoWeapons = 1;
    NewGame();
    for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
        for (int32_t item = 1; item <= 5; ++item) {
            EXPECT_EQ(Actor(1).canEquip(slot, item), item == slot + 1) << slot << " " << item;
        }
    }
    EXPECT_TRUE(Actor(2).canEquip(esShield, 1));
    EXPECT_FALSE(Actor(1).canEquip(esWeapon, 6));
    // An id beyond the database is refused, while 0, meaning an empty slot, is accepted.
    EXPECT_FALSE(Actor(1).canEquip(esWeapon, 99));
    EXPECT_TRUE(Actor(1).canEquip(esWeapon, 0));
}

TEST_F(ActorTest, TheAutomaticChoiceHealsAWoundedAllyOrAttacksTheFirstLivingMonster) {
    TLcfSkillItem& heal = Skill(1);
    heal.scope = ssOneAlly;
    heal.affectsHp = 1;
    heal.baseValue = 100;
    heal.variance = 0;
    heal.magicalRate = 0;
    db.system.startParty = {1, 2};
    NewGame();
    TLcfgPlayerItem& hero = Actor(1);
    SetUpTroop({1, 1});
    // Two ways of not being a target are covered: the first monster has no hit points and the
    // second is not present.
    state.troop.monsterAt(0).hp = 0;  // nothing to attack: the wounded ally is healed
    state.troop.monsterAt(1).present = false;
    Actor(2).hp = 1;
    hero.learnSkill(1);
    hero.chooseAutomaticAction();
    EXPECT_EQ(hero.action.kind, akSkill);
    EXPECT_EQ(hero.action.skillId, 1);
    EXPECT_EQ(hero.action.targetKind, tgOneMember);
    // Targets are zero-based positions in the party, so index 1 is actor 2.
    EXPECT_EQ(hero.action.targetIndex, 1);

    // With the skill forgotten and the ally at full health there is nothing to heal, so the choice
    // falls back to a plain attack.
    hero.forgetSkill(1);
    TLcfgPlayerItem& second = Actor(2);
    second.hp = second.maxHp();
    state.troop.monsterAt(1).present =
        true;  // the first monster is down: the second is the first living
    hero.chooseAutomaticAction();
    EXPECT_EQ(hero.action.kind, akBasic);
    EXPECT_EQ(hero.action.basicType, baAttack);
    EXPECT_EQ(hero.action.targetKind, tgOneMonster);
    EXPECT_EQ(hero.action.targetIndex, 1);

    Condition(2).restriction = 3;  // attacks allies at random
    hero.addCondition(2, upBattle);
    EXPECT_EQ(hero.action.kind, akBasic);
    EXPECT_EQ(hero.action.targetKind, tgOneMember);
    // The ally is picked at random, so only the range of the party of two can be checked.
    EXPECT_LT(hero.action.targetIndex, 2);
}

TEST_F(ActorTest, TheSavedTableKeepsTheMarkerAndGainsRecordsForNewDatabaseActors) {
    ActorRecord(1).name = "Zan";
    NewGame();
    TLcfgPlayerItem& a = Actor(1);
    a.setName("Zan");
    a.gainExp(100, false);
    a.learnSkill(4);
    a.addCondition(3, upMap);
    TWriteStream one;
    a.SaveToStream(one);
    const std::vector<uint8_t> nameChunk = {1, 1, 0x01};  // id 1, length 1, the marker
    EXPECT_TRUE(std::equal(nameChunk.begin(), nameChunk.end(), one.Bytes().begin()));

    TWriteStream table;
    state.actors.SaveToStream(table);
    // The table was saved before this, so it holds no record for actor 4. The copy is built from
    // the enlarged database first and loaded second, which leaves actor 4 at its starting values.
    db.actors.ResetEntries(4);  // the database gained an actor since
    TLcfgPlayer copy;
    copy.ResetAll(game);
    TReadStream in(table.Bytes());
    copy.LoadFromStream(in);
    // This stops the test on a wrong count, before the lookups by id below depend on it.
    ASSERT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.actorById(1).level, a.level);
    EXPECT_EQ(copy.actorById(1).exp, 100);
    EXPECT_EQ(copy.actorById(1).skills, (std::vector<uint16_t>{4}));
    EXPECT_TRUE(copy.actorById(1).hasCondition(3));
    EXPECT_EQ(copy.actorById(1).hp, a.hp);
    EXPECT_EQ(copy.actorById(4).level, 1);
    EXPECT_EQ(copy.actorById(4).nameOverride, "\x01");
}

}  // namespace
}  // namespace zan
