// The item list.
#include "ui/window/TLcfItemWindow.h"

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/window/TextFormat.h"

namespace zan {

// Lists the party's items under a help line, reading kinds, ids and counts from the party at each
// draw instead of keeping a copy. SetupFor must run first: it sets the columns before Setup
// divides the width by them, then replaces the item count and cursor state that Setup resets. On
// the map 208 pixels give 12 rows, elsewhere 80 pixels give 4.
void TLcfItemWindow::SetupFor(std::int32_t actorId, TUsePlace where) {
    actor = actorId;
    place = where;
    columns = 2;
    help.SetupAndRefresh(0, 0, false, 32, 320);
    if (place == upMap) {
        Setup(0, 32, false, 208, 320);
    } else {
        Setup(0, 160, false, 80, 320);
    }
    itemCount = game().state().partyInfo.itemKinds();
    SetCursorActive(true);
    Refresh();
    ShowHelp();
}

std::int32_t TLcfItemWindow::CurrentItem() const {
    const TLcfgPartyInfo& party = const_cast<TLcfItemWindow*>(this)->game().state().partyInfo;
    // With no items the index is still 0, and 0 < 0 fails, so the result is 0.
    return index < party.itemKinds() ? party.itemIdAt(index) : 0;
}

bool TLcfItemWindow::Usable(std::int32_t itemId) const {
    // Outside battle the party's rule; an actor's own rule joins with the battle.
    const TLcfgPartyInfo& party = const_cast<TLcfItemWindow*>(this)->game().state().partyInfo;
    return party.isItemUsableNow(itemId, place);
}

void TLcfItemWindow::DrawItem(int n, int ix, int iy) {
    const TLcfgPartyInfo& party = game().state().partyInfo;
    if (n >= party.itemKinds()) return;
    const std::int32_t id = party.itemIdAt(n);
    const TLcfItemItem* item = game().database().items.FindById(id);
    const int color = Usable(id) ? 0 : 3;
    // An id without a database record loses only its name; the count is still drawn.
    if (item) DrawText(ix, iy, false, color, item->name);
    DrawText(ix + 120, iy, false, color,
             FormatNumbers(": %2d", static_cast<int>(party.itemCountAt(n))));
}

std::string_view TLcfItemWindow::CurrentHelp() const {
    const TLcfItemItem* item =
        const_cast<TLcfItemWindow*>(this)->game().database().items.FindById(CurrentItem());
    // The view points into the database record; the help window builds its own string from it.
    return item ? std::string_view(item->description) : std::string_view();
}

}  // namespace zan
