// The party menu's own windows.
#include "scenes/TLcfMenuWindows.h"

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMapTree.h"
#include "data/TLcfVocabulary.h"
#include "field/TLcfgTeleport.h"
#include "graphics/TVeloraBoard.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"
#include "ui/window/TextFormat.h"

namespace zan {

// Draws the party blocks with their faces, the list of teleport destinations, and plain rows of
// text, each as a window on the shared list base. A setup method places the window, sets the item
// count and then refreshes, and DrawItem renders one entry by its index. Party and teleport data
// are read from the game state, so a change in the number of entries needs another setup call
// before the list follows it.
TLcfMenuStatusWindow::TLcfMenuStatusWindow(TGameContext& game, bool wide)
    : TLcfWindow(game), wide_(wide) {}

// Clears coversAll, so a caller that wants the cursor over the whole party has to set it after
// this call.
void TLcfMenuStatusWindow::SetupMembers(int left, int top, int w, int h) {
    Setup(left, top, false, h, w);
    itemCount = game().state().partyInfo.memberCount();
    coversAll = false;
    Refresh();
}

// With coversAll the index is ignored and the height spans every block: four members give 4 * 58 -
// 10 = 222 rows, the last block's gap being left off. The minimum of 1 keeps the height positive
// for an empty party.
TRect TLcfMenuStatusWindow::CursorRect(int n) const {
    const int members =
        const_cast<TLcfMenuStatusWindow*>(this)->game().state().partyInfo.memberCount();
    const int w = wide_ ? 160 : 112;
    // From the block's first text line, as a list's cursor starts at its first row: the 48 rows
    // then hold the block's three lines.
    if (coversAll) return RectOfSize(60, 8, w + 8, std::max(1, members * 58 - 10));
    // Member 2 gets top 2 * 58 + 8 = 124 and ends at 172, ten rows above the next cursor place at
    // 182.
    return RectOfSize(60, n * 58 + 8, w + 8, 48);
}

TRect TLcfMenuStatusWindow::ContentsRect(int n) const {
    // The blocks are drawn at their window places and never scroll, and the base copies an item's
    // contents to where its cursor lies, so the contents rectangle is the cursor's; its rows hold
    // the glyphs and shadow of the block's last line.
    return CursorRect(n);
}

// Ignores the cell position passed in and works from the index alone. Text lines are 16 apart, so
// member 1 has them at 66, 82 and 98.
void TLcfMenuStatusWindow::DrawItem(int n, int, int) {
    TGameContext& g = game();
    TLcfgPlayerItem* member = g.state().partyInfo.memberAt(n);
    if (!member) return;
    const TLcfVocabulary& words = g.database().vocabulary;
    const int t = n * 58;
    DrawText(64, t + 8, false, 0, member->name());
    DrawText(64, t + 24, false, 1, words.levelShort);
    DrawText(76, t + 24, false, 0, FormatNumbers("%2d", member->level));
    const int valueX = wide_ ? 182 : 134;
    const int maxX = wide_ ? 200 : 152;
    const int labelX = wide_ ? 170 : 122;
    // The wide layout spends the third line on experience and puts the condition on the second;
    // the narrow one has the condition on the third.
    if (wide_) {
        DrawText(152, t + 8, false, 0, member->title());
        DrawText(106, t + 24, false, member->topConditionColor(), member->topConditionName());
        DrawText(64, t + 40, false, 1, words.expShort);
        // At the highest reachable level dashes stand in for both numbers, and expForNextLevel is
        // not called.
        DrawText(76, t + 40, false, 0,
                 member->level >= member->maxReachableLevel()
                     ? std::string("------/------")
                     : FormatNumbers("%6d/%6d", member->exp, member->expForNextLevel()));
    } else {
        DrawText(64, t + 40, false, member->topConditionColor(), member->topConditionName());
    }
    DrawText(labelX, t + 24, false, 1, words.hpShort);
    DrawText(labelX, t + 40, false, 1, words.spShort);
    DrawText(valueX, t + 24, false, member->hpColor(), FormatNumbers("%3d", member->hp));
    DrawText(valueX, t + 40, false, member->spColor(), FormatNumbers("%3d", member->sp));
    DrawText(maxX, t + 24, false, 0, FormatNumbers("/%3d", member->maxHp()));
    DrawText(maxX, t + 40, false, 0, FormatNumbers("/%3d", member->maxSp()));
}

// The faces go straight onto the board on each call, after the base has drawn, so that the window
// does not cover them.
void TLcfMenuStatusWindow::Draw() {
    TLcfWindow::Draw();
    if (!IsOpen()) return;
    TGameContext& g = game();
    TLcfgPartyInfo& party = g.state().partyInfo;
    for (int i = 0; i < party.memberCount(); ++i) {
        TVeloraSheet& face = const_cast<TVeloraSheet&>(party.faceOf(i));
        if (face.width() > 0) g.board().DrawSheet(x + 8, y + i * 58 + 8, face, face.Bounds());
    }
}

// The ids are copied into entries before itemCount and Refresh, because DrawItem looks them up
// there by index.
void TLcfTeleportWindow::SetupList() {
    const TLcfgTeleport& teleports = game().state().teleports;
    entries.clear();
    for (int32_t i = 0; i < teleports.Count(); ++i) {
        // Entries with an id of 0 or less are left out, which keeps 0 free as CurrentEntry's
        // answer for no choice.
        if (teleports.ItemAt(i)->id > 0) entries.push_back(teleports.ItemAt(i)->id);
    }
    columns = 2;
    Setup(0, 160, false, 80, 320);
    itemCount = static_cast<int>(entries.size());
    SetCursorActive(true);
    Refresh();
}

// The sign of index is tested before the cast, since a negative value would turn into a huge
// unsigned one.
int32_t TLcfTeleportWindow::CurrentEntry() const {
    return index >= 0 && index < static_cast<int>(entries.size())
               ? entries[static_cast<std::size_t>(index)]
               : 0;
}

// Looks up the entry by id and then its map; if either is not found the cell stays blank but still
// counts as an item.
void TLcfTeleportWindow::DrawItem(int n, int ix, int iy) {
    if (n < 0 || n >= static_cast<int>(entries.size())) return;
    TGameContext& g = game();
    const TLcfgTeleportItem* entry =
        g.state().teleports.FindById(entries[static_cast<std::size_t>(n)]);
    const TLcfMapTreeItem* place = entry ? g.mapTree().FindById(entry->targetMap) : nullptr;
    if (place) DrawText(ix, iy, false, 0, place->name);
}

// The rows must be in place before Refresh, as DrawItem reads them. Unlike SetupList, this does
// not call SetCursorActive itself.
void TLcfTextListWindow::SetupRows(int left, int top, int w, int h, int cols,
                                   std::vector<TRow> list) {
    columns = cols;
    Setup(left, top, false, h, w);
    rows = std::move(list);
    itemCount = static_cast<int>(rows.size());
    Refresh();
}

void TLcfTextListWindow::DrawItem(int n, int ix, int iy) {
    if (n < 0 || n >= static_cast<int>(rows.size())) return;
    const TRow& row = rows[static_cast<std::size_t>(n)];
    DrawText(ix, iy, false, row.color, row.text);
    // extraX counts from the cell's left edge, not from the end of the first text, so second texts
    // line up whatever the length of the first.
    if (!row.extra.empty()) DrawText(ix + row.extraX, iy, false, row.color, row.extra);
}

}  // namespace zan
