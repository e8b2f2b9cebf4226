// The shop's lists: the goods on sale with their prices, and the party's stock with its counts.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/TLcfWindow.h"

namespace zan {

// One column of goods: name and price, in the disabled colour when the party cannot pay or
// already owns more than 98.
class TLcfShopBuyItemWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;
    void SetupGoods(const std::vector<int32_t>& list);
    void DrawItem(int n, int ix, int iy) override;
    // The item id at the cursor, or 0 past the list.
    int32_t CurrentItem() const;

    std::vector<int32_t> goods;
};

// The stock in two columns: name and count, in the disabled colour when it cannot be sold.
class TLcfShopSellItemWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;
    void SetupStock();
    void DrawItem(int n, int ix, int iy) override;
    int32_t CurrentItem() const;
};

}  // namespace zan
