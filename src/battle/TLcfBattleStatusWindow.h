// The party's status in battle: one row per member with name, top condition, HP and SP. The same
// list chooses an ally.
#pragma once

#include "ui/TLcfWindow.h"

namespace zan {

class TLcfBattleStatusWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;

    // Shown at x `left` along the bottom of the screen, one row per member.
    void Open(int left);
    void DrawItem(int n, int ix, int iy) override;
};

}  // namespace zan
