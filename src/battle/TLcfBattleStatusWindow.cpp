// The party's status in battle.
#include "battle/TLcfBattleStatusWindow.h"

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfVocabulary.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"
#include "ui/window/TextFormat.h"

namespace zan {

// Draws a party list whose row count is taken from the game state when the window opens, before
// the refresh; a drawn row then reads its member directly, not a stored copy.
void TLcfBattleStatusWindow::Open(int left) {
    Setup(left, 160, false, 80, 244);
    itemCount = game().state().partyInfo.memberCount();
    Refresh();
}

void TLcfBattleStatusWindow::DrawItem(int n, int, int iy) {
    const TLcfgPlayerItem* actor = game().state().partyInfo.memberAt(n);
    // A row number with no member behind it draws nothing.
    if (!actor) return;
    const TLcfVocabulary& words = game().database().vocabulary;
    DrawText(8, iy, false, 0, actor->name());
    DrawText(90, iy, false, actor->topConditionColor(), actor->topConditionName());
    DrawText(146, iy, false, 1, words.hpShort);
    // Padding to three places keeps the digits aligned on the right, so 45 HP of 120 reads "
    // 45/120".
    DrawText(158, iy, false, actor->hpColor(), FormatNumbers("%3d", actor->hp));
    DrawText(176, iy, false, 0, FormatNumbers("/%3d", actor->maxHp()));
    DrawText(206, iy, false, 1, words.spShort);
    DrawText(218, iy, false, actor->spColor(), FormatNumbers("%3d", actor->sp));
}

}  // namespace zan
