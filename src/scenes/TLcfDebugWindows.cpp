// The debug scene's windows.
#include "scenes/TLcfDebugWindows.h"

#include <cstdlib>

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfSwitch.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/window/TextFormat.h"

namespace zan {

// Draws the debug scene's three lists and holds the arithmetic that ties rows to entry numbers and
// columns to digits. A left page spans 100 entries: page 2, row 3 starts at 2 * 100 + 10 * 3 + 1 =
// 231 and reads 0231-0240. The right window reaches the same entries from group 23, as 23 * 10 + n
// + 1. The value window keeps a plain number and goes through its signed text both to draw it and
// to turn a digit.
std::string TLcfDebugLeftWindow::GroupText(int listKind, int listPage, int row) {
    const int first = listPage * 100 + 10 * row + 1;
    return std::string(listKind == dkSwitches ? "S" : "V") + "\x01[\x01" +
           FormatNumbers("%.4d-%.4d", first, first + 9) + "\x01]";
}

// Kind and page are stored before the refresh because DrawItem builds its text from them.
void TLcfDebugLeftWindow::SetupGroups(int listKind, int listPage, int row) {
    kind = listKind;
    page = listPage;
    Setup(0, 32, false, 176, 96);
    itemCount = kRows;
    index = row;
    Refresh();
}

void TLcfDebugLeftWindow::DrawItem(int n, int ix, int iy) {
    DrawText(ix, iy, false, 0, GroupText(kind, page, n));
}

bool TLcfDebugRightWindow::Exists(int32_t entry) const {
    TLcfDataBase& db = const_cast<TLcfDebugRightWindow*>(this)->game().database();
    return kind == dkSwitches ? db.switches.FindById(entry) != nullptr
                              : db.variables.FindById(entry) != nullptr;
}

void TLcfDebugRightWindow::SetupEntries(int listKind, int listGroup, int cursor) {
    kind = listKind;
    group = listGroup;
    Setup(96, 32, false, 176, 224);
    itemCount = kEntries;
    index = cursor;
    Refresh();
}

void TLcfDebugRightWindow::DrawItem(int n, int, int iy) {
    const int32_t entry = group * kEntries + n + 1;
    // Rows past the end of the database stay blank, though the cursor can still stand on them.
    if (!Exists(entry)) return;
    TGameContext& g = game();
    const TLcfgSystem& system = g.state().system;
    if (kind == dkSwitches) {
        DrawText(8, iy, false, 0,
                 FormatNumbers("%.4d:", entry) + g.database().switches.FindById(entry)->name);
        DrawText(180, iy, false, 0, system.Switch(entry) == 1 ? "[ ON ]" : "[\x01OFF\x01]");
    } else {
        DrawText(8, iy, false, 0,
                 FormatNumbers("%.4d:", entry) + g.database().variables.FindById(entry)->name);
        DrawText(168, iy, false, 0, FormatNumbers("%8d", system.Variable(entry)));
    }
}

// Gives seven characters as long as the value lies within kLargest: -42 becomes "-000042".
std::string TLcfDebugValueWindow::Digits(int32_t value) {
    return (value >= 0 ? "+" : "-") + FormatNumbers("%.6d", std::abs(value));
}

int32_t TLcfDebugValueWindow::Turned(int32_t value, int column, bool up) {
    // Column 0 is the sign; columns 1 to 6 run from the hundred thousands down to the ones.
    if (column == 0) return -value;
    std::string digits = Digits(value);
    const int d = digits[static_cast<std::size_t>(column)] - '0';
    // Adding 9 modulo 10 steps down without going below zero, so 0 turns to 9. Nothing carries:
    // column 5 of +000190 turned up gives +000100.
    digits[static_cast<std::size_t>(column)] = static_cast<char>('0' + (up ? d + 1 : d + 9) % 10);
    const int32_t magnitude = std::atoi(digits.c_str() + 1);
    // Zero has no sign of its own: -000001 with its last digit turned down comes back as +000000.
    return digits[0] == '-' ? -magnitude : magnitude;
}

void TLcfDebugValueWindow::SetupValue(int32_t start) {
    // Larger values would not fit the seven columns, so 1500000 opens as 999999, and decision then
    // stores that.
    value = std::max(-kLargest, std::min(kLargest, start));
    columns = kColumns;
    Setup(120, 104, false, 32, 94);
    columnWidth = 12;
    cursorWidth = 6;
    itemCount = kColumns;
    // Starts on the ones digit.
    index = kColumns - 1;
    Refresh();
    SetCursorActive(true);
}

void TLcfDebugValueWindow::DrawItem(int n, int ix, int iy) {
    const std::string digits = Digits(value);
    DrawText(ix, iy, false, 0, digits.substr(static_cast<std::size_t>(n), 1));
}

}  // namespace zan
