// The shop scene.
#include "scenes/TLcfShopScene.h"

#include <algorithm>

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "data/TLcfVocabulary.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/TLcfSystemGraphic.h"
#include "ui/window/TextFormat.h"

namespace zan {

namespace {

// Where the message's texts start and how many bytes they keep, by whether a face shows.
constexpr int kTextXWithFace = 80, kTextXPlain = 8;
// Both limits count bytes, and Cut applies them to the whole line, including the two spaces ahead
// of a command.
constexpr std::size_t kLimitWithFace = 38, kLimitPlain = 50;
constexpr int kChoiceWidthWithFace = 220, kChoiceWidthPlain = 292;

// Texts returns a reference, so its fallback needs an object that outlives the call.
const TLcfVocabularyShop kNoTexts{};

// Right and left step by one, up and down by ten, within 1 and the most allowed.
int Stepped(int value, std::uint16_t keys, int most) {
    // Each key is tested on its own, so right and up together add 11 and opposite keys cancel out.
    // The range is applied to the sum: 5 with down becomes -5 and then 1. Raising the upper bound
    // to at least 1 keeps clamp valid when nothing is allowed, and the result is then still 1.
    if (keys & btRight) value += 1;
    if (keys & btLeft) value -= 1;
    if (keys & btUp) value += 10;
    if (keys & btDown) value -= 10;
    return std::clamp(value, 1, std::max(1, most));
}

}  // namespace

TLcfShopScene::TLcfShopScene(TGameContext& game)
    : TLcfScene(game),
      helpWindow(game),
      mainFrame(game),
      messageWindow(game),
      buyWindow(game),
      sellWindow(game),
      numberWindow(game),
      partyWindow(game),
      detailWindow(game),
      goldWindow(game),
      charsets_(game.lookup()) {}

// The smaller of what the gold pays for and what the party has room for: 500 gold at a price of
// 120 pays for 4, but room for 2 makes it 2. A price below 1 is limited by room alone, which also
// avoids dividing by zero. Owning more than the maximum counts as no room.
int TLcfShopScene::MaxBuyQuantity(int32_t gold, int32_t price, int32_t owned) {
    const int room = std::max(0, TLcfgPartyInfo::kMaxItemCount - owned);
    if (price < 1) return room;
    return std::min(gold / price, room);
}

// The order matters, since Update and Draw both follow it: later windows are drawn over earlier
// ones, with the message and help windows last.
std::vector<TLcfWindow*> TLcfShopScene::Windows() {
    return {&mainFrame,    &buyWindow,  &sellWindow,    &numberWindow, &partyWindow,
            &detailWindow, &goldWindow, &messageWindow, &helpWindow};
}

void TLcfShopScene::HideAll() {
    for (TLcfWindow* w : Windows()) w->Hide();
}

void TLcfShopScene::Reset() {
    TLcfScene::Reset();
    HideAll();
    shopState = ssChoose;
    started = false;
    itemSold = 0;
    countdown = 0;
    quantity = 1;
    // -1 stands for no item followed yet. It differs from 0, the id ShowDetail treats as no item,
    // so the next FollowItem refreshes the texts even for an empty row.
    followed_ = -1;
    charsets_.ClearCache();
}

void TLcfShopScene::Sound(int kind) {
    game().state().system.PlaySystemSound(static_cast<TSystemSoundKind>(kind));
}

const TLcfVocabularyShop& TLcfShopScene::Texts() const {
    // The cast is there to reach game() from a const method; the texts are only read.
    const TLcfVocabularyShop* texts =
        const_cast<TLcfShopScene*>(this)->game().database().vocabulary.ShopTexts(shopTexts);
    return texts ? *texts : kNoTexts;
}

std::string TLcfShopScene::Cut(const std::string& text) const {
    return text.substr(0, std::min(text.size(), textLimit));
}

void TLcfShopScene::Open() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    started = true;
    g.board().Clear(0);
    HideAll();
    const bool face = system.FaceVisible();
    // A face on the left pushes the text to 80, while one on the right leaves it at 8. The line is
    // shortened in both cases, because the face takes up width on either side.
    textX = face && system.faceRight == 0 ? kTextXWithFace : kTextXPlain;
    textLimit = face ? kLimitWithFace : kLimitPlain;
    helpWindow.SetupAndRefresh(0, 0, false, 32, 320);
    messageWindow.SetupBox(0, 160, 320, 80);
    // Stands for a visit without a trade. FinishTrade overwrites it with 0, so the value left at
    // the end tells whether anything was bought or sold.
    result.Write(1);
    TLcfgPartyInfo& party = g.state().partyInfo;
    // Loads the members' character graphics ahead, so that DrawFigure can find them by name in the
    // cache.
    for (int32_t i = 0; i < party.memberCount(); ++i) {
        const std::string name = party.memberAt(i)->charset().name;
        if (!name.empty()) charsets_.LoadCharSet(name);
    }
    followed_ = -1;
    // Every opening starts its lists at the top.
    shopState = ssChoose;
    // The two single modes skip the choice, and BackFromList leaves the shop for them instead of
    // returning to it. EnterState takes the shopState set above as the state it comes from, which
    // is what makes it start a list at its first row.
    if (shopMode == smBuyOnly) {
        EnterState(ssBuyList);
    } else if (shopMode == smSellOnly) {
        EnterState(ssSellList);
    } else {
        EnterState(ssChoose, 1);
    }
    FadeIn(20);
}

