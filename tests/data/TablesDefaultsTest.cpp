// Reset values of every record kind of the database tables, taken fresh, read from an empty
// record and after a write and read back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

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

// Checks the reset values of the database records and that their fields survive being written.
// Make builds a record and brings it into one of three states: just reset, loaded from an empty
// record, or saved and loaded again. The case table reads one value from such a record, and the
// first test runs each case in the three states against the same expected number. A separate
// template goes through a record's own chunk descriptions, puts a different mark in each supported
// field, and compares a second record after writing and reading.
enum TMode { mdReset, mdReadEmpty, mdRoundTrip };

// A record of class T with the given id, in the state the mode produces.
template <class T>
std::unique_ptr<T> Make(TMode mode, int32_t id = 1) {
    auto item = std::make_unique<T>();
    // The id has to be set before the reset because some reset values depend on it: condition 1
    // resets to color 5 and priority 100, condition 2 to 6 and 50.
    item->SetId(id);
    item->Reset();
    // One zero byte is a record without chunks. It is the input for mdReadEmpty and is replaced by
    // the saved bytes for a round trip.
    std::string bytes(1, '\0');
    if (mode == mdRoundTrip) {
        TWriteStream out;
        item->SaveToStream(out);
        bytes = out.Bytes();
    }
    // A record that is only reset is returned without touching a stream. In the other two modes it
    // is loaded over its own reset values, so the load must leave them as they were.
    if (mode != mdReset) {
        TReadStream in(bytes);
        item->LoadFromStream(in);
        // Bytes left over would mean that the reader stopped before the end of the record.
        EXPECT_TRUE(in.AtEnd());
    }
    return item;
}

// The getter takes the mode, so one row serves the three states, and its result is widened to
// int32_t whatever the field's own type is.
struct TDefaultCase {
    const char* what;
    std::function<int32_t(TMode)> value;
    int32_t expected;
};

using Actor = TLcfPlayerItem;
using Troop = TLcfMonGroupItem;

