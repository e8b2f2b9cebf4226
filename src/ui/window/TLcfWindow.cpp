// The window base.
#include "ui/TLcfWindow.h"

#include <algorithm>

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "graphics/TVeloraBoard.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/TLcfSystemGraphic.h"

namespace zan {

namespace {

// Keeps a list window as three sheets: a bare background, the item contents and the finished
// picture that Draw puts on the board. Setup sizes them and resets the counters, Refresh fills the
// contents through the virtual DrawItem, and DrawItemCell layers background, cursor and contents
// for one cell. Update advances opening, closing, blinking and the scroll slide and takes the
// keys. The contents rows form a ring, so a scroll draws just the incoming row. Drawing methods
// return early while the window is not shown, so Setup comes first.
void TakePalette(TVeloraSheet& target, const TVeloraSheet& source) {
    const TPalette& palette = source.palette();
    for (int i = 0; i < 256; ++i) {
        target.SetPaletteEntry(i, palette[i].red, palette[i].green, palette[i].blue);
    }
    target.RecomputeColors();
}

}  // namespace

TLcfWindow::TLcfWindow(TGameContext& game) : game_(game) {
    windowSheet.transparent = true;
    contentsSheet.transparent = true;
}

TLcfSystemGraphic& TLcfWindow::systemGraphic() {
    return game_.state().system.systemGraphic();
}

// Callers set columns beforehand and the real itemCount afterwards. A window of 320 by 208 with
// two columns gets a column width of 160, 12 visible rows and a cursor width of 144. Only the
// frame is drawn here; items wait for Refresh.
void TLcfWindow::Setup(int left, int top, bool animate, int h, int w) {
    columns = std::max(columns, 1);
    x = left;
    y = top;
    width = std::max(w, 0);
    height = std::max(h, 0);
    columnWidth = width / columns;
    rowHeight = 16;
    visibleRows = std::max((height - 16) / 16, 0);
    leftMargin = 8;
    topMargin = 8;
    cursorWidth = columnWidth - 16;
    cursorHeight = 16;
    itemCount = visibleRows;
    index = 0;
    topRow = 0;
    scrollOffset = 0;
    cursorVisible = false;
    cursorActive = false;
    blinkCounter = 0;
    // 1 starts the opening, which Update counts up to 8, fully open.
    openCounter = animate ? 1 : 8;
    // A close with no Update since it began still stands at 1; dropping it lets the window be used
    // again at once.
    if (closeCounter == 1) closeCounter = 0;
    frameCounter = 0;

    TLcfSystemGraphic& graphic = systemGraphic();
    windowSheet.SetSize(width, height);
    backgroundSheet.SetSize(width, height);
    // The extra 16 pixels hold a spare row, so an incoming row can be drawn without spoiling a
    // visible one.
    contentsSheet.SetSize(width, height + 16);
    TakePalette(windowSheet, graphic.sheet());
    TakePalette(backgroundSheet, graphic.sheet());
    TakePalette(contentsSheet, graphic.sheet());
    windowSheet.FillRect(windowSheet.Bounds(), 0);
    if (!windowTransparent) graphic.DrawWindow(windowSheet, 0, 0, width, height);
    backgroundSheet.FillRect(backgroundSheet.Bounds(), 0);
    // A clean copy of the frame, used later to erase cells and whole pictures.
    backgroundSheet.CopyFrom(0, 0, windowSheet.Bounds(), windowSheet);
    contentsSheet.FillRect(contentsSheet.Bounds(), 0);
}

// Where item n stands in the window, relative to topRow. With two columns of 160 and topRow 1,
// item 5 is in column 1 and row 2, giving left 164, top 24 and width 152.
TRect TLcfWindow::CursorRect(int n) const {
    const int left = (n % columns) * columnWidth + 4;
    const int top = (n / columns - topRow) * 16 + 8;
    return RectOfSize(left, top, cursorWidth + 8, 16);
}

// Where item n lies in the contents ring. It does not depend on topRow, so drawn items stay in
// place while the list scrolls.
TRect TLcfWindow::ContentsRect(int n) const {
    const int left = (n % columns) * columnWidth + 4;
    const int top = ((n / columns) % RingRows()) * 16 + 8;
    return RectOfSize(left, top, cursorWidth + 8, 16);
}

void TLcfWindow::DrawItem(int, int, int) {}

// The order matters: the background erases the old cell, the cursor goes on it, and the contents
// come last so the text stays above the cursor.
void TLcfWindow::DrawItemCell(int n, bool withCursor) {
    if (!IsShown() || n < 0) return;
    const TRect cursor = CursorRect(n);
    // The background copies opaquely, whatever the window surface's own transparency.
    const bool keep = backgroundSheet.transparent;
    backgroundSheet.transparent = false;
    windowSheet.CopyFrom(cursor.left, cursor.top, cursor, backgroundSheet);
    backgroundSheet.transparent = keep;
    if (cursorVisible && withCursor) {
        // An active cursor changes frame every 10 counts; an inactive one rests on frame 1.
        const int frame = cursorActive ? (blinkCounter / 10) % 2 : 1;
        systemGraphic().DrawCursor(windowSheet, cursor, frame);
    }
    windowSheet.CopyFrom(cursor.left, cursor.top, ContentsRect(n), contentsSheet);
}

void TLcfWindow::Refresh() {
    if (!IsShown()) return;
    const bool keep = backgroundSheet.transparent;
    backgroundSheet.transparent = false;
    windowSheet.CopyFrom(0, 0, backgroundSheet.Bounds(), backgroundSheet);
    backgroundSheet.transparent = keep;
    contentsSheet.FillRect(contentsSheet.Bounds(), 0);
    for (int slot = 0; slot < visibleRows * columns; ++slot) {
        const int n = topRow * columns + slot;
        if (n < itemCount) {
            const TRect rect = ContentsRect(n);
            DrawItem(n, rect.left + 4, rect.top);
        }
        // Cells are put back without the cursor; Update draws it again at its next blink step.
        DrawItemCell(n, false);
    }
}

void TLcfWindow::SetIndex(int n) {
    DrawItemCell(index, false);
    // The lower bound comes second, so an empty list, whose upper bound is -1, still ends at 0.
    index = std::min(n, itemCount - 1);
    index = std::max(index, 0);
    const int row = index / columns;
    if (row < topRow) {
        SetTopRow(row);
    } else if (row > topRow + visibleRows - 1) {
        // Makes the row the last visible one: row 15 with 12 visible rows gives topRow 4. This
        // jumps without a slide.
        SetTopRow(row - visibleRows + 1);
    }
}

void TLcfWindow::SetTopRow(int row) {
    topRow = row;
    Refresh();
}

void TLcfWindow::SetCursorVisible(bool flag) {
    cursorVisible = flag;
    if (!flag) cursorActive = false;
    blinkCounter = 0;
    DrawItemCell(index, true);
}

void TLcfWindow::SetCursorActive(bool flag) {
    cursorActive = flag;
    if (flag) cursorVisible = true;
    blinkCounter = 0;
    DrawItemCell(index, true);
}

// Draws the row below the visible ones into the ring before topRow moves, then sets the offset so
// that the picture starts from the old position.
void TLcfWindow::ScrollDown() {
    for (int column = 0; column < columns; ++column) {
        const int n = (topRow + visibleRows) * columns + column;
        const TRect rect = ContentsRect(n);
        contentsSheet.FillRect(rect, 0);
        if (n < itemCount) DrawItem(n, rect.left + 4, rect.top);
    }
    ++topRow;
    scrollOffset = -16;
}

void TLcfWindow::ScrollUp() {
    for (int column = 0; column < columns; ++column) {
        const int n = (topRow - 1) * columns + column;
        const TRect rect = ContentsRect(n);
        contentsSheet.FillRect(rect, 0);
        // The row above can lie before the list, hence the check for negative numbers.
        if (n >= 0 && n < itemCount) DrawItem(n, rect.left + 4, rect.top);
    }
    --topRow;
    scrollOffset = 16;
}

void TLcfWindow::HandleKeys() {
    if (itemCount <= 0) return;
    const std::uint16_t keys = game_.input().repeatButtons;
    const bool down = keys & btDown, up = keys & btUp;
    if (columns == 1) {
        // A single column wraps around only when the whole list fits; a scrolling one stops at its
        // ends.
        if (itemCount > visibleRows) {
            if (down) index = std::min(itemCount - 1, index + 1);
            if (up) index = std::max(0, index - 1);
        } else {
            if (down) index = (index + 1) % itemCount;
            if (up) index = (index + itemCount - 1) % itemCount;
        }
    } else {
        const int lastRow = (itemCount - 1) / columns;
        // The second condition lets the cursor reach a short last row that is not visible yet:
        // with 5 items in two columns, down from item 3 is cut to item 4. Once that row is
        // visible, down from item 3 does nothing.
        if (down && (index < itemCount - columns || topRow + visibleRows <= lastRow)) {
            index = std::min(itemCount - 1, index + columns);
        }
        if (up && index >= columns) index -= columns;
        if (keys & btRight) index = std::min(itemCount - 1, index + 1);
        if (keys & btLeft) index = std::max(0, index - 1);
    }
    index = std::max(index, 0);
    const int row = index / columns;
    if (row < topRow) {
        ScrollUp();
    } else if (row >= topRow + visibleRows) {
        ScrollDown();
    }
}

void TLcfWindow::Compose() {
    if (!IsShown()) return;
    const bool keep = backgroundSheet.transparent;
    backgroundSheet.transparent = false;
    windowSheet.CopyFrom(0, 0, backgroundSheet.Bounds(), backgroundSheet);
    backgroundSheet.transparent = keep;
    // The rows of the ring, one above and one below the visible ones for the slide, clipped to
    // the area below the top margin.
    const int areaTop = topMargin;
    const int areaBottom = topMargin + visibleRows * 16;
    for (int k = -1; k <= visibleRows; ++k) {
        // The remainder of a negative number is negative in C++, so topRow 0 with k = -1 needs the
        // added ring size to land on the last slot.
        const int slot = ((topRow + k) % RingRows() + RingRows()) % RingRows();
        int sourceTop = slot * 16 + 8;
        int destTop = areaTop + 16 * k - scrollOffset;
        int rows = 16;
        // Cuts off what rises above the area, in source and target alike. At offset -12 the
        // outgoing row would start 4 pixels too high, so its lower 12 lines are copied.
        if (destTop < areaTop) {
            sourceTop += areaTop - destTop;
            rows -= areaTop - destTop;
            destTop = areaTop;
        }
        rows = std::min(rows, areaBottom - destTop);
        if (rows <= 0) continue;
        windowSheet.CopyFrom(0, destTop, RectOfSize(0, sourceTop, width, rows), contentsSheet);
    }
}

void TLcfWindow::Update() {
    ++frameCounter;
    if (!IsClosing()) {
        if (openCounter >= 1 && openCounter <= 7) ++openCounter;
    } else {
        ++closeCounter;
        if (closeCounter >= 8) {
            // Close leaves openCounter at 0. If Setup has opened the window again meanwhile, it is
            // not 0 and only the close count ends.
            if (openCounter == 0) Hide();
            closeCounter = 0;
        }
    }
    // Keys wait until the window is open and no slide is running, so a new scroll cannot start
    // within another.
    if (IsOpen() && cursorVisible && scrollOffset == 0) {
        if (cursorActive) {
            const int before = index;
            HandleKeys();
            if (index != before) {
                game_.state().system.PlaySystemSound(skCursor);
                DrawItemCell(before, false);
                blinkCounter = 0;
            }
        }
        // If the keys have just started a scroll, the cursor is left out until the slide ends.
        if (scrollOffset == 0 && blinkCounter % 10 == 0) DrawItemCell(index, true);
        ++blinkCounter;
    }
    if (scrollOffset != 0) {
        // Four steps of 4 pixels finish a row, the first in the same update that began the scroll.
        scrollOffset += scrollOffset < 0 ? 4 : -4;
        if (scrollOffset == 0) {
            Compose();
            blinkCounter = 0;
            DrawItemCell(index, true);
        }
    }
}

void TLcfWindow::Draw() {
    if (!IsShown()) return;
    if (scrollOffset != 0) Compose();
    // The share of the height cut from both top and bottom, at most one half. A height of 80 at
    // closeCounter 3 loses 17 pixels on each side; opening runs the same course backwards.
    double f = 0.0;
    if (IsClosing()) {
        f = std::min(closeCounter, 7) / 14.0;
    } else if (openCounter >= 1 && openCounter <= 7) {
        f = (1.0 - (openCounter - 1) / 7.0) / 2.0;
    }
    const int shrink = static_cast<int>(height * f);
    TVeloraBoard& board = game_.board();
    const TRect dest{x, y + shrink, x + width, y + height - shrink};
    if (!dest.Empty()) board.DrawSheetStretched(dest, windowSheet, windowSheet.Bounds());
    // The arrows blink, 20 counts on and 20 off.
    if ((frameCounter / 20) % 2 == 0) {
        const int arrowX = x + width / 2 - 8;
        if (topRow > 0) systemGraphic().DrawMoreAboveArrow(board, arrowX, y);
        if (MoreBelow()) systemGraphic().DrawMoreBelowArrow(board, arrowX, y + height - 8);
    }
}

void TLcfWindow::Close() {
    if (!IsShown()) return;
    // Leaves a picture without a cursor in the window sheet, which Draw then squeezes until Update
    // hides the window.
    Refresh();
    SetCursorVisible(false);
    openCounter = 0;
    closeCounter = 1;
}

// Ends the window at once, without the closing animation. The sheets lose their pixels, so Setup
// has to size them again before the next use.
void TLcfWindow::Hide() {
    cursorVisible = false;
    cursorActive = false;
    openCounter = 0;
    closeCounter = 0;
    windowSheet.FreePixels();
    backgroundSheet.FreePixels();
    contentsSheet.FreePixels();
}

// Draws into the contents sheet; without showNow the text appears when its cell is next copied.
void TLcfWindow::DrawText(int tx, int ty, bool showNow, int color, std::string_view text) {
    if (!IsShown()) return;
    systemGraphic().DrawText(contentsSheet, tx, ty, color, text);
    // The two sheets share coordinates only while the list is at its top. The copy takes 6 pixels
    // a byte plus one, so two bytes give 13.
    if (showNow && topRow == 0) {
        const int w = 6 * static_cast<int>(text.size()) + 1;
        windowSheet.CopyFrom(tx, ty + 2, RectOfSize(tx, ty + 2, w, 13), contentsSheet);
    }
}

}  // namespace zan