void TLcfShopScene::Leave() {
    FadeOut(20);
    game().board().Clear(0);
    HideAll();
    // The next Update opens the shop again, and until then Draw leaves the board cleared.
    started = false;
    game().state().system.sceneNumber = scField;
}

void TLcfShopScene::ShowMessage(const std::string& text) {
    messageWindow.ClearBox();
    messageWindow.Write(textX, 8, 0, Cut(text));
}

// A greeting of 1 gives the first welcome and any other value the repeated one. The commands stand
// at 24, 40 and 56, and their order is the index UpdateChoose switches on: 0 buys, 1 sells, 2
// leaves.
void TLcfShopScene::ShowChoice(int greeting) {
    const TLcfVocabularyShop& texts = Texts();
    ShowMessage(greeting == 1 ? texts.greeting : texts.greetingAgain);
    const std::string* commands[] = {&texts.buyCommand, &texts.sellCommand, &texts.leaveCommand};
    const bool face = game().state().system.FaceVisible();
    const int cursorWidth = face ? kChoiceWidthWithFace : kChoiceWidthPlain;
    std::vector<TRect> places;
    for (int k = 0; k < 3; ++k) {
        messageWindow.Write(textX, 24 + 16 * k, 0, Cut("  " + *commands[k]));
        // The cursor's text place lies 6 pixels in; its frame reaches 4 beyond each side.
        places.push_back(RectOfSize(textX + 6 - 4, 24 + 16 * k, cursorWidth + 8, 16));
    }
    messageWindow.SetCursorPlaces(std::move(places));
    messageWindow.SetIndex(0);
    messageWindow.SetCursorActive(true);
}

void TLcfShopScene::ShowQuantity() {
    TGameContext& g = game();
    // While buying, the item is still the current one of the goods list, even when that list is
    // hidden. While selling, it comes from itemSold, which does not depend on a stock list that
    // changes with the sale.
    const int32_t itemId =
        shopState == ssBuyQuantity || shopState == ssBought ? buyWindow.CurrentItem() : itemSold;
    const TLcfItemItem* item = g.database().items.FindById(itemId);
    const int32_t price = item ? item->price : 0;
    const int32_t each =
        shopState == ssBuyQuantity || shopState == ssBought ? price : SellPrice(price);
    const std::string& unit = g.database().vocabulary.moneyUnit;
    const int unitWidth = 6 * static_cast<int>(unit.size());
    // Read before the window is rewritten and applied again after the cursor places are set, so a
    // redraw during counting keeps the cursor active.
    const bool active = numberWindow.cursorActive;
    numberWindow.ClearBox();
    if (item) numberWindow.Write(8, 40, 0, item->name);
    numberWindow.Write(140, 40, 0, "x ");
    numberWindow.Write(158, 40, 0, FormatNumbers("%2d", quantity));
    // With 6 pixels to a character, the six-character total ends where the unit begins, and the
    // unit ends at 176. A one-byte unit puts the total at 134 and the unit at 170.
    numberWindow.Write(140 - unitWidth, 72, 0, FormatNumbers("%6d", each * quantity));
    numberWindow.Write(176 - unitWidth, 72, 1, unit);
    numberWindow.SetCursorPlaces({RectOfSize(154, 40, 20, 16)});
    if (active) numberWindow.SetCursorActive(true);
}

