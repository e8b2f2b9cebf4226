// The shop scene driven key by key on a small database: what the quantity may reach and what a
// trade costs or brings, the ways out by the shop's mode, and pictures of the buy list with the
// members' comparison arrows and of the quantity window.
#include <gtest/gtest.h>

#include "FieldFixtures.h"
#include "FixtureArt.h"
#include "TBattleWorld.h"
#include "core/TMultiInput.h"
#include "data/TLcfVocabulary.h"
#include "party/TLcfgPartyInfo.h"
#include "scenes/TLcfShopScene.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

enum : int32_t { kPotion = 1, kSword = 2, kKey = 3, kShield = 4 };

struct ShopWorld : TBattleWorld {
    ShopWorld() {
        Item(kPotion).name = "Potion";
        Item(kPotion).itemType = ikMedicine;
        Item(kSword).name = "Sword";
        Item(kSword).itemType = ikWeapon;
        Item(kSword).price = 120;
        Item(kSword).attackBonus = 8;
        Item(kSword).description = "A plain sword";
        Item(kKey).name = "Key";
        Item(kKey).price = 0;
        Item(kShield).name = "Shield";
        Item(kShield).itemType = ikShield;
        Item(kShield).price = 60;
        for (int32_t id = 1; id <= 3; ++id) ActorRecord(id).charsetName = "Hero";
        ActorRecord(2).charsetIndex = 1;
        ActorRecord(3).charsetIndex = 2;
        // The sword is for the first two; the third cannot hold it.
        Item(kSword).SetActorCount(3);
        Item(kSword).actors[2] = 0;
        TLcfVocabularyShop& texts = db.vocabulary.shops[0];
        texts.greeting = "Welcome";
        texts.greetingAgain = "Anything else?";
        texts.buyCommand = "Buy";
        texts.sellCommand = "Sell";
        texts.leaveCommand = "Leave";
        texts.buyChooseItem = "What will you buy?";
        texts.buyChooseNumber = "How many?";
        texts.bought = "Thank you";
        texts.sellChooseItem = "What will you sell?";
        texts.sellChooseNumber = "How many?";
        texts.sold = "Thank you";
        db.vocabulary.moneyUnit = "G";
        db.vocabulary.itemsPossessed = "Owned";
        db.vocabulary.itemsEquipped = "Worn";
        NewGame();
        state.system.systemGraphic().sheet() = MakeFixtureSystemGraphic();
        state.partyInfo.members = {1, 2};
        game.input().Start();
        game.SetScene(scShop, &shop);
        shop.charsets().AddCharSet("Hero", MakeFixtureCharSet(0));
    }

    // One frame of the shop with these keys pressed (and repeating).
    void Frame(std::uint16_t pressed = 0) {
        game.input().Poll();
        game.input().pressedButtons |= pressed;
        game.input().repeatButtons |= pressed;
        shop.Update();
        ++state.system.frameCount;
    }

    void Open(int32_t mode, std::vector<int32_t> goods) {
        shop.shopMode = mode;
        shop.goods = std::move(goods);
        state.system.sceneNumber = scShop;
        Frame();
    }

    TLcfShopScene shop{game};
};

TEST(ShopTest, BuyingStopsAtTheGoldTheStockCapOrAnyNumberForFree) {
    struct Case {
        int32_t price, gold, owned;
        int bought;  // -1: the list refuses the item
    } cases[] = {
        {120, 500, 95, 4},  // the gold pays for 4, the stock has room for 4
        {120, 500, 0, 4},   // the gold
        {10, 5000, 0, 99},  // the cap
        {10, 5000, 90, 9},  // the room below the cap
        {0, 0, 10, 89},     // free: any number up to the cap, even with no money
        {50, 0, 0, -1},     // no money
        {120, 119, 0, -1},  // short by one
        {10, 100, 99, -1},  // the stock is full
    };
    for (const Case& c : cases) {
        ShopWorld w;
        w.Item(kPotion).price = c.price;
        w.state.partyInfo.gold = c.gold;
        w.state.partyInfo.addItems(kPotion, c.owned);
        w.Open(TLcfShopScene::smBuyOnly, {kPotion});
        ASSERT_EQ(w.shop.shopState, TLcfShopScene::ssBuyList);
        w.Frame(btDecision);
        if (c.bought < 0) {
            EXPECT_EQ(w.shop.shopState, TLcfShopScene::ssBuyList) << c.price << " " << c.gold;
            continue;
        }
        ASSERT_EQ(w.shop.shopState, TLcfShopScene::ssBuyQuantity) << c.price << " " << c.gold;
        EXPECT_EQ(w.shop.quantity, 1);
        for (int i = 0; i < 12; ++i) w.Frame(btUp);
        EXPECT_EQ(w.shop.quantity, c.bought) << c.price << " " << c.gold << " " << c.owned;
        w.Frame(btDecision);
        EXPECT_EQ(w.state.partyInfo.gold, c.gold - c.price * c.bought);
        EXPECT_EQ(w.state.partyInfo.itemCount(kPotion), c.owned + c.bought);
        EXPECT_EQ(w.shop.shopState, TLcfShopScene::ssBought);
    }
}

