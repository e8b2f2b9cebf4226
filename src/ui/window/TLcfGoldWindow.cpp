// The money window.
#include "ui/window/TLcfGoldWindow.h"

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfgSaveData.h"
#include "ui/window/TextFormat.h"

namespace zan {

// Draws the party's gold and the unit word as item 0, placed from the right edge at 6 pixels a
// byte: with width 88 and a one-byte unit, the number fills 38 to 74 and the unit follows. Update
// refreshes when IsOpen() changes, because DrawItem draws only while open.
void TLcfGoldWindow::DrawItem(int n, int, int) {
    if (n != 0 || !IsOpen()) return;
    const std::string& unit = game().database().vocabulary.moneyUnit;
    const int unitWidth = 6 * static_cast<int>(unit.size());
    DrawText(width - unitWidth - 44, 8, false, 0,
             FormatNumbers("%6d", static_cast<int>(game().state().partyInfo.gold)));
    DrawText(width - unitWidth - 8, 8, false, 1, unit);
}

void TLcfGoldWindow::Update() {
    TLcfWindow::Update();
    if (IsOpen() != wasOpen_) {
        wasOpen_ = IsOpen();
        Refresh();
    }
}

}  // namespace zan