// Does nothing while the window is hidden, so EnterState calls it again after setting the window
// up. An id of 0 shows zero for both counts.
void TLcfShopScene::ShowDetail(int32_t itemId) {
    if (!detailWindow.IsShown()) return;
    TGameContext& g = game();
    const TLcfVocabulary& words = g.database().vocabulary;
    const TLcfgPartyInfo& party = g.state().partyInfo;
    detailWindow.ClearBox();
    detailWindow.Write(8, 8, 1, words.itemsPossessed);
    detailWindow.Write(8, 24, 1, words.itemsEquipped);
    detailWindow.Write(116, 8, 0, FormatNumbers("%2d", itemId ? party.itemCount(itemId) : 0));
    detailWindow.Write(116, 24, 0, FormatNumbers("%2d", itemId ? party.equippedCount(itemId) : 0));
}

// Runs on every update of a list but redraws only when the id changes. A trade changes the counts
// and not the id, which is why FinishTrade calls ShowDetail itself. An id without an item clears
// the help line.
void TLcfShopScene::FollowItem(int32_t itemId) {
    if (itemId == followed_) return;
    followed_ = itemId;
    const TLcfItemItem* item = game().database().items.FindById(itemId);
    helpWindow.SetText(item ? std::string_view(item->description) : std::string_view());
    ShowDetail(itemId);
}

// The one place where a state's windows are shown, hidden and filled. The new state is stored at
// once because ShowQuantity reads it, and the old one is kept to tell a list opened from the
// choice from one returned to. The greeting matters for ssChoose alone.
void TLcfShopScene::EnterState(int state, int greeting) {
    const int before = shopState;
    shopState = state;
    const TLcfVocabularyShop& texts = Texts();
    const bool buying = state == ssBuyList || state == ssBuyQuantity || state == ssBought;
    const bool selling = state == ssSellList;
    // ssSold counts as well, so the number window keeps the traded amount on view during the
    // thanks. ssBought does not, because there the goods list comes back in its place.
    const bool counting = state == ssSellQuantity || state == ssSold || state == ssBuyQuantity;
    if (state == ssChoose) {
        for (TLcfWindow* w :
             std::initializer_list<TLcfWindow*>{&buyWindow, &sellWindow, &numberWindow,
                                                &partyWindow, &detailWindow, &goldWindow}) {
            w->Hide();
        }
        helpWindow.SetText("");
        followed_ = -1;
        mainFrame.SetupBox(0, 32, 320, 128);
        ShowChoice(greeting);
        return;
    }
    mainFrame.Hide();
    messageWindow.ClearBox();
    // The list keeps its place while its quantity or thanks show.
    if (buying && state != ssBuyQuantity && (before == ssChoose || !buyWindow.IsShown())) {
        // Filling the list again must not lose the player's place, so the index and top row are
        // read before SetupGoods and put back after it. Coming from the choice, both start at 0.
        // The step from ssBought to ssBuyList finds the list still shown and leaves it alone.
        const int keptIndex = before == ssChoose ? 0 : buyWindow.index;
        const int keptTop = before == ssChoose ? 0 : buyWindow.topRow;
        buyWindow.SetupGoods(goods);
        buyWindow.SetTopRow(keptTop);
        buyWindow.SetIndex(keptIndex);
    }
    // The sell list is hidden while counting and during the thanks, so each return fills it again
    // and it shows the stock left after the sale. Forgetting the followed item makes the next
    // update write the help line anew.
    if (state == ssSellList && (before == ssChoose || !sellWindow.IsShown())) {
        const int keptIndex = before == ssChoose ? 0 : sellWindow.index;
        const int keptTop = before == ssChoose ? 0 : sellWindow.topRow;
        sellWindow.SetupStock();
        sellWindow.SetTopRow(keptTop);
        sellWindow.SetIndex(keptIndex);
        followed_ = -1;
    }
    if (state == ssBuyQuantity || state == ssSellQuantity) {
        numberWindow.SetupBox(0, 32, 184, 128);
        quantity = 1;
    }
    if (!counting) numberWindow.Hide();
    // ssBuyQuantity belongs to buying, so the line below would not hide the list. It is hidden and
    // not refilled, as UpdateBuyQuantity still asks it for the current item.
    if (state == ssBuyQuantity) buyWindow.Hide();
    if (!buying) buyWindow.Hide();
    if (!selling) sellWindow.Hide();
    // The three windows on the right give way to the sell list and are set up again on the way to
    // the quantity. Windows already shown are left as they are, with their old figures, which
    // FinishTrade then refreshes.
    if (selling) {
        partyWindow.Hide();
        detailWindow.Hide();
        goldWindow.Hide();
    } else {
        if (!partyWindow.IsShown()) partyWindow.SetupBox(184, 32, 136, 48);
        if (!detailWindow.IsShown()) {
            detailWindow.SetupBox(184, 80, 136, 48);
            ShowDetail(followed_ < 0 ? 0 : followed_);
        }
        if (!goldWindow.IsShown()) goldWindow.SetupAndRefresh(184, 128, false, 32, 136);
    }
    // Keys belong to a list in its own state alone. During the thanks for a purchase the cursor is
    // shown but stays inactive.
    buyWindow.SetCursorActive(state == ssBuyList);
    if (state == ssBought) buyWindow.SetCursorVisible(true);
    sellWindow.SetCursorActive(state == ssSellList);
    switch (state) {
        case ssBuyList:
            ShowMessage(texts.buyChooseItem);
            break;
        case ssBuyQuantity:
            ShowMessage(texts.buyChooseNumber);
            break;
        case ssBought:
            ShowMessage(texts.bought);
            break;
        case ssSellList:
            ShowMessage(texts.sellChooseItem);
            break;
        case ssSellQuantity:
            ShowMessage(texts.sellChooseNumber);
            break;
        case ssSold:
            ShowMessage(texts.sold);
            break;
        default:
            break;
    }
    if (state == ssBuyQuantity || state == ssSellQuantity) {
        // Has to come before ShowQuantity, which notes whether the cursor is active and restores
        // that after redrawing.
        numberWindow.SetCursorActive(true);
        ShowQuantity();
    } else if (counting) {
        numberWindow.SetCursorVisible(false);
    }
    // Update counts this down and then returns to the list the trade came from.
    if (state == ssBought || state == ssSold) countdown = kThanksFrames;
}

