// A saved party and its actors come back within the limits the party and the actors keep in
// play, whatever numbers the file holds.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "TBattleWorld.h"
#include "party/TLcfgPartyInfo.h"

namespace zan {
namespace {

// Puts numbers straight into the party's and actors' fields, past the calls that would limit them,
// then saves the whole state and loads it back into the same game. What comes back must lie within
// the limits. Each table row starts from a new game, so one row's damage does not reach the next.
struct SavedPartyTest : ::testing::Test, TBattleWorld {
    // The state written and read back.
    void SaveAndLoad() {
        const std::string bytes = state.SaveToBytes();
        state.LoadFromBytes(bytes);
    }
};

// Bad entries are dropped before the limit of four is applied, so they take up no place. In the
// third row the second 6 goes, 9 and 0 are no actors, and 6, 5, 1 and 2 fill the party before 3 is
// reached. The order is kept, and a party with no valid member loads empty.
TEST_F(SavedPartyTest, MembersAreAtMostFourNoneTwiceEachADatabaseActor) {
    db.actors.ResetEntries(6);
    struct TCase {
        std::vector<uint16_t> saved, loaded;
    } cases[] = {
        {{1, 1, 2}, {1, 2}},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},
        {{6, 6, 5, 9, 0, 1, 2, 3}, {6, 5, 1, 2}},
        {{7, 8}, {}},
        {{3, 1}, {3, 1}},
    };
    for (const TCase& c : cases) {
        NewGame();
        state.partyInfo.members = c.saved;
        SaveAndLoad();
        EXPECT_EQ(state.partyInfo.members, c.loaded) << c.saved.size();
        EXPECT_EQ(state.partyInfo.memberCount(), static_cast<int32_t>(c.loaded.size()));
    }
}

TEST_F(SavedPartyTest, MoneyTimerAndStepsStayInTheirRanges) {
    struct TCase {
        int32_t gold, timer, steps;
        int32_t goldLoaded, timerLoaded, stepsLoaded;
    } cases[] = {
        {-5, -1, -3, 0, 0, 0},
        {1000000, 400000, 12, 999999, 359999, 12},
        {INT32_MAX, INT32_MIN, INT32_MAX, 999999, 0, INT32_MAX},
        {500, 3600, 0, 500, 3600, 0},
    };
    for (const TCase& c : cases) {
        NewGame();
        state.partyInfo.gold = c.gold;
        state.partyInfo.timerFrames = c.timer;
        state.partyInfo.stepCount = c.steps;
        SaveAndLoad();
        EXPECT_EQ(state.partyInfo.gold, c.goldLoaded) << c.gold;
        EXPECT_EQ(state.partyInfo.timerFrames, c.timerLoaded) << c.timer;
        EXPECT_EQ(state.partyInfo.stepCount, c.stepsLoaded) << c.steps;
    }
    // The step count saturates at its top.
    state.partyInfo.countStep();
    // The last row loaded 0 steps, so one step gives 1.
    EXPECT_EQ(state.partyInfo.stepCount, 1);
    state.partyInfo.stepCount = INT32_MAX;
    // One more than INT32_MAX would overflow a signed number, so the count has to stay where it
    // is.
    state.partyInfo.countStep();
    EXPECT_EQ(state.partyInfo.stepCount, INT32_MAX);
}

TEST_F(SavedPartyTest, ActorsKeepLevelExperienceBonusesHpSpAndEquipmentInRange) {
    // Max HP 100 and max SP 40 at every level; final level 20.
    FlatStat(1, 0, 100);
    FlatStat(1, 1, 40);
    // The final level lies within the levels 1 to 50 that FlatStat filled, so a level cut down to
    // 20 still has the same maxima.
    ActorRecord(1).finalLevel = 20;
    struct TCase {
        int32_t level, exp, hpBonus, spBonus, hp, sp;
        std::array<uint16_t, 5> equipment;
        int32_t levelLoaded, expLoaded, hpBonusLoaded, spBonusLoaded, hpLoaded, spLoaded;
        std::array<uint16_t, 5> equipmentLoaded;
    } cases[] = {
        {0, -1, 0, 0, -5, -1, {11, 3, 65535, 0, 10}, 1, 0, 0, 0, 0, 0, {0, 3, 0, 0, 10}},
        {99, 2000000, 0, 0, 5000, 500, {}, 20, 999999, 0, 0, 100, 40, {}},
        // Bonuses to -999..999; the maxima they give bound HP and SP (100 + 999 is capped at 999,
        // 40 - 999 at 0).
        {5, 84, 5000, -5000, 2000, 30, {}, 5, 84, 999, -999, 999, 0, {}},
        {INT32_MIN,
         INT32_MAX,
         -100000,
         INT32_MAX,
         INT32_MAX,
         INT32_MIN,
         {},
         1,
         999999,
         -999,
         999,
         1,
         0,
         {}},
        {7, 300, 12, -10, 80, 25, {1, 0, 2, 0, 0}, 7, 300, 12, -10, 80, 25, {1, 0, 2, 0, 0}},
    };
    for (const TCase& c : cases) {
        NewGame();
        TLcfgPlayerItem& a = Actor(1);
        a.level = c.level;
        a.exp = c.exp;
        a.maxHpBonus = c.hpBonus;
        a.maxSpBonus = c.spBonus;
        a.hp = c.hp;
        a.sp = c.sp;
        a.equipment = c.equipment;
        SaveAndLoad();
        // The actor is looked up again, so the checks do not depend on loading having kept the old
        // object.
        const TLcfgPlayerItem& loaded = Actor(1);
        EXPECT_EQ(loaded.level, c.levelLoaded) << c.level;
        EXPECT_EQ(loaded.exp, c.expLoaded) << c.exp;
        EXPECT_EQ(loaded.maxHpBonus, c.hpBonusLoaded) << c.hpBonus;
        EXPECT_EQ(loaded.maxSpBonus, c.spBonusLoaded) << c.spBonus;
        EXPECT_EQ(loaded.hp, c.hpLoaded) << c.hp;
        EXPECT_EQ(loaded.sp, c.spLoaded) << c.sp;
        EXPECT_EQ(loaded.equipment, c.equipmentLoaded) << c.level;
    }
}

TEST_F(SavedPartyTest, ARecordOfAnActorTheDatabaseLacksIsDropped) {
    NewGame();
    // The database holds only three actors, so this record has no entry behind it. After loading,
    // the names of the remaining actors must still be readable.
    state.actors.FindOrCreate(7);
    SaveAndLoad();
    EXPECT_EQ(state.actors.Count(), 3);
    EXPECT_EQ(state.actors.FindById(7), nullptr);
    for (int32_t i = 0; i < state.actors.Count(); ++i)
        EXPECT_NO_THROW(state.actors.actorAt(i).name());
}

}  // namespace
}  // namespace zan