// Each getter makes its own record. The temporary pointer lives until the return expression has
// been evaluated, so the number is copied out before the record is destroyed. Rows with an index
// outside the valid range fix what the accessors answer there: a stat at level 0, at level 51 (one
// above the final level 50) or of kind 6 is 0. In the chipset rows, tile 10000 resets to passage
// 31 while its neighbour 10001 has 15.
const TDefaultCase kCases[] = {
    {"actor initialLevel", [](TMode m) { return Make<Actor>(m)->initialLevel; }, 1},
    {"actor finalLevel", [](TMode m) { return Make<Actor>(m)->finalLevel; }, 50},
    {"actor criticalAllowed", [](TMode m) { return Make<Actor>(m)->criticalAllowed; }, 1},
    {"actor criticalFigure", [](TMode m) { return Make<Actor>(m)->criticalFigure; }, 30},
    {"actor expInflation", [](TMode m) { return Make<Actor>(m)->expInflation; }, 30},
    {"actor unarmedAnimation", [](TMode m) { return Make<Actor>(m)->unarmedAnimation; }, 1},
    {"actor max HP level 1", [](TMode m) { return Make<Actor>(m)->Stat(0, 1); }, 40},
    {"actor max SP level 50", [](TMode m) { return Make<Actor>(m)->Stat(1, 50); }, 600},
    {"actor attack level 1", [](TMode m) { return Make<Actor>(m)->Stat(2, 1); }, 15},
    {"actor defense level 50", [](TMode m) { return Make<Actor>(m)->Stat(3, 50); }, 150},
    {"actor spirit level 2", [](TMode m) { return Make<Actor>(m)->Stat(4, 2); }, 22},
    {"actor agility level 50", [](TMode m) { return Make<Actor>(m)->Stat(5, 50); }, 300},
    {"actor stat level 0", [](TMode m) { return Make<Actor>(m)->Stat(0, 0); }, 0},
    {"actor stat level 51", [](TMode m) { return Make<Actor>(m)->Stat(0, 51); }, 0},
    {"actor stat kind 6", [](TMode m) { return Make<Actor>(m)->Stat(6, 1); }, 0},
    {"actor equipment", [](TMode m) { return Make<Actor>(m)->InitialEquipment(0); }, 0},
    {"actor condition rank", [](TMode m) { return Make<Actor>(m)->ConditionRank(1); }, 2},
    {"actor attribute rank", [](TMode m) { return Make<Actor>(m)->AttributeRank(9); }, 2},
    {"actor learning", [](TMode m) { return Make<Actor>(m)->learning.Count(); }, 0},
    {"skill switchId", [](TMode m) { return Make<TLcfSkillItem>(m)->switchId; }, 1},
    {"skill magicalRate", [](TMode m) { return Make<TLcfSkillItem>(m)->magicalRate; }, 3},
    {"skill variance", [](TMode m) { return Make<TLcfSkillItem>(m)->variance; }, 4},
    {"skill hitRate", [](TMode m) { return Make<TLcfSkillItem>(m)->hitRate; }, 100},
    {"skill usableOnMap", [](TMode m) { return Make<TLcfSkillItem>(m)->usableOnMap; }, 1},
    {"skill sound", [](TMode m) { return Make<TLcfSkillItem>(m)->sound.volume; }, 100},
    {"skill condition", [](TMode m) { return Make<TLcfSkillItem>(m)->HasCondition(1); }, 0},
    {"item uses", [](TMode m) { return Make<TLcfItemItem>(m)->uses; }, 1},
    {"item hitRate", [](TMode m) { return Make<TLcfItemItem>(m)->hitRate; }, 90},
    {"item animationId", [](TMode m) { return Make<TLcfItemItem>(m)->animationId; }, 1},
    {"item skillId", [](TMode m) { return Make<TLcfItemItem>(m)->skillId; }, 1},
    {"item actor allowed", [](TMode m) { return Make<TLcfItemItem>(m)->ActorAllowed(4); }, 1},
    {"item attribute", [](TMode m) { return Make<TLcfItemItem>(m)->HasAttribute(1); }, 0},
    {"item slot", [](TMode m) { return Make<TLcfItemItem>(m)->EquipSlot(); }, -1},
    {"monster maxHp", [](TMode m) { return Make<TLcfMonsterItem>(m)->maxHp; }, 10},
    {"monster agility", [](TMode m) { return Make<TLcfMonsterItem>(m)->agility; }, 10},
    {"monster dropChance", [](TMode m) { return Make<TLcfMonsterItem>(m)->dropChance; }, 100},
    {"monster condition rank", [](TMode m) { return Make<TLcfMonsterItem>(m)->ConditionRank(3); },
     1},
    {"monster attribute rank", [](TMode m) { return Make<TLcfMonsterItem>(m)->AttributeRank(3); },
     2},
    {"monster actions", [](TMode m) { return Make<TLcfMonsterItem>(m)->actions.Count(); }, 1},
    {"monster action id", [](TMode m) { return Make<TLcfMonsterItem>(m)->actions.ItemAt(0)->id; },
     1},
    {"monster action kind",
     [](TMode m) { return Make<TLcfMonsterItem>(m)->actions.ItemAt(0)->actionKind; }, 0},
    {"monster action condition",
     [](TMode m) { return Make<TLcfMonsterItem>(m)->actions.ItemAt(0)->conditionType; }, 0},
    {"monster action rating",
     [](TMode m) { return Make<TLcfMonsterItem>(m)->actions.ItemAt(0)->rating; }, 50},
    {"troop members", [](TMode m) { return Make<Troop>(m)->members.Count(); }, 0},
    {"troop terrain", [](TMode m) { return Make<Troop>(m)->TerrainAllowed(7); }, 1},
    {"troop pages", [](TMode m) { return Make<Troop>(m)->battlePages.Count(); }, 1},
    {"troop page flags",
     [](TMode m) { return Make<Troop>(m)->battlePages.ItemAt(0)->condition.flags; }, 0},
    {"troop page fatigueMax",
     [](TMode m) { return Make<Troop>(m)->battlePages.ItemAt(0)->condition.fatigueMax; }, 100},
    {"troop page lines",
     [](TMode m) { return Make<Troop>(m)->battlePages.ItemAt(0)->script.Count(); }, 1},
    {"troop page line code",
     [](TMode m) { return Make<Troop>(m)->battlePages.ItemAt(0)->script.lines[0].code; }, 0},
    {"terrain encounterRate", [](TMode m) { return Make<TLcfGroundItem>(m)->encounterRate; }, 100},
    {"terrain airshipPassable", [](TMode m) { return Make<TLcfGroundItem>(m)->airshipPassable; },
     1},
    {"terrain airshipLanding", [](TMode m) { return Make<TLcfGroundItem>(m)->airshipLanding; }, 1},
    {"terrain boatPassable", [](TMode m) { return Make<TLcfGroundItem>(m)->boatPassable; }, 0},
    {"attribute rate A", [](TMode m) { return Make<TLcfAttribItem>(m)->Rate(0); }, 300},
    {"attribute rate B", [](TMode m) { return Make<TLcfAttribItem>(m)->Rate(1); }, 200},
    {"attribute rate C", [](TMode m) { return Make<TLcfAttribItem>(m)->Rate(2); }, 100},
    {"attribute rate D", [](TMode m) { return Make<TLcfAttribItem>(m)->Rate(3); }, 50},
    {"attribute rate E", [](TMode m) { return Make<TLcfAttribItem>(m)->Rate(4); }, 0},
    {"condition 2 persists", [](TMode m) { return Make<TLcfStatusItem>(m, 2)->persists; }, 0},
    {"condition 2 color", [](TMode m) { return Make<TLcfStatusItem>(m, 2)->color; }, 6},
    {"condition 2 priority", [](TMode m) { return Make<TLcfStatusItem>(m, 2)->priority; }, 50},
    {"condition 2 restriction", [](TMode m) { return Make<TLcfStatusItem>(m, 2)->restriction; }, 0},
    {"condition 1 persists", [](TMode m) { return Make<TLcfStatusItem>(m, 1)->persists; }, 1},
    {"condition 1 color", [](TMode m) { return Make<TLcfStatusItem>(m, 1)->color; }, 5},
    {"condition 1 priority", [](TMode m) { return Make<TLcfStatusItem>(m, 1)->priority; }, 100},
    {"condition 1 restriction", [](TMode m) { return Make<TLcfStatusItem>(m, 1)->restriction; }, 1},
    {"condition chance A", [](TMode m) { return Make<TLcfStatusItem>(m, 2)->Chance(0); }, 100},
    {"condition chance B", [](TMode m) { return Make<TLcfStatusItem>(m, 2)->Chance(1); }, 80},
    {"condition chance C", [](TMode m) { return Make<TLcfStatusItem>(m, 2)->Chance(2); }, 60},
    {"condition chance D", [](TMode m) { return Make<TLcfStatusItem>(m, 2)->Chance(3); }, 30},
    {"condition hitRate", [](TMode m) { return Make<TLcfStatusItem>(m, 2)->hitRate; }, 100},
    {"animation alignment", [](TMode m) { return Make<TLcfAnimationItem>(m)->alignment; }, 2},
    {"animation placement", [](TMode m) { return Make<TLcfAnimationItem>(m)->placement; }, 0},
    {"animation frames", [](TMode m) { return Make<TLcfAnimationItem>(m)->frames.Count(); }, 20},
    {"animation last frame id",
     [](TMode m) { return Make<TLcfAnimationItem>(m)->frames.ItemAt(19)->id; }, 20},
    {"animation frame cells",
     [](TMode m) { return Make<TLcfAnimationItem>(m)->frames.ItemAt(0)->cells.Count(); }, 0},
    {"animation timings", [](TMode m) { return Make<TLcfAnimationItem>(m)->timings.Count(); }, 0},
    {"timing flashRed", [](TMode m) { return Make<TLcfAnimationTimingItem>(m)->flashRed; }, 31},
    {"timing flashStrength",
     [](TMode m) { return Make<TLcfAnimationTimingItem>(m)->flashStrength; }, 31},
    {"cell visible", [](TMode m) { return Make<TLcfAnimationCellItem>(m)->visible; }, 1},
    {"cell zoom", [](TMode m) { return Make<TLcfAnimationCellItem>(m)->zoom; }, 100},
    {"cell saturation", [](TMode m) { return Make<TLcfAnimationCellItem>(m)->saturation; }, 100},
    {"chipset terrain", [](TMode m) { return Make<TLcfChipSetItem>(m)->TerrainOf(161 + 4982); }, 1},
    {"chipset lower passage", [](TMode m) { return Make<TLcfChipSetItem>(m)->LowerPassageOf(0); },
     15},
    {"chipset upper passage 0",
     [](TMode m) { return Make<TLcfChipSetItem>(m)->UpperPassageOf(10000); }, 31},
    {"chipset upper passage 1",
     [](TMode m) { return Make<TLcfChipSetItem>(m)->UpperPassageOf(10001); }, 15},
};