void TLcfShopScene::BackFromList() {
    Sound(skCancel);
    // The choice exists in smBuyAndSell alone; the other modes have nothing to go back to. The 2
    // selects the repeated greeting.
    if (shopMode != smBuyAndSell) {
        Leave();
    } else {
        EnterState(ssChoose, 2);
    }
}

void TLcfShopScene::UpdateChoose() {
    const std::uint16_t pressed = game().input().pressedButtons;
    if (pressed & btDecision) {
        Sound(skDecision);
        switch (messageWindow.index) {
            case 0:
                EnterState(ssBuyList);
                break;
            case 1:
                EnterState(ssSellList);
                break;
            default:
                Leave();
                break;
        }
    } else if (pressed & btCancel) {
        Sound(skCancel);
        Leave();
    }
}

void TLcfShopScene::UpdateBuyList() {
    TGameContext& g = game();
    // Comes before the keys are read, so the help and detail windows match the item even in the
    // update that decides on it.
    FollowItem(buyWindow.CurrentItem());
    const std::uint16_t pressed = g.input().pressedButtons;
    if (pressed & btDecision) {
        const TLcfItemItem* item = g.database().items.FindById(buyWindow.CurrentItem());
        const TLcfgPartyInfo& party = g.state().partyInfo;
        // Gold for one and room for one together guarantee that MaxBuyQuantity gives at least 1,
        // so the starting quantity of 1 is allowed. An id without an item gets the buzzer.
        if (item && party.gold >= item->price &&
            party.itemCount(item->id) < TLcfgPartyInfo::kMaxItemCount) {
            Sound(skDecision);
            EnterState(ssBuyQuantity);
        } else {
            Sound(skBuzzer);
        }
    } else if (pressed & btCancel) {
        BackFromList();
    }
}

