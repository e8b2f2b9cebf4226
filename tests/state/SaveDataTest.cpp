// The game-state root: a new game from a database, and renewing it.
#include <gtest/gtest.h>

#include "TTestGame.h"
#include "data/TLcfDataBase.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveHeader.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// Sets up three actors and a starting party in the database, builds a state from it with ResetAll,
// changes that state as play would, and checks that Reset brings the starting values back. The
// database must be filled before either call, because the actors, their levels and the party are
// taken from it.
TEST(SaveData, ANewGameFollowsTheDatabaseAndARenewalForgetsThePlay) {
    TTestGame test;
    TLcfDataBase& db = test.game().database();
    db.actors.ResetEntries(3);
    db.actors.ById(3).initialLevel = 4;
    db.system.startParty = {3, 1};
    TLcfgSaveData& state = test.game().state();
    state.ResetAll();

    EXPECT_EQ(state.actors.Count(), 3);
    EXPECT_EQ(state.actors.actorById(3).level, 4);
    EXPECT_EQ(state.actors.actorById(3).exp, 172);
    EXPECT_EQ(state.partyInfo.members, (std::vector<uint16_t>{3, 1}));
    EXPECT_EQ(state.system.sceneNumber, scField);
    // Ids run from 1 to the count, so 4 is the first one refused.
    EXPECT_THROW(state.actors.actorById(4), ELookupError);

    // Each change touches a different part of the state, so a part left out of the renewal shows
    // up below.
    state.system.SetSwitch(4, 1);
    state.partyInfo.addGold(50);
    state.partyInfo.addMember(2);
    state.actors.actorById(1).gainExp(500, false);
    state.header.leaderName = "Zan";
    state.Reset(db);
    EXPECT_EQ(state.system.SwitchCount(), 0);
    EXPECT_EQ(state.partyInfo.gold, 0);
    EXPECT_EQ(state.partyInfo.members, (std::vector<uint16_t>{3, 1}));
    EXPECT_EQ(state.actors.actorById(1).level, 1);
    EXPECT_TRUE(state.header.leaderName.empty());
    EXPECT_EQ(state.header.FaceName(4), "");
}

}  // namespace
}  // namespace zan