TEST(TablesDefaults, EveryRecordKindResetsReadsAndRewritesToItsResetValues) {
    for (const TDefaultCase& c : kCases) {
        // The three states are compared separately, so a failure names the step that broke the
        // value. A wrong number in the first line points to the reset itself; one only in the
        // third points to writing or reading back.
        EXPECT_EQ(c.value(mdReset), c.expected) << c.what << " (reset)";
        EXPECT_EQ(c.value(mdReadEmpty), c.expected) << c.what << " (empty record)";
        EXPECT_EQ(c.value(mdRoundTrip), c.expected) << c.what << " (written and read back)";
    }
}

TEST(TablesDefaults, StringsResetEmptyAndSoundsOff) {
    EXPECT_EQ(Make<TLcfSkillItem>(mdReadEmpty)->name, "");
    // A sound without a file is "(OFF)" and not an empty string, while the name and fileName of
    // other records do reset to empty.
    EXPECT_EQ(Make<TLcfSkillItem>(mdReadEmpty)->sound.fileName, "(OFF)");
    EXPECT_EQ(Make<TLcfAnimationTimingItem>(mdRoundTrip)->sound.fileName, "(OFF)");
    EXPECT_EQ(Make<TLcfChipSetItem>(mdReadEmpty)->fileName, "");
}