void TLcfShopScene::UpdateBuyQuantity() {
    TGameContext& g = game();
    TLcfgPartyInfo& party = g.state().partyInfo;
    const int32_t itemId = buyWindow.CurrentItem();
    const TLcfItemItem* item = g.database().items.FindById(itemId);
    const int32_t price = item ? item->price : 0;
    // Clamps the quantity before the decision is looked at. As it is then at most gold / price,
    // the cost below does not exceed the party's gold.
    StepQuantity(MaxBuyQuantity(party.gold, price, party.itemCount(itemId)));
    const std::uint16_t pressed = g.input().pressedButtons;
    if (pressed & btDecision) {
        Sound(skDecision);
        party.removeGold(price * quantity);
        party.addItems(itemId, quantity);
        // Comes after the gold and items have changed, so the windows it refreshes show the new
        // amounts.
        FinishTrade(ssBought, itemId);
    } else if (pressed & btCancel) {
        Sound(skCancel);
        EnterState(ssBuyList);
    }
}

void TLcfShopScene::StepQuantity(int most) {
    const int next = Stepped(quantity, game().input().repeatButtons, most);
    // At either limit the value stays the same, and there is neither a sound nor a redraw.
    if (next == quantity) return;
    Sound(skCursor);
    quantity = next;
    ShowQuantity();
}

void TLcfShopScene::FinishTrade(int state, int32_t itemId) {
    result.Write(0);
    // The gold and detail windows are already on view after the quantity state, and EnterState
    // does not redraw them, so both are refreshed after it.
    EnterState(state);
    goldWindow.Refresh();
    ShowDetail(itemId);
}

void TLcfShopScene::UpdateSellList() {
    TGameContext& g = game();
    FollowItem(sellWindow.CurrentItem());
    const std::uint16_t pressed = g.input().pressedButtons;
    if (pressed & btDecision) {
        const TLcfItemItem* item = g.database().items.FindById(sellWindow.CurrentItem());
        // An item with a price of 0 cannot be sold; it gets the buzzer, as does a row without an
        // item.
        if (item && item->price != 0) {
            Sound(skDecision);
            // Remembered here because the sell list is hidden from the next state on, while the
            // quantity, the sale and the figures still need the id.
            itemSold = item->id;
            EnterState(ssSellQuantity);
        } else {
            Sound(skBuzzer);
        }
    } else if (pressed & btCancel) {
        BackFromList();
    }
}

void TLcfShopScene::UpdateSellQuantity() {
    TGameContext& g = game();
    TLcfgPartyInfo& party = g.state().partyInfo;
    const TLcfItemItem* item = g.database().items.FindById(itemSold);
    const int32_t each = SellPrice(item ? item->price : 0);
    // The most that can be sold is what the party holds; UpdateSellList has to have set itemSold
    // first.
    StepQuantity(party.itemCount(itemSold));
    const std::uint16_t pressed = g.input().pressedButtons;
    if (pressed & btDecision) {
        Sound(skDecision);
        party.addGold(each * quantity);
        party.removeItems(itemSold, quantity);
        FinishTrade(ssSold, itemSold);
    } else if (pressed & btCancel) {
        Sound(skCancel);
        EnterState(ssSellList);
    }
}

void TLcfShopScene::Update() {
    if (!started) Open();
    // The windows update before the state's own handler, so the handler reads the index they hold
    // after this update. After an opening, both happen in the same call.
    for (TLcfWindow* w : Windows()) w->Update();
    switch (shopState) {
        case ssChoose:
            UpdateChoose();
            break;
        case ssBuyList:
            UpdateBuyList();
            break;
        case ssBuyQuantity:
            UpdateBuyQuantity();
            break;
        case ssSellList:
            UpdateSellList();
            break;
        case ssSellQuantity:
            UpdateSellQuantity();
            break;
        case ssBought:
        case ssSold:
            // No keys are read during the thanks; the state ends when the countdown runs out.
            if (--countdown <= 0) EnterState(shopState == ssBought ? ssBuyList : ssSellList);
            break;
        default:
            break;
    }
}

// -1 means no figures at all, as in the sell list, where the party window is hidden. An id of 0
// still draws the members, all in colour and without arrows.
int32_t TLcfShopScene::FiguresItem() const {
    switch (shopState) {
        case ssBuyList:
        case ssBuyQuantity:
        case ssBought:
            return buyWindow.CurrentItem();
        case ssSellQuantity:
        case ssSold:
            return itemSold;
        default:
            return -1;
    }
}

