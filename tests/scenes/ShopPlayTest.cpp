// Headless play on a small fixture game: an event opens a shop, the party buys two potions and
// sells one, and the event goes on in the traded case; leaving without a trade takes the other.
#include <gtest/gtest.h>

#include <memory>

#include "../field/FieldFixture.h"
#include "ScriptFixtures.h"
#include "app/dump/TStateDump.h"
#include "core/TMultiInput.h"
#include "data/TLcfItem.h"
#include "party/TLcfgPartyInfo.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfShopScene.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

constexpr int32_t kOpenShop = 10720, kTraded = 20720, kNotTraded = 20721, kShopEnd = 20722;

class ShopPlayTest : public testing::Test {
protected:
    ShopPlayTest() {
        f.AddMap(1, 20, 15);
        f.tree.start.partyMapId = 1;
        f.tree.start.partyX = 2;
        f.tree.start.partyY = 2;
        f.db.actors.ResetEntries(1);
        f.db.items.ResetEntries(1);
        f.db.items.ById(1).name = "Potion";
        f.db.items.ById(1).itemType = ikMedicine;
        f.db.items.ById(1).price = 30;
        // A folder of its own: the tests run side by side.
        test = f.Start(std::string("shop_") +
                       testing::UnitTest::GetInstance()->current_test_info()->name());
        TGameContext& g = game();
        field = std::make_unique<TLcfFieldScene>(g);
        shop = std::make_unique<TLcfShopScene>(g);
        g.input().Start();
        g.SetScene(scField, field.get());
        g.SetScene(scShop, shop.get());
        g.state().partyInfo.members = {1};
        g.state().partyInfo.gold = 100;
        // A buy-and-sell shop of potions; each case turns its own switch on.
        g.state().scripter.Start(0, Script({{kOpenShop, 0, {0, 0, 0, 0, 1}},
                                            {kTraded, 0},
                                            {kSwitches, 1, {0, 1, 1, 0}},
                                            {kEnd, 1},
                                            {kNotTraded, 0},
                                            {kSwitches, 1, {0, 2, 2, 0}},
                                            {kEnd, 1},
                                            {kShopEnd, 0}}));
    }

    TGameContext& game() { return test->game(); }
    TLcfgSystem& system() { return game().state().system; }

    // One frame of the current scene with the keys pressed.
    void Frame(std::uint16_t pressed = 0) { SceneFrame(game(), pressed); }

    TFieldFixture f;
    std::unique_ptr<TTestGame> test;
    std::unique_ptr<TLcfFieldScene> field;
    std::unique_ptr<TLcfShopScene> shop;
};

TEST_F(ShopPlayTest, BuyTwoSellOneAndTheTradedCaseRuns) {
    Frame();
    ASSERT_EQ(system().sceneNumber, scShop);
    Frame();
    ASSERT_EQ(shop->shopState, TLcfShopScene::ssChoose);
    const std::string dump = StateDumpText(&game(), {});
    EXPECT_NE(dump.find("\"scene\": 3,"), std::string::npos) << dump.substr(0, 200);
    Frame(btDecision);  // buy
    Frame(btDecision);  // the potion
    Frame(btRight);     // two
    Frame(btDecision);
    EXPECT_EQ(game().state().partyInfo.gold, 40);
    EXPECT_EQ(game().state().partyInfo.itemCount(1), 2);
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_EQ(shop->shopState, TLcfShopScene::ssBuyList);
    Frame(btCancel);  // back to the choice
    Frame(btDown);
    Frame(btDecision);  // sell
    Frame(btDecision);  // the potion, one of them
    Frame(btDecision);
    EXPECT_EQ(game().state().partyInfo.gold, 55);
    EXPECT_EQ(game().state().partyInfo.itemCount(1), 1);
    for (int i = 0; i < 30; ++i) Frame();
    Frame(btCancel);
    Frame(btCancel);  // leave from the choice
    ASSERT_EQ(system().sceneNumber, scField);
    Frame();
    EXPECT_EQ(system().Switch(1), 1);
    EXPECT_EQ(system().Switch(2), 0);
    EXPECT_FALSE(game().state().scripter.IsRunning());
}

TEST_F(ShopPlayTest, LeavingWithoutATradeRunsTheOtherCase) {
    Frame();
    Frame();
    Frame(btDecision);  // buy
    Frame(btCancel);    // nothing bought
    Frame(btCancel);    // leave
    ASSERT_EQ(system().sceneNumber, scField);
    Frame();
    EXPECT_EQ(system().Switch(1), 0);
    EXPECT_EQ(system().Switch(2), 1);
    EXPECT_EQ(game().state().partyInfo.gold, 100);
}

}  // namespace
}  // namespace zan