TEST(ShopTest, QuantityKeysStepByOneAndTenWithinTheLimits) {
    ShopWorld w;
    w.Item(kPotion).price = 10;
    w.state.partyInfo.gold = 250;  // at most 25
    w.Open(TLcfShopScene::smBuyOnly, {kPotion});
    w.Frame(btDecision);
    const struct {
        std::uint16_t key;
        int quantity;
    } steps[] = {{btLeft, 1}, {btDown, 1},   {btRight, 2}, {btUp, 12},  {btUp, 22},
                 {btUp, 25},  {btRight, 25}, {btDown, 15}, {btLeft, 14}};
    for (const auto& step : steps) {
        w.Frame(step.key);
        EXPECT_EQ(w.shop.quantity, step.quantity) << step.key;
    }
}

TEST(ShopTest, SellingBringsHalfThePriceRoundedDown) {
    struct Case {
        int32_t price, stock;
        int rights;  // quantity = 1 + rights, within the stock
        int32_t gain;
        int32_t left;  // -1: the list refuses the item
    } cases[] = {
        {25, 3, 2, 36, 0},   // 12 each
        {25, 5, 2, 36, 2},   // part of the stock
        {1, 4, 9, 0, 0},     // half of 1 is nothing, but it still goes
        {101, 2, 0, 50, 1},  // one of two
        {0, 2, 0, 0, -1},    // priceless: cannot be sold
    };
    for (const Case& c : cases) {
        ShopWorld w;
        w.Item(kPotion).price = c.price;
        w.state.partyInfo.gold = 7;
        w.state.partyInfo.addItems(kPotion, c.stock);
        w.Open(TLcfShopScene::smSellOnly, {});
        ASSERT_EQ(w.shop.shopState, TLcfShopScene::ssSellList);
        w.Frame(btDecision);
        if (c.left < 0) {
            EXPECT_EQ(w.shop.shopState, TLcfShopScene::ssSellList) << c.price;
            EXPECT_EQ(w.state.partyInfo.itemCount(kPotion), c.stock);
            continue;
        }
        ASSERT_EQ(w.shop.shopState, TLcfShopScene::ssSellQuantity) << c.price;
        for (int i = 0; i < c.rights; ++i) w.Frame(btRight);
        w.Frame(btDecision);
        EXPECT_EQ(w.state.partyInfo.gold, 7 + c.gain) << c.price << " " << c.stock;
        EXPECT_EQ(w.state.partyInfo.itemCount(kPotion), c.left) << c.price << " " << c.stock;
        EXPECT_EQ(w.shop.shopState, TLcfShopScene::ssSold);
    }
}

TEST(ShopTest, AfterThirtyFramesOfThanksTheListReturns) {
    ShopWorld w;
    w.Item(kPotion).price = 5;
    w.state.partyInfo.gold = 100;
    w.Open(TLcfShopScene::smBuyOnly, {kPotion});
    w.Frame(btDecision);
    w.Frame(btDecision);
    ASSERT_EQ(w.shop.shopState, TLcfShopScene::ssBought);
    for (int i = 0; i < 29; ++i) w.Frame();
    EXPECT_EQ(w.shop.shopState, TLcfShopScene::ssBought);
    w.Frame();
    EXPECT_EQ(w.shop.shopState, TLcfShopScene::ssBuyList);
}