void TLcfShopScene::DrawFigure(int member, TLcfgPlayerItem& actor, int32_t itemId) {
    TGameContext& g = game();
    const int32_t frameCount = g.state().system.frameCount;
    const TLcfItemItem* item = g.database().items.FindById(itemId);
    bool usable = true;
    if (itemId != 0) {
        // An id that has no item counts as unusable. A shield is also refused to an actor with two
        // weapons, whose shield slot takes the second one.
        usable = item && item->ActorAllowed(actor.id) != 0 &&
                 !(item->itemType == ikShield && actor.hasTwoWeapons());
    }
    const TGraphicRef graphic = actor.charset();
    const int cache = charsets_.CharSetIndex(graphic.name);
    if (cache >= 0) {
        // The sheet comes from the cache and is shared by members with the same graphic, so the
        // tone set for one is reset right after drawing; otherwise the next could lose its colour
        // too.
        TVeloraSheet& sheet = charsets_.SheetAt(cache);
        // Those who cannot use the item stand still, without colour.
        sheet.toneA.SetTone(100, 100, 100, usable ? 100 : 0, true);
        // The walk moves on every 12 frames and repeats after 48: frame 30 gives pattern 2.
        const int pattern = usable ? (frameCount / 12) % 4 : 1;
        charsets_.DrawCharacterFrame(g.board(), 200 + 32 * member, 68, 0, pattern, 2, graphic.index,
                                     cache);
        sheet.toneA.Reset(true);
    }
    // Arrows are for equipment. The range test relies on the equipment kinds being numbered in one
    // run from ikWeapon to ikAccessory, and the subtraction below on the slots having the same
    // order.
    if (!item || !usable || item->itemType < ikWeapon || item->itemType > ikAccessory) return;
    // 3 marks an item already worn. Otherwise the arrow compares the sum of the four stats: 0 for
    // higher, 1 for equal, 2 for lower.
    int arrow = 3;
    if (!actor.hasEquipped(itemId)) {
        auto sum = [&actor] {
            return actor.attack() + actor.defense() + actor.spirit() + actor.agility();
        };
        // Tried on in the slot of its kind (and a second weapon in the shield's), then taken off.
        auto tried = [&](int slot) {
            // The stats are read from the real actor, so the whole equipment is copied first and
            // put back before returning. Without that, looking at the goods would change what the
            // party wears.
            const auto kept = actor.equipment;
            actor.setEquipmentDirect(slot, itemId);
            const int32_t with = sum();
            actor.equipment = kept;
            return with;
        };
        const int32_t now = sum();
        const int32_t with = tried(item->itemType - ikWeapon);
        arrow = with > now ? 0 : with < now ? 2 : 1;
        // A second weapon may help in the other hand: if the sum is 100 now, 96 in the weapon slot
        // and 103 in the shield's, the arrow changes from 2 to 0.
        if (item->itemType == ikWeapon && actor.hasTwoWeapons() && tried(esShield) > now) {
            arrow = 0;
        }
    }
    g.state().system.systemGraphic().DrawShopIcon(g.board(), 208 + 32 * member, 60,
                                                  (frameCount / 8) % 4, arrow);
}

void TLcfShopScene::DrawFigures() {
    const int32_t itemId = FiguresItem();
    // The figures stand on the party window, so they wait until it is open.
    if (itemId < 0 || !partyWindow.IsOpen()) return;
    TLcfgPartyInfo& party = game().state().partyInfo;
    for (int32_t i = 0; i < party.memberCount(); ++i) DrawFigure(i, *party.memberAt(i), itemId);
}

void TLcfShopScene::Draw() {
    TGameContext& g = game();
    g.board().Clear(0);
    if (!started) return;
    for (TLcfWindow* w : Windows()) w->Draw();
    // Drawn after the windows, or the party window would cover the figures.
    DrawFigures();
    TLcfgSystem& system = g.state().system;
    if (system.FaceVisible()) {
        system.faceSurface.transparent = true;
        // The face lies over the message box on the side that Open kept clear of text, at 16 on
        // the left or 256 on the right.
        g.board().DrawSheet(system.faceRight ? 256 : 16, 176, system.faceSurface,
                            system.faceSurface.Bounds());
    }
}

}  // namespace zan
