// The shop's lists.
#include "scenes/TLcfShopWindows.h"

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfgSaveData.h"
#include "ui/window/TextFormat.h"

namespace zan {

// Fills and draws the shop's two lists. The buying list works on its own copy of the goods ids,
// taken at setup, while the selling list keeps nothing and reads the party's stock by position at
// each use. Its itemCount is therefore a snapshot, and SetupStock has to run again once a trade
// adds or removes a kind of item. In both lists a cursor outside the entries counts as item 0.
void TLcfShopBuyItemWindow::SetupGoods(const std::vector<int32_t>& list) {
    goods = list;
    columns = 1;
    Setup(0, 32, false, 128, 184);
    itemCount = static_cast<int>(goods.size());
    Refresh();
}

int32_t TLcfShopBuyItemWindow::CurrentItem() const {
    return index >= 0 && index < static_cast<int>(goods.size())
               ? goods[static_cast<std::size_t>(index)]
               : 0;
}

void TLcfShopBuyItemWindow::DrawItem(int n, int ix, int iy) {
    if (n < 0 || n >= static_cast<int>(goods.size())) return;
    TGameContext& g = game();
    const TLcfItemItem* item = g.database().items.FindById(goods[static_cast<std::size_t>(n)]);
    if (!item) return;
    const TLcfgPartyInfo& party = g.state().partyInfo;
    // The gold is compared with the price of a single piece: 100 gold leaves a price of 100
    // enabled and disables 101.
    const bool disabled = party.gold < item->price || party.itemCount(item->id) > 98;
    const int color = disabled ? 3 : 0;
    DrawText(ix, iy, false, color, item->name);
    DrawText(ix + 132, iy, false, color, FormatNumbers("%6d", item->price));
}

void TLcfShopSellItemWindow::SetupStock() {
    columns = 2;
    Setup(0, 32, false, 128, 320);
    itemCount = game().state().partyInfo.itemKinds();
    Refresh();
}

int32_t TLcfShopSellItemWindow::CurrentItem() const {
    const TLcfgPartyInfo& party =
        const_cast<TLcfShopSellItemWindow*>(this)->game().state().partyInfo;
    return index >= 0 && index < party.itemKinds() ? party.itemIdAt(index) : 0;
}

void TLcfShopSellItemWindow::DrawItem(int n, int ix, int iy) {
    TGameContext& g = game();
    const TLcfgPartyInfo& party = g.state().partyInfo;
    if (n < 0 || n >= party.itemKinds()) return;
    const TLcfItemItem* item = g.database().items.FindById(party.itemIdAt(n));
    // An id unknown to the database still gets its count, in colour 3 and without a name, so rows
    // stay in step with stock positions.
    const int color = !item || item->price <= 0 ? 3 : 0;
    if (item) DrawText(ix, iy, false, color, item->name);
    DrawText(ix + 120, iy, false, color, FormatNumbers(": %2d", party.itemCountAt(n)));
}

}  // namespace zan