// Gives every field a value of its own, distinct per chunk id, writes the record and reads it
// into a fresh one: a chunk bound to the wrong field or a field bound twice shows up here.
template <class T>
void CheckEveryFieldSurvivesWriting(const char* what, int32_t id = 1) {
    // What the field of a chunk holds, as text; empty for chunks this check leaves alone.
    auto valueOf = [](const TCatalogVarData& d) -> std::string {
        // The kind decides what the target pointer is cast to, so this switch and the one that
        // sets the marks must treat the same kinds in the same way. A kind handled in only one of
        // them would either go unchecked or be compared without a mark.
        switch (d.kind) {
            case ckInteger:
                // Hidden integers are left out here and are not marked below either, so both sides
                // give the empty text and match.
                return d.Hidden() ? "" : std::to_string(*static_cast<int32_t*>(d.target));
            case ckByte:
                return std::to_string(*static_cast<uint8_t*>(d.target));
            case ckFixed:  // the last byte: for 16-bit tables the high byte of the last entry
                return std::to_string(static_cast<uint8_t*>(d.target)[d.size - 1]);
            case ckString:
                return *static_cast<std::string*>(d.target);
            case ckVariable:
                // Only lists of single bytes are compared; the cast to a vector of uint8_t would
                // be wrong for other element types or views.
                if (d.view != bvNumbers || d.element != etU8) return "";
                return ::testing::PrintToString(*static_cast<std::vector<uint8_t>*>(d.target));
            default:
                return "";
        }
    };
    T record;
    // if constexpr drops the call for record classes without an id, which would not compile
    // otherwise. Where there is an id, it is set before the reset, as the reset values can depend
    // on it.
    if constexpr (std::is_base_of_v<TCatalogItem, T>) record.SetId(id);
    record.Reset();
    std::vector<std::string> expected;
    for (int16_t chunk : record.DescribedIds()) {
        // A new description for each chunk, so nothing from the previous one can slip into the
        // switch.
        TCatalogVarData d;
        record.DescribeChunk(chunk, d, false);
        // Chunk 1 gets the mark 3, chunk 2 gets 4, and so on. The sum is cut to one byte, so it
        // stays at 2 or more only for ids below 254.
        uint8_t mark = static_cast<uint8_t>(chunk + 2);  // never a byte default (0 or 1)
        switch (d.kind) {
            case ckInteger:
                // Chunk 5, for example, gets 1005. The number is different for each id and too
                // large for one byte, so a field stored too narrowly would lose part of it.
                if (!d.Hidden()) *static_cast<int32_t*>(d.target) = 1000 + chunk;
                break;
            case ckByte:
                *static_cast<uint8_t*>(d.target) = mark;
                break;
            case ckFixed:
                // Only the final byte changes, which also shows that the block is written to its
                // full length. The size must be at least 1 here.
                static_cast<uint8_t*>(d.target)[d.size - 1] = mark;
                break;
            case ckString:
                *static_cast<std::string*>(d.target) = "text" + std::to_string(chunk);
                break;
            case ckVariable:
                // Must be the same condition as in valueOf. Chunk 1 would get the list {3, 3}, so
                // both the length and the content have to come back.
                if (d.view == bvNumbers && d.element == etU8) {
                    *static_cast<std::vector<uint8_t>*>(d.target) = {mark, mark};
                }
                break;
            default:
                break;
        }
        // The text is taken right after the mark is set, which is what uncovers a field bound
        // twice. If chunks 3 and 4 shared one integer, 1003 would be noted first, then the field
        // would be overwritten with 1004, and the value read back for chunk 3 would no longer
        // match.
        expected.push_back(valueOf(d));
    }
    TWriteStream out;
    record.SaveToStream(out);
    T back;
    // The second record needs the same id, or chunks left out as defaults could be filled with the
    // values of another id.
    if constexpr (std::is_base_of_v<TCatalogItem, T>) back.SetId(id);
    TReadStream in(out.Bytes());
    back.LoadFromStream(in);
    // Expected texts are matched by position. This relies on DescribedIds giving the same ids in
    // the same order for both records; a longer list in the second would index past the end of
    // expected.
    size_t n = 0;
    for (int16_t chunk : back.DescribedIds()) {
        TCatalogVarData d;
        back.DescribeChunk(chunk, d, false);
        // Chunks that are left alone compare as two empty texts, so they pass without being
        // tested.
        EXPECT_EQ(valueOf(d), expected[n++]) << what << " chunk " << chunk;
    }
}

