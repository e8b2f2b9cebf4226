// The table rules: set lengths on writing, per-id look-ups, checked look-ups, chipset tables
// by tile id and the chipset's written chunks.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/TLcfAnimation.h"
#include "data/TLcfAttrib.h"
#include "data/TLcfChipSet.h"
#include "data/TLcfGround.h"
#include "data/TLcfItem.h"
#include "data/TLcfMonGroup.h"
#include "data/TLcfMonster.h"
#include "data/TLcfPlayer.h"
#include "data/TLcfSkill.h"
#include "data/TLcfStatus.h"

namespace zan {
namespace {

using TSet = std::vector<uint8_t>;

// The ids of a written record's chunks, in order.
std::vector<int32_t> ChunkIds(const std::string& record) {
    // Only the outer chunks are listed; lists nested in a payload are skipped along with it. The
    // walk depends on the closing id 0 to stop.
    TReadStream in(record);
    std::vector<int32_t> ids;
    for (int32_t id; (id = static_cast<int32_t>(ReadVarInt(in))) != 0;) {
        ids.push_back(id);
        // The length has to be read before the payload can be skipped, which leaves the stream at
        // the next chunk's id.
        in.Skip(ReadVarInt(in));
    }
    return ids;
}

template <class T>
std::string Written(T& record) {
    TWriteStream out;
    record.SaveToStream(out);
    return out.Bytes();
}

template <class T>
void ReadBack(T& record, const std::string& bytes) {
    // The record keeps whatever id the caller gave it. Set the id first where defaults depend on
    // it, as the condition test does.
    TReadStream in(bytes);
    record.LoadFromStream(in);
}

// Writes one entry through its list (capped by lists of the given sizes, or uncapped for
// -1) and returns the condition and attribute sets as read back.
template <class List, class Item>
std::pair<TSet, TSet> WrittenSets(TSet Item::*conditionSet, TSet Item::*attributeSet,
                                  TSet conditionsIn, TSet attributesIn, int32_t limit) {
    List list;
    TLcfStatus conditions;
    TLcfAttrib attributes;
    // These two lists matter only for their entry counts, which act as the caps. With limit 2, ids
    // 1 and 2 exist and a set may keep at most two values.
    conditions.ResetEntries(limit);
    attributes.ResetEntries(limit);
    // The list is handed the addresses of both locals, so they have to stay alive until
    // SaveToStream below has run. With -1 the call is left out and no cap applies.
    if (limit >= 0) list.LimitSetsBy(&conditions, &attributes);
    Item& entry = list.FindOrCreate(1);
    entry.*conditionSet = conditionsIn;
    entry.*attributeSet = attributesIn;
    TWriteStream out;
    list.SaveToStream(out);
    // The list read back has no caps of its own, so any shortening seen in the result took place
    // during writing.
    List back;
    TReadStream in(out.Bytes());
    back.LoadFromStream(in);
    return {back.ItemAt(0)->*conditionSet, back.ItemAt(0)->*attributeSet};
}

// One row of the set test. The limit is the entry count of both capping lists: -1 means no cap,
// and 0 leaves no room for any value.
struct TSetCase {
    const char* what;
    // std::function gives the four list types one common signature, so their rows can share a
    // single table.
    std::function<std::pair<TSet, TSet>(TSet, TSet, int32_t)> write;
    TSet conditions, attributes;
    int32_t limit;
    TSet expectedConditions, expectedAttributes;
};

// Only the list type is named here and in the lambdas below; the entry type is deduced from the
// member pointers.
const auto kActor = [](TSet c, TSet a, int32_t limit) {
    return WrittenSets<TLcfPlayer>(&TLcfPlayerItem::conditionRanks, &TLcfPlayerItem::attributeRanks,
                                   c, a, limit);
};
const auto kSkill = [](TSet c, TSet a, int32_t limit) {
    return WrittenSets<TLcfSkill>(&TLcfSkillItem::conditions, &TLcfSkillItem::attributes, c, a,
                                  limit);
};
const auto kItem = [](TSet c, TSet a, int32_t limit) {
    return WrittenSets<TLcfItem>(&TLcfItemItem::conditions, &TLcfItemItem::attributes, c, a, limit);
};
const auto kMonster = [](TSet c, TSet a, int32_t limit) {
    return WrittenSets<TLcfMonster>(&TLcfMonsterItem::conditionRanks,
                                    &TLcfMonsterItem::attributeRanks, c, a, limit);
};

// Writing first cuts a set to the cap and then drops trailing defaults: 2 for actor ranks, 0 for
// skill and item sets, 1 for monster conditions and 2 for monster attributes. The last row depends
// on that order: {0, 2, 4} capped at 2 becomes {0, 2} and then {0}, whereas trimming first would
// leave {0, 2}. Defaults in front of another value stay, because a value's position is its id.
const TSetCase kSetCases[] = {
    {"actor trailing C ranks", kActor, {0, 2, 4, 2, 2}, {2, 2}, -1, {0, 2, 4}, {}},
    {"actor capped", kActor, {0, 1, 4, 3}, {4, 3, 1}, 2, {0, 1}, {4, 3}},
    {"actor inner defaults kept", kActor, {2, 2, 0}, {2, 3}, -1, {2, 2, 0}, {2, 3}},
    {"skill trailing zeros", kSkill, {1, 0, 1, 0, 0}, {0, 0}, -1, {1, 0, 1}, {}},
    {"skill capped, then trimmed", kSkill, {1, 1, 1}, {0, 1, 1}, 1, {1}, {}},
    {"item trailing zeros", kItem, {0, 1, 0}, {1, 0}, -1, {0, 1}, {1}},
    {"item capped to none", kItem, {1, 1}, {1}, 0, {}, {}},
    {"monster B and C are defaults", kMonster, {0, 1, 1}, {0, 2, 2}, -1, {0}, {0}},
    {"monster other defaults kept", kMonster, {2, 2}, {1, 1}, -1, {2, 2}, {1, 1}},
    {"monster capped", kMonster, {0, 0, 0}, {0, 0, 0}, 2, {0, 0}, {0, 0}},
    {"actor capped, then trimmed", kActor, {0, 2, 4}, {2, 2, 3}, 2, {0}, {}},
};

TEST(TablesRules, SetsAreShortenedOnWriting) {
    for (const TSetCase& c : kSetCases) {
        // Both sets go through one write, so each row also shows that the two are trimmed by their
        // own defaults.
        auto [conditions, attributes] = c.write(c.conditions, c.attributes, c.limit);
        EXPECT_EQ(conditions, c.expectedConditions) << c.what;
        EXPECT_EQ(attributes, c.expectedAttributes) << c.what;
    }
}

TEST(TablesRules, ItemActorSetIsWrittenUnchangedAndGrowingFillsDefaults) {
    TLcfItemItem item;
    item.Reset();
    // Growing fills the new places with 1, meaning allowed. Unlike the sets above, trailing
    // defaults survive the write here, so all three values and the count 3 come back.
    item.SetActorCount(3);
    item.actors[0] = 0;
    EXPECT_EQ(item.actors, (TSet{0, 1, 1}));
    TLcfItemItem back;
    ReadBack(back, Written(item));
    EXPECT_EQ(back.actors, (TSet{0, 1, 1}));
    EXPECT_EQ(back.ActorAllowed(1), 0);
    EXPECT_EQ(back.ActorAllowed(3), 1);
    EXPECT_EQ(back.actorCount, 3);

    TLcfPlayerItem actor;
    actor.Reset();
    // Each set grows with its own default, the same value its look-up gives for an id that is not
    // stored. A monster's two sets differ: 1 for conditions, 2 for attributes.
    actor.SetConditionRankCount(2);
    actor.SetAttributeRankCount(1);
    TLcfMonsterItem monster;
    monster.Reset();
    monster.SetConditionRankCount(2);
    monster.SetAttributeRankCount(2);
    TLcfMonGroupItem troop;
    troop.Reset();
    troop.SetTerrainCount(2);
    EXPECT_EQ(actor.conditionRanks, (TSet{2, 2}));
    EXPECT_EQ(actor.attributeRanks, (TSet{2}));
    EXPECT_EQ(monster.conditionRanks, (TSet{1, 1}));
    EXPECT_EQ(monster.attributeRanks, (TSet{2, 2}));
    EXPECT_EQ(troop.terrains, (TSet{1, 1}));
}

TEST(TablesRules, PerIdLookupsFallBackOutsideTheStoredSet) {
    TLcfPlayerItem actor;
    actor.Reset();
    actor.conditionRanks = {0, 4};
    actor.conditionRankCount = 9;  // a count that claims more than the block holds
    TLcfSkillItem skill;
    skill.Reset();
    skill.attributes = {1};
    TLcfMonGroupItem troop;
    troop.Reset();
    troop.terrains = {0};
    // The look-ups run while this table is being built, so the records must be filled in before
    // it. Id n reads element n - 1: ConditionRank(2) gives 4, while ids 0, 3 and -5 fall outside
    // and give 2. A missing skill attribute gives 0 and a missing terrain 1.
    struct {
        int32_t value, expected;
    } cases[] = {
        {actor.ConditionRank(0), 2}, {actor.ConditionRank(1), 0},  {actor.ConditionRank(2), 4},
        {actor.ConditionRank(3), 2}, {actor.ConditionRank(-5), 2}, {skill.HasAttribute(1), 1},
        {skill.HasAttribute(2), 0},  {troop.TerrainAllowed(1), 0}, {troop.TerrainAllowed(2), 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].value, cases[i].expected) << "case " << i;
    }
}

TEST(TablesRules, ItemKindsAndActorArguments) {
    TLcfItemItem item;
    item.Reset();
    // For types 1 to 5 the slot is the type minus one, so type 5 gives slot 4; types 0 and 6 have
    // no slot and give -1. The two-handed flag counts only for type 1, as the row with type 2 and
    // the flag set shows.
    const struct {
        uint8_t type, twoHanded;
        int32_t slot;
        bool weapon, armour, twoHandedWeapon;
    } cases[] = {
        {0, 0, -1, false, false, false}, {1, 0, 0, true, false, false},
        {1, 1, 0, true, false, true},    {2, 1, 1, false, true, false},
        {5, 0, 4, false, true, false},   {6, 0, -1, false, false, false},
    };
    for (const auto& c : cases) {
        item.itemType = c.type;
        item.twoHanded = c.twoHanded;
        // The type is a uint8_t, which a stream would print as a character, hence the cast to int.
        EXPECT_EQ(item.EquipSlot(), c.slot) << int(c.type);
        EXPECT_EQ(item.IsWeapon(), c.weapon) << int(c.type);
        EXPECT_EQ(item.IsArmour(), c.armour) << int(c.type);
        EXPECT_EQ(item.IsTwoHandedWeapon(), c.twoHandedWeapon) << int(c.type);
    }

    TLcfPlayerItem actor;
    actor.Reset();
    actor.initialEquipment = {7, 0, 0, 0, 9};
    // Level 50 is the last one. The writes to level 51 and to stat -1 miss the table and must
    // leave the 999 here and the 600 of stat 1 untouched.
    actor.SetStat(2, 50, 999);
    actor.SetStat(2, 51, 5);
    actor.SetStat(-1, 1, 5);
    // Values are clamped to 0 to 65535 and do not wrap: 70000 is stored as 65535, and the -3 below
    // as 0.
    actor.SetStat(0, 1, 70000);
    actor.SetStat(4, 1, -3);
    EXPECT_EQ(actor.Stat(0, 1), 65535);
    EXPECT_EQ(actor.Stat(4, 1), 0);
    EXPECT_EQ(actor.Stat(2, 50), 999);
    EXPECT_EQ(actor.Stat(1, 50), 600);
    EXPECT_EQ(actor.InitialEquipment(0), 7);
    EXPECT_EQ(actor.InitialEquipment(4), 9);
    EXPECT_EQ(actor.InitialEquipment(5), 0);
    EXPECT_EQ(actor.InitialEquipment(-1), 0);
}

template <class List>
std::string LookupMessage() {
    // With one entry, id 1 must be found and id 2 must fail. The message is returned so that the
    // caller can compare all the lists in one table.
    List list;
    list.ResetEntries(1);
    EXPECT_NO_THROW(list.ById(1));
    try {
        list.ById(2);
    } catch (const ELookupError& e) {
        return e.what();
    }
    // This text matches no expected message, so a list that raises nothing fails its row.
    return "nothing raised";
}

TEST(TablesRules, CheckedLookupsRaiseTheirListsMessage) {
    const std::pair<std::string, const char*> cases[] = {
        {LookupMessage<TLcfPlayer>(), "Invalid Hero"},
        {LookupMessage<TLcfSkill>(), "Invalid Skill"},
        {LookupMessage<TLcfItem>(), "Invalid Item"},
        {LookupMessage<TLcfMonster>(), "Invalid Monster Chara"},
        {LookupMessage<TLcfMonGroup>(), "Invalid Monsters Group"},
        {LookupMessage<TLcfGround>(), "Invalid Terrain"},
        {LookupMessage<TLcfAttrib>(), "Invalid Attribute Name"},
        {LookupMessage<TLcfStatus>(), "Invalid Condition"},
        {LookupMessage<TLcfAnimation>(), "Invalid Name Of Battle Animations"},
        {LookupMessage<TLcfChipSet>(), "Invalid ChipSet Name"},
    };
    for (const auto& [message, expected] : cases) EXPECT_EQ(message, expected);
    TLcfAnimation animations;
    animations.ResetEntries(2);
    // ByIndex counts from 0 while ids start at 1, so index 1 is the entry with id 2, and index 2
    // is already past the end of two entries.
    EXPECT_EQ(animations.ByIndex(1).id, 2);
    EXPECT_THROW(animations.ByIndex(2), ELookupError);
}

TEST(TablesRules, ChipsetTableIndexByTileId) {
    // The rows sit at the edges of each tile range. From 3000 and from 4000 one index covers 50
    // tiles, so 3149 gives 3 + 149 / 50 = 5 and 4599 gives 6 + 599 / 50 = 17. From 5000 each tile
    // has its own index: 5143 gives 18 + 143 = 161. From 10000 counting restarts at 0 and stops at
    // 143.
    const struct {
        int32_t tile, index;
    } cases[] = {
        {0, 0},     {999, 0},     {1000, 1},    {2999, 2},    {3000, 3},  {3049, 3},   {3050, 4},
        {3149, 5},  {4000, 6},    {4050, 7},    {4599, 17},   {5000, 18}, {5143, 161}, {9999, 5017},
        {10000, 0}, {10143, 143}, {10144, 143}, {65535, 143}, {-1, -1},
    };
    // The index is not limited to the table's size: 9999 gives 5017, far past the last entry 161.
    // Code that uses it has to check the range itself.
    for (const auto& c : cases) EXPECT_EQ(TLcfChipSetItem::TableIndex(c.tile), c.index) << c.tile;
}

TEST(TablesRules, ChipsetTablesAnswerByTileAndZeroOutside) {
    TLcfChipSetItem chipset;
    chipset.Reset();
    // Tile 3010 lies in the first block of 50 from 3000, so it reads index 3.
    chipset.terrainIds[3] = 7;
    chipset.lowerPassage[18] = 0x20;
    chipset.upperPassage[143] = 0x10;
    EXPECT_EQ(chipset.TerrainOf(3010), 7);
    EXPECT_EQ(chipset.TerrainOf(6000), 0);  // index 1018 lies outside the table
    EXPECT_EQ(chipset.LowerPassageOf(5000), 0x20);
    // Tile 5144 gives index 162, one past the end of the table, and so answers 0.
    EXPECT_EQ(chipset.LowerPassageOf(5144), 0);
    // Tile 10200 is held at index 143, the last upper entry, so it reads the value set there.
    EXPECT_EQ(chipset.UpperPassageOf(10200), 0x10);
    EXPECT_EQ(chipset.UpperPassageOf(10000), 31);
}

TEST(TablesRules, ChipsetWritesOnlyTablesThatDifferFromTheirReset) {
    // A table is written whole as soon as one entry differs from its reset. The upper table's
    // reset is not uniform: index 0 holds 31, yet setting index 1 to 31 counts as a change.
    const struct {
        const char* what;
        std::function<void(TLcfChipSetItem&)> change;
        std::vector<int32_t> ids;
    } cases[] = {
        {"reset tables", [](TLcfChipSetItem&) {}, {}},
        {"terrain", [](TLcfChipSetItem& c) { c.terrainIds[161] = 2; }, {3}},
        {"lower", [](TLcfChipSetItem& c) { c.lowerPassage[0] = 0; }, {4}},
        {"upper", [](TLcfChipSetItem& c) { c.upperPassage[1] = 31; }, {5}},
        {"upper index 0", [](TLcfChipSetItem& c) { c.upperPassage[0] = 15; }, {5}},
        {"water and name",
         [](TLcfChipSetItem& c) {
             c.name = "a";
             c.waterSpeed = 1;
         },
         {1, 12}},
    };
    for (const auto& c : cases) {
        TLcfChipSetItem chipset;
        chipset.Reset();
        c.change(chipset);
        std::string bytes = Written(chipset);
        EXPECT_EQ(ChunkIds(bytes), c.ids) << c.what;
        TLcfChipSetItem back;
        ReadBack(back, bytes);
        // For a table that was not written, this shows that reading restores the same reset values
        // the writer compared against.
        EXPECT_EQ(back.terrainIds, chipset.terrainIds) << c.what;
        EXPECT_EQ(back.lowerPassage, chipset.lowerPassage) << c.what;
        EXPECT_EQ(back.upperPassage, chipset.upperPassage) << c.what;
    }
}

TEST(TablesRules, ConditionOneFallsBackToItsOwnResetAndDropsTwoTexts) {
    TLcfStatusItem fallen;
    // The id comes before Reset because the reset colour depends on it: condition 1 gets 5, where
    // the chunk default is 6.
    fallen.SetId(1);
    fallen.Reset();
    fallen.color = 6;  // the chunk default: not written, so it reads back as the reset value
    fallen.alreadyText = "again";
    fallen.stillText = "still";
    fallen.recoveryText = "up";
    std::string bytes = Written(fallen);
    TLcfStatusItem back;
    // With id 1 the absent colour chunk reads as 5, and two of the three texts are dropped.
    back.SetId(1);
    ReadBack(back, bytes);
    EXPECT_EQ(back.color, 5);
    EXPECT_EQ(back.alreadyText, "");
    EXPECT_EQ(back.stillText, "");
    EXPECT_EQ(back.recoveryText, "up");
    // The same bytes read under id 2 give colour 6 and the text "again". The text is therefore in
    // the written data, and it is the reading of condition 1 that drops it.
    TLcfStatusItem other;
    other.SetId(2);
    ReadBack(other, bytes);
    EXPECT_EQ(other.color, 6);
    EXPECT_EQ(other.alreadyText, "again");
}

TEST(TablesRules, StoredListsReplaceTheirResetEntries) {
    // Lists whose reset holds entries: a stored list keeps exactly its own entries.
    auto ids = [](const TCatalog& list) {
        // Taking the common base TCatalog lets one helper serve lists of different entry types.
        std::vector<int32_t> v;
        for (int32_t i = 0; i < list.Count(); ++i) v.push_back(list.ItemAt(i)->id);
        return v;
    };
    TLcfMonsterItem monster;
    monster.Reset();
    // Reset leaves actions in the list, so it is emptied first. Ids 2 and 3 leave out 1 on
    // purpose: an entry 1 left over from the reset would show up in the result.
    monster.actions.Clear();
    monster.actions.FindOrCreate(2).rating = 9;
    monster.actions.FindOrCreate(3);
    TLcfMonsterItem monsterBack;
    ReadBack(monsterBack, Written(monster));
    EXPECT_EQ(ids(monsterBack.actions), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(monsterBack.actions.ItemAt(0)->rating, 9);

    TLcfMonGroupItem troop;
    troop.Reset();
    // An empty list still has to be recorded in the data; if it were left out, reading would bring
    // the reset's pages back.
    troop.battlePages.Clear();
    TLcfMonGroupItem troopBack;
    ReadBack(troopBack, Written(troop));
    EXPECT_EQ(troopBack.battlePages.Count(), 0);

    TLcfAnimationItem anim;
    anim.Reset();
    // Removing one frame leaves 19, and renumbering closes the gap so that the last frame's id
    // equals the count. Any reset frame surviving the load would break both checks.
    anim.frames.DeleteAndRenumber(1);
    TLcfAnimationItem animBack;
    ReadBack(animBack, Written(anim));
    EXPECT_EQ(animBack.frames.Count(), 19);
    EXPECT_EQ(animBack.frames.ItemAt(18)->id, 19);
}

}  // namespace
}  // namespace zan
