// The party: members, the stock with its per-item limit, money bounds, the timer and its
// seconds rule, battle turns and what items are usable where.
#include <gtest/gtest.h>

#include <limits>

#include "TBattleWorld.h"
#include "TRecordingBattlerLinks.h"
#include "data/TLcfDataBase.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfgSystem.h"
#include "ui/window/TLcfSkillWindow.h"

namespace zan {
namespace {

// Drives the party's public calls on a small database and checks the fields they leave behind. The
// setup gives five actors and starts a new game, so the tests begin with actors 2 and 1 as
// members. Most tests run a table of cases through one rule; some set the party's fields anew for
// each row, while the stock test lets its steps build on each other. The last test writes the
// party to a stream and reads it into a second, separate world.
struct PartyTest : ::testing::Test, TBattleWorld {
    TLcfgPartyInfo& party = state.partyInfo;
    void SetUp() override {
        // This comes before NewGame, which reads the start party. The base world makes only three
        // actors, and the member test needs ids up to 5.
        db.actors.ResetEntries(5);
        db.system.startParty = {2, 9, 1};  // 9 is no actor
        NewGame();
    }
};

TEST_F(PartyTest, ANewGameTakesTheStartPartyAndAtMostFourMembers) {
    EXPECT_EQ(party.members, (std::vector<uint16_t>{2, 1}));
    // Actor 2 is already in, so this adds nothing. Actors 3 and 4 then fill places three and four,
    // and 5 finds the party full.
    party.addMember(2);
    for (int32_t id : {3, 4, 5}) party.addMember(id);
    EXPECT_EQ(party.members, (std::vector<uint16_t>{2, 1, 3, 4}));
    party.removeMember(1);
    // Removing an actor who is no longer in the party changes nothing.
    party.removeMember(1);
    EXPECT_EQ(party.members, (std::vector<uint16_t>{2, 3, 4}));
    // memberAt takes a position from 0, not an actor id. The members behind a removed one move up,
    // so actor 4 now stands at position 2.
    EXPECT_EQ(party.memberAt(2)->id, 4);
    EXPECT_EQ(party.memberAt(3), nullptr);
    EXPECT_EQ(party.memberAt(-1), nullptr);
    EXPECT_TRUE(party.hasMember(3));
}

TEST_F(PartyTest, TheStockKeepsIdsInOrderAndAtMostNinetyNineEach) {
    struct Step {
        bool add;
        int32_t item, n;
        std::vector<uint16_t> ids;
        std::vector<uint8_t> counts;
    };
    // The steps run on one stock without a reset, so each expected result includes the steps
    // before it. The ids and counts are parallel lists: adding item 2 puts its 3 in front of the
    // 99 of item 5, and taking 50 from the remaining 2 drops the entry from both lists.
    const Step steps[] = {
        {true, 5, 200, {5}, {99}},      {true, 5, 1, {5}, {99}},
        {true, 2, 3, {2, 5}, {3, 99}},  {true, 0, 3, {2, 5}, {3, 99}},  // item 0 is nothing
        {true, 7, -1, {2, 5}, {3, 99}},                                 // nor are negative amounts
        {false, 2, 1, {2, 5}, {2, 99}}, {false, 2, 50, {5}, {99}},
        {false, 8, 1, {5}, {99}},  // not owned
    };
    for (const Step& s : steps) {
        if (s.add) {
            party.addItems(s.item, s.n);
        } else {
            party.removeItems(s.item, s.n);
        }
        EXPECT_EQ(party.itemIds, s.ids) << (s.add ? "add " : "remove ") << s.item << " " << s.n;
        EXPECT_EQ(party.itemCounts, s.counts) << (s.add ? "add " : "remove ") << s.item;
    }
    EXPECT_EQ(party.itemIdAt(0), 5);
    // Positions outside the list read as 0 instead of failing.
    EXPECT_EQ(party.itemIdAt(1), 0);
    EXPECT_EQ(party.itemCountAt(-1), 0);
}

TEST_F(PartyTest, LimitedUseItemsLoseAPieceOnTheLastUse) {
    Item(3).uses = 3;
    // An item with 0 uses is never spent; ten uses further down leave its one piece.
    Item(4).uses = 0;
    party.addItems(3, 2);
    party.addItems(4, 1);
    party.useItem(3);
    party.useItem(3);
    EXPECT_EQ(party.itemCount(3), 2);
    // The third use completes the count of 3, takes one of the two pieces and starts the count
    // again for the next piece.
    party.useItem(3);
    EXPECT_EQ(party.itemCount(3), 1);
    party.useItem(3);
    party.removeItems(3, 0);  // ignored: the counter stays
    party.useItem(3);
    EXPECT_EQ(party.itemCount(3), 1);
    party.addItems(3, 1);
    party.removeItems(3, 1);  // any removal starts the counter afresh
    party.useItem(3);
    party.useItem(3);
    // Two uses after the fresh start are still short of 3. Had the two earlier uses counted on,
    // the first of these would have taken the last piece.
    EXPECT_EQ(party.itemCount(3), 1);
    for (int i = 0; i < 10; ++i) party.useItem(4);
    EXPECT_EQ(party.itemCount(4), 1);
}

TEST_F(PartyTest, MoneyStaysWithinItsBounds) {
    struct Case {
        int32_t start, add, remove, expected;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Gold stays in 0 to 999999. A negative addition takes money away, 5 - 10 giving 0, but a
    // negative removal is ignored and leaves 100 at 100. The extreme amounts guard the arithmetic:
    // 100 + kMax does not fit in 32 bits, nor does the negation of kMin.
    for (const Case& c :
         {Case{10, 0, 20, 0}, Case{999990, 20, 0, 999999}, Case{5, -10, 0, 0},
          Case{999999, 0, -5, 999999}, Case{100, 0, -50, 100}, Case{100, 0, kMin, 100},
          Case{100, 0, kMax, 0}, Case{100, kMax, 0, 999999}, Case{100, kMin, 0, 0}}) {
        party.gold = c.start;
        party.addGold(c.add);
        party.removeGold(c.remove);
        EXPECT_EQ(party.gold, c.expected) << c.start << " +" << c.add << " -" << c.remove;
    }
}

TEST_F(PartyTest, ATimerOfSSecondsStopsAfterExactlySTimesSixtyTicks) {
    auto links = std::make_unique<TRecordingBattlerLinks>();
    // The counter is bound before the pointer is moved away. Moving a unique_ptr leaves the object
    // in place, so the reference still reads the live counter.
    const int& refreshes = links->mapEventRefreshes;
    state.SetBattlerLinks(std::move(links));
    struct Case {
        int32_t seconds, frames, ticksToStop;
    };
    // Setting S seconds stores S * 60 + 59 frames, capped at 359999, and the timer stops once a
    // tick leaves fewer than 60. For 2 seconds that is 179 - 120 = 59. A timer of 0 seconds starts
    // at 59 and so stops on its first tick.
    for (const Case& c : {Case{0, 59, 1}, Case{2, 179, 120}, Case{10000, 359999, 359940}}) {
        party.setTimer(c.seconds);
        EXPECT_EQ(party.timerFrames, c.frames) << c.seconds;
        EXPECT_EQ(party.timerRunning, 0);
        party.startTimer(true, false);
        const int refreshesBefore = refreshes;
        int ticks = 0;
        // The bound keeps a timer that never stops from hanging the test; the longest case needs
        // 359940 ticks.
        while (party.timerRunning && ticks < 400000) {
            party.tickTimer();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksToStop) << c.seconds;
        // Map events are refreshed when the whole seconds left change: 179 to 59 frames passes
        // from 2 to 1 to 0, two refreshes. The capped timer starts at 5999 seconds, not 10000.
        EXPECT_EQ(refreshes - refreshesBefore, c.seconds == 10000 ? 5999 : c.seconds) << c.seconds;
        EXPECT_EQ(party.timerVisible, 0);
    }
    // A negative time gives 0 frames, unlike 0 seconds, which gives 59.
    party.setTimer(-5);
    EXPECT_EQ(party.timerFrames, 0);
}

TEST_F(PartyTest, BattleTurnsMatchAnIntervalFromTheFirstTurn) {
    struct Case {
        int32_t interval, first;
        std::vector<int32_t> turns;  // of 0..8
    };
    // A turn matches when it is the first turn or a whole number of intervals after it, so
    // interval 2 from turn 3 skips turn 1. Interval 0 matches the first turn alone. With INT32_MIN
    // as first turn, even 0 - first exceeds 32 bits.
    const Case cases[] = {{0, 3, {3}},
                          {2, 3, {3, 5, 7}},
                          {3, 1, {1, 4, 7}},
                          {1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                          // Any numbers a page may hold: every turn is a multiple of -1.
                          {-1, INT32_MIN, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                          {INT32_MIN, 3, {3}}};
    for (const Case& c : cases) {
        std::vector<int32_t> got;
        party.resetBattleTurn();
        for (int32_t turn = 0; turn <= 8; ++turn) {
            // The turn is tested before it advances, so the count begins at turn 0.
            if (party.isBattleTurn(c.interval, c.first)) got.push_back(turn);
            party.nextBattleTurn();
        }
        EXPECT_EQ(got, c.turns) << c.interval << " " << c.first;
    }
}

TEST_F(PartyTest, SummariesNeverFallBelowOne) {
    FlatStat(2, 5, 1);
    FlatStat(1, 5, 1);
    NewGame();
    Condition(2).halvesAgility = 1;
    // Halving an agility of 1 gives 0, and (0 + 1) / 2 rounds down to 0, which the average lifts
    // to 1.
    Actor(2).addCondition(2, upMap);  // agility 0 + 1 over two members
    EXPECT_EQ(party.averageAgility(), 1);
    EXPECT_EQ(party.averageLevel(), 1);
    EXPECT_EQ(party.fatigue(), 0);
    for (int32_t i = 0; i < party.memberCount(); ++i) party.memberAt(i)->hp = 0;
    for (int32_t i = 0; i < party.memberCount(); ++i) party.memberAt(i)->sp = 0;
    EXPECT_EQ(party.fatigue(), 100);
}

TEST_F(PartyTest, ItemsAreUsableByPlace) {
    // Nothing is put in the stock here, so the answers depend on the item's record and the place,
    // not on owning the item.
    Item(1).itemType = ikMedicine;
    Item(2).itemType = ikMedicine;
    Item(2).mapOnly = 1;
    Item(3).itemType = ikSwitch;  // map only by default
    Item(4).itemType = ikCommon;
    struct Case {
        TUsePlace place;
        std::array<bool, 4> usable;
    };
    for (const Case& c :
         {Case{upMap, {true, true, true, false}}, Case{upBattle, {true, false, false, false}}}) {
        for (int32_t id = 1; id <= 4; ++id) {
            EXPECT_EQ(party.isItemUsableNow(id, c.place), c.usable[static_cast<size_t>(id - 1)])
                << "place " << int{c.place} << " item " << id;
        }
        EXPECT_FALSE(party.isItemUsableNow(0, c.place));
    }
    // The list is sized before its first entry, the one for actor 1, is written.
    Item(1).SetActorCount(1);
    Item(1).actors[0] = 0;  // a medicine ignores whom it is for
    EXPECT_TRUE(Actor(1).canUseItem(1, upMap));
}

TEST_F(PartyTest, TheRecordReadsBackWhatItWrote) {
    party.addItems(3, 4);
    party.gold = 1234;
    party.setTimer(3);
    party.startTimer(true, true);
    party.victoryCount = 2;
    party.defeatCount = 1;
    TWriteStream out;
    party.SaveToStream(out);

    TBattleWorld other;
    // The second world needs the saved members in its database, because loading drops ids it does
    // not know.
    other.db.actors.ResetEntries(5);
    other.NewGame();
    TReadStream in(out.Bytes());
    other.state.partyInfo.LoadFromStream(in);
    const TLcfgPartyInfo& copy = other.state.partyInfo;
    EXPECT_EQ(copy.members, party.members);
    EXPECT_EQ(copy.itemCount(3), 4);
    EXPECT_EQ(copy.gold, 1234);
    // Three seconds are stored as 3 * 60 + 59 frames.
    EXPECT_EQ(copy.timerFrames, 239);
    EXPECT_EQ(copy.timerInBattle, 1);
    EXPECT_EQ(copy.victoryCount, 2);
    EXPECT_EQ(copy.defeatCount, 1);
}

}  // namespace
}  // namespace zan
