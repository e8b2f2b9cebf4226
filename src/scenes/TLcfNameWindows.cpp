// The name entry's windows.
#include "scenes/TLcfNameWindows.h"

#include <cstring>

#include "context/TGameContext.h"
#include "ui/TCodePage.h"

namespace zan {

namespace {

// Page-major, then row, then column. Every character cell is two bytes, the character and a
// space (the first cell's second byte is 160); the command cells are the page toggle and the
// finish; null cells are empty. The second page is Cyrillic in code page 1251.
const char* const kTable[TLcfNameInputWindow::kPages *
                         TLcfNameInputWindow::kRows][TLcfNameInputWindow::kColumns] = {
    {"A\xA0", "B ", "C ", "D ", "E ", "F ", "G ", "H ", "I ", "J "},
    {"K ", "L ", "M ", "N ", "O ", "P ", "Q ", "R ", "S ", "T "},
    {"U ", "V ", "W ", "X ", "Y ", "Z ", "  ", "  ", "  ", "  "},
    {"a ", "b ", "c ", "d ", "e ", "f ", "g ", "h ", "i ", "j "},
    {"k ", "l ", "m ", "n ", "o ", "p ", "q ", "r ", "s ", "t "},
    {"u ", "v ", "w ", "x ", "y ", "z ", "  ", "  ", "  ", "  "},
    {"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "0 "},
    {"  ", "  ", "  ", "  ", "  ", ". ", "! ", "* ", "= ", "- "},
    {", ", "$ ", "; ", "@ ", "& ", "? ", "<\xD0\xF3\xF1\xF1>", nullptr, "<Done>", nullptr},
    {"\xC0 ", "\xC1 ", "\xC2 ", "\xC3 ", "\xC4 ", "\xC5 ", "\xA8 ", "\xC6 ", "\xC7 ", "\xC8 "},
    {"\xC9 ", "\xCA ", "\xCB ", "\xCC ", "\xCD ", "\xCE ", "\xCF ", "\xD0 ", "\xD1 ", "\xD2 "},
    {"\xD3 ", "\xD4 ", "\xD5 ", "\xD6 ", "\xD7 ", "\xD8 ", "\xD9 ", "\xDA ", "\xDB ", "\xDC "},
    {"\xDD ", "\xDE ", "\xDF ", "  ", "  ", "  ", "  ", "  ", "  ", "  "},
    {"\xE0 ", "\xE1 ", "\xE2 ", "\xE3 ", "\xE4 ", "\xE5 ", "\xB8 ", "\xE6 ", "\xE7 ", "\xE8 "},
    {"\xE9 ", "\xEA ", "\xEB ", "\xEC ", "\xED ", "\xEE ", "\xEF ", "\xF0 ", "\xF1 ", "\xF2 "},
    {"\xF3 ", "\xF4 ", "\xF5 ", "\xF6 ", "\xF7 ", "\xF8 ", "\xF9 ", "\xFA ", "\xFB ", "\xFC "},
    {"\xFD ", "\xFE ", "\xFF ", "  ", "  ", ". ", "! ", "* ", "= ", "- "},
    {"  ", "  ", "  ", "  ", "  ", "? ", "<Engl>", nullptr, "<Done>", nullptr},
};

}  // namespace

// The empty name fills every slot with the "__" placeholder and puts the cursor on the first one,
// so the view is complete before the scene hands over a starting name.
void TLcfNameViewWindow::SetupView() {
    SetupBox(96, 40, 192, 32);
    SetName("");
}

// Adds up whole characters until the next would pass the limit: with 11 bytes taken, a two-byte
// character would make 13, so the cut stays at 11. The minimum length of 1 keeps the loop moving
// even if the code page reports 0. A last character that claims more bytes than the text has is
// harmless, since substr stops at the end of the text.
std::string TLcfNameViewWindow::CutToSlots(std::string_view text, const TCodePage& page) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = std::max<std::size_t>(1, page.CharLength(text, end));
        if (end + length > kMaxBytes) break;
        end += length;
    }
    return std::string(text.substr(0, end));
}

// Slots are byte pairs, not characters, so two single-byte characters share one 16-pixel slot, and
// an odd last byte is written alone. Slots past the end of the name show "__".
void TLcfNameViewWindow::SetName(std::string_view text) {
    name_ = CutToSlots(text, game().codePage());
    ClearBox();
    for (int i = 0; i < kSlots; ++i) {
        const std::size_t at = 2 * static_cast<std::size_t>(i);
        const std::string slot = at < name_.size() ? name_.substr(at, 2) : std::string("__");
        Write(48 + 16 * i, 8, 0, slot);
    }
    // A 4-byte name fills two slots, so the cursor's text place is 48 + 16 * 2 = 80 and its frame
    // starts at 76. A full 12-byte name puts it at 144, just behind the sixth slot.
    const int cursorX = 48 + 16 * static_cast<int>(name_.size() / 2);
    SetCursorPlaces({RectOfSize(cursorX - 4, 8, 12 + 8, 16)});
    SetCursorVisible(true);
}

// Null means both an empty cell and a position outside the table, so callers need one check. Page
// 1, row 2 is table row 1 * 9 + 2 = 11.
const char* TLcfNameInputWindow::Cell(int page, int row, int column) {
    if (page < 0 || page >= kPages || row < 0 || row >= kRows || column < 0 || column >= kColumns) {
        return nullptr;
    }
    return kTable[page * kRows + row][column];
}

void TLcfNameInputWindow::SetupGrid(int startPage) {
    // Anything other than 1 falls back to the first page, which keeps the page within the table.
    page = startPage == 1 ? 1 : 0;
    columns = kColumns;
    Setup(32, 72, false, 160, 256);
    itemCount = kRows * kColumns;
    index = 0;
    Refresh();
    SetCursorActive(true);
}

// The page is set before the redraw because DrawItem and CursorRect look up their cell through it.
// The index stays, so the cursor keeps its place on the new page and its cell is drawn again with
// the cursor.
void TLcfNameInputWindow::SetPage(int newPage) {
    page = newPage;
    Refresh();
    DrawItemCell(index, true);
}

void TLcfNameInputWindow::MoveTo(int newRow, int newColumn) {
    // The old cell has to be redrawn before the index changes, as the index is the one record of
    // where the cursor was. The new row and column are not checked here.
    DrawItemCell(index, false);
    index = newRow * kColumns + newColumn;
    SetCursorActive(true);
}

// Columns lie 24 pixels apart, with 6 more between the fifth and sixth. A command cell, known by
// its '<', is 36 wide instead of 12 and reaches over the null cell beside it: item 86 is row 8,
// column 6, giving left 154, top 136 and width 44.
TRect TLcfNameInputWindow::CursorRect(int n) const {
    if (n < 0 || n >= kRows * kColumns) return {};
    const int c = n % kColumns, r = n / kColumns;
    const int cx = c < 5 ? 24 * c + 8 : 24 * c + 14;
    const char* cell = Cell(page, r, c);
    const int w = cell && cell[0] == '<' ? 36 : 12;
    return RectOfSize(cx - 4, 16 * r + 8, w + 8, 16);
}

void TLcfNameInputWindow::DrawItem(int n, int, int) {
    const char* cell = Cell(page, n / kColumns, n % kColumns);
    if (!cell) return;
    const TRect place = CursorRect(n);
    // Undoes the 4-pixel margin of the cursor frame, so the text and its cursor share one
    // geometry.
    DrawText(place.left + 4, place.top, false, 0, cell);
}

}  // namespace zan