TEST(ShopTest, AOneTradeShopLeavesFromItsListTheOtherReturnsToTheChoice) {
    for (int32_t mode : {TLcfShopScene::smBuyOnly, TLcfShopScene::smSellOnly}) {
        ShopWorld w;
        w.Open(mode, {kPotion});
        w.Frame(btCancel);
        EXPECT_EQ(w.state.system.sceneNumber, scField) << mode;
    }
    ShopWorld w;
    w.Open(TLcfShopScene::smBuyAndSell, {kPotion});
    EXPECT_EQ(w.shop.shopState, TLcfShopScene::ssChoose);
    w.Frame(btDecision);
    ASSERT_EQ(w.shop.shopState, TLcfShopScene::ssBuyList);
    w.Frame(btCancel);
    EXPECT_EQ(w.shop.shopState, TLcfShopScene::ssChoose);
    EXPECT_EQ(w.state.system.sceneNumber, scShop);
    // The second row is the sale.
    w.Frame(btDown);
    w.Frame(btDecision);
    EXPECT_EQ(w.shop.shopState, TLcfShopScene::ssSellList);
    w.Frame(btCancel);
    w.Frame(btCancel);
    EXPECT_EQ(w.state.system.sceneNumber, scField);
}

TEST(ShopTest, EveryOpeningStartsItsListAtTheTop) {
    ShopWorld w;
    w.Open(TLcfShopScene::smBuyOnly, {kPotion, kSword, kKey});
    w.Frame(btDown);
    w.Frame(btDown);
    ASSERT_EQ(w.shop.buyWindow.CurrentItem(), kKey);
    w.Frame(btCancel);
    ASSERT_EQ(w.state.system.sceneNumber, scField);
    w.Open(TLcfShopScene::smBuyOnly, {kSword, kPotion, kKey});
    EXPECT_EQ(w.shop.buyWindow.CurrentItem(), kSword);
}

TEST(ShopTest, AVisibleFaceMovesTheTextsOnItsSideAndShortensThem) {
    const struct {
        const char* faceFile;
        std::uint8_t eventMessage;
        int32_t faceRight;
        int textX;
        std::size_t limit;
    } cases[] = {
        {"", 1, 0, 8, 50},       // no face
        {"Girl", 0, 0, 8, 50},   // a face, but not an event's message
        {"Girl", 1, 0, 80, 38},  // on the left
        {"Girl", 1, 1, 8, 38},   // on the right
    };
    for (const auto& c : cases) {
        ShopWorld w;
        w.state.system.faceFile = c.faceFile;
        w.state.system.eventMessage = c.eventMessage;
        w.state.system.faceRight = c.faceRight;
        w.Open(TLcfShopScene::smBuyAndSell, {kPotion});
        EXPECT_EQ(w.shop.textX, c.textX) << c.faceFile << c.faceRight;
        EXPECT_EQ(w.shop.textLimit, c.limit) << c.faceFile << c.faceRight;
    }
}

// The sword highlighted: the first member (bare-handed) would grow stronger, the second already
// holds one, the third may not hold it and stands grey; the shield costs more than the gold.
TEST(ShopTest, PictureOfTheBuyListWithTheComparison) {
    ShopWorld w;
    w.state.partyInfo.members = {1, 2, 3};
    w.state.partyInfo.gold = 300;
    w.state.partyInfo.addItems(kSword, 1);
    w.Actor(2).equip(esWeapon, kSword);
    w.Item(kShield).price = 400;  // more than the gold: disabled
    w.Open(TLcfShopScene::smBuyOnly, {kPotion, kSword, kKey, kShield});
    w.Frame(btDown);
    ASSERT_EQ(w.shop.buyWindow.CurrentItem(), kSword);
    for (int i = 0; i < 12; ++i) w.Frame();
    w.shop.Draw();
    ExpectGolden(w.game.board(), "scenes", "shop_buy_list");
}

TEST(ShopTest, PictureOfTheQuantityWindow) {
    ShopWorld w;
    w.state.partyInfo.gold = 1000;
    w.Open(TLcfShopScene::smBuyOnly, {kSword});
    w.Frame(btDecision);
    w.Frame(btRight);
    w.Frame(btRight);
    ASSERT_EQ(w.shop.quantity, 3);
    w.shop.Draw();
    ExpectGolden(w.game.board(), "scenes", "shop_quantity");
}

}  // namespace
}  // namespace zan
