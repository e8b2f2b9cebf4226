// The shop: goods bought from a fixed list and items of the stock sold for half their price,
// with the party's walking figures telling who could use the highlighted item and whether a
// piece of equipment would make each of them stronger.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "field/TLcfCharSetGraphic.h"
#include "scene/TLcfScene.h"
#include "scenes/TLcfShopWindows.h"
#include "state/TBranchSlot.h"
#include "ui/window/TLcfGoldWindow.h"
#include "ui/window/TLcfHelpWindow.h"
#include "ui/window/TLcfTextBoxWindow.h"

namespace zan {

class TLcfgPlayerItem;
struct TLcfVocabularyShop;

class TLcfShopScene : public TLcfScene {
public:
    explicit TLcfShopScene(TGameContext& game);

    void Update() override;
    void Draw() override;
    void Reset() override;

    enum TShopMode : std::uint8_t { smBuyAndSell, smBuyOnly, smSellOnly };
    enum TShopState : std::uint8_t {
        ssChoose,
        ssBuyList,
        ssBuyQuantity,
        ssBought,
        ssSellList,
        ssSellQuantity,
        ssSold,
    };
    static constexpr int kThanksFrames = 30;

    // What the opening command hands over; the scene opens on its next update.
    int32_t shopMode = smBuyAndSell;
    int32_t shopTexts = 0;
    std::vector<int32_t> goods;
    TBranchSlot result;

    int shopState = ssChoose;
    bool started = false;
    int32_t itemSold = 0;
    int countdown = 0;
    int quantity = 1;
    int textX = 8;
    std::size_t textLimit = 50;

    TLcfHelpWindow helpWindow;
    TLcfTextBoxWindow mainFrame;
    TLcfTextBoxWindow messageWindow;
    TLcfShopBuyItemWindow buyWindow;
    TLcfShopSellItemWindow sellWindow;
    TLcfTextBoxWindow numberWindow;
    TLcfTextBoxWindow partyWindow;
    TLcfTextBoxWindow detailWindow;
    TLcfGoldWindow goldWindow;

    // The most that can be bought of an item: what the gold pays for (any number when it costs
    // nothing) and what the stock still holds below 99.
    static int MaxBuyQuantity(int32_t gold, int32_t price, int32_t owned);
    // What one item sells for.
    static int32_t SellPrice(int32_t price) { return price / 2; }

    // The members' walking graphics, loaded on opening.
    TLcfCharSetGraphic& charsets() { return charsets_; }

private:
    std::vector<TLcfWindow*> Windows();
    void Open();
    void Leave();
    void HideAll();
    void EnterState(int state, int greeting = 1);
    void ShowMessage(const std::string& text);
    void ShowChoice(int greeting);
    void ShowQuantity();
    void ShowDetail(int32_t itemId);
    void FollowItem(int32_t itemId);
    void UpdateChoose();
    void UpdateBuyList();
    void UpdateBuyQuantity();
    void UpdateSellList();
    void UpdateSellQuantity();
    // The quantity moved by the keys within 1..most, with its sound.
    void StepQuantity(int most);
    // After a trade: the result, the state that thanks, the money and the item's details.
    void FinishTrade(int state, int32_t itemId);
    // Back to the choice, or out of a shop of one trade only.
    void BackFromList();
    int32_t FiguresItem() const;
    void DrawFigures();
    void DrawFigure(int member, TLcfgPlayerItem& actor, int32_t itemId);
    const TLcfVocabularyShop& Texts() const;
    std::string Cut(const std::string& text) const;
    void Sound(int kind);

    TLcfCharSetGraphic charsets_;
    int32_t followed_ = -1;
};

}  // namespace zan
