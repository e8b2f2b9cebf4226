// The choice of one monster: the names of those present and standing, in troop order.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/TLcfWindow.h"

namespace zan {

class TLcfBattleMonsterWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;

    void Open();
    void DrawItem(int n, int ix, int iy) override;
    // The troop index at the cursor; -1 for an empty list.
    int32_t CurrentMonster() const;

    // Troop indexes of the listed monsters.
    std::vector<int32_t> listed;
};

}  // namespace zan