// A new record class is covered by one more line here; the fields are found through the record's
// own description, so a field added to a described class needs no change in this test.
TEST(TablesDefaults, EveryFieldSurvivesWriting) {
    CheckEveryFieldSurvivesWriting<TLcfPlayerItem>("actor");
    CheckEveryFieldSurvivesWriting<TLcfPlayerLearningItem>("learning");
    CheckEveryFieldSurvivesWriting<TLcfSkillItem>("skill");
    CheckEveryFieldSurvivesWriting<TLcfItemItem>("item");
    CheckEveryFieldSurvivesWriting<TLcfMonsterItem>("monster");
    CheckEveryFieldSurvivesWriting<TLcfMonsterActItem>("action");
    CheckEveryFieldSurvivesWriting<TLcfMonGroupItem>("troop");
    CheckEveryFieldSurvivesWriting<TLcfMonGroupMonsterItem>("member");
    CheckEveryFieldSurvivesWriting<TLcfBattleEventTrigger>("trigger");
    CheckEveryFieldSurvivesWriting<TLcfGroundItem>("terrain");
    CheckEveryFieldSurvivesWriting<TLcfAttribItem>("attribute");
    // Condition 1 has reset values of its own, so the check is run with id 2, which takes the
    // ordinary ones.
    CheckEveryFieldSurvivesWriting<TLcfStatusItem>("condition", 2);
    CheckEveryFieldSurvivesWriting<TLcfAnimationItem>("animation");
    CheckEveryFieldSurvivesWriting<TLcfAnimationTimingItem>("timing");
    CheckEveryFieldSurvivesWriting<TLcfAnimationCellItem>("cell");
    CheckEveryFieldSurvivesWriting<TLcfChipSetItem>("chipset");
}

}  // namespace
}  // namespace zan
