// The choice of one monster.
#include "battle/TLcfBattleMonsterWindow.h"

#include "context/TGameContext.h"
#include "party/TLcfgMonster.h"
#include "state/TLcfgSaveData.h"

namespace zan {

void TLcfBattleMonsterWindow::Open() {
    listed.clear();
    const TLcfgMonster& troop = game().state().troop;
    for (int32_t i = 0; i < troop.monsterCount(); ++i) {
        const TLcfgMonsterItem& monster = troop.monsterAt(i);
        // Rows and troop indexes drift apart once a monster is gone: with monster 1 of three
        // fallen, the list is 0, 2 and row 1 means monster 2.
        if (monster.present && monster.hp > 0) listed.push_back(i);
    }
    Setup(0, 160, false, 80, 136);
    // Counted before Refresh, so the redraw already knows the new number of rows.
    itemCount = static_cast<int>(listed.size());
    SetCursorVisible(true);
    SetCursorActive(true);
    Refresh();
}

void TLcfBattleMonsterWindow::DrawItem(int n, int ix, int iy) {
    if (n < 0 || n >= static_cast<int>(listed.size())) return;
    const TLcfgMonster& troop = game().state().troop;
    DrawText(ix, iy, false, 0, troop.monsterAt(listed[static_cast<std::size_t>(n)]).name());
}

int32_t TLcfBattleMonsterWindow::CurrentMonster() const {
    // Guards the lookup when the cursor is on no listed row, as with an empty list.
    if (index < 0 || index >= static_cast<int>(listed.size())) return -1;
    return listed[static_cast<std::size_t>(index)];
}

}  // namespace zan
