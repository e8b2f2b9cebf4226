// The window base: wallpaper and frame from the system graphic, items in a grid of 16-pixel rows,
// a blinking cursor moved by the direction keys, one-row scrolling with a short slide, and a
// vertical squeeze when opening and closing.
#pragma once

#include <string_view>

#include "graphics/TRect.h"
#include "graphics/TVeloraSheet.h"

namespace zan {

class TGameContext;
class TLcfSystemGraphic;

class TLcfWindow {
public:
    explicit TLcfWindow(TGameContext& game);
    virtual ~TLcfWindow() = default;
    TLcfWindow(const TLcfWindow&) = delete;
    TLcfWindow& operator=(const TLcfWindow&) = delete;

    void Setup(int left, int top, bool animate, int h, int w);
    void SetupAndRefresh(int left, int top, bool animate, int h, int w) {
        Setup(left, top, animate, h, w);
        Refresh();
    }

    bool IsShown() const { return windowSheet.width() > 0 && windowSheet.height() > 0; }
    bool IsClosing() const { return closeCounter > 0; }
    bool IsOpen() const { return IsShown() && !IsClosing() && openCounter == 8; }
    bool IsOpenAndOpaque() const { return IsOpen() && !windowTransparent; }

    void SetIndex(int n);
    void SetTopRow(int row);
    void SetCursorVisible(bool flag);
    void SetCursorActive(bool flag);

    // Where the cursor of item n lies in the window surface.
    virtual TRect CursorRect(int n) const;
    // Where item n lies in the ring of rows of the contents surface.
    virtual TRect ContentsRect(int n) const;
    // Draws item n at (x, y) of the contents surface.
    virtual void DrawItem(int n, int x, int y);
    virtual void ScrollDown();
    virtual void ScrollUp();
    virtual void HandleKeys();
    // The window surface from the background and the contents rows in ring order.
    virtual void Compose();
    // Redraws every visible item.
    virtual void Refresh();
    virtual void Hide();
    virtual void Close();
    virtual void Update();
    virtual void Draw();
    // Text into the contents surface; showNow also puts it on the window surface at once.
    virtual void DrawText(int tx, int ty, bool showNow, int color, std::string_view text);

    // Redraws item n's cell on the window surface, with the cursor when asked and visible.
    void DrawItemCell(int n, bool withCursor);
    // Rows below the top row that the contents do not show.
    bool MoreBelow() const { return (topRow + visibleRows) * columns < itemCount; }

    int columns = 1;
    int x = 0, y = 0, width = 0, height = 0;
    int columnWidth = 0;
    int rowHeight = 16;
    int visibleRows = 0;
    int leftMargin = 8, topMargin = 8;
    int cursorWidth = 0, cursorHeight = 16;
    int itemCount = 0;
    int index = 0;
    int topRow = 0;
    int scrollOffset = 0;
    bool cursorVisible = false;
    bool cursorActive = false;
    int blinkCounter = 0;
    int openCounter = 0;
    int closeCounter = 0;
    int frameCounter = 0;
    // Set by windows drawn without frame and wallpaper (a see-through message window).
    bool windowTransparent = false;

    TVeloraSheet windowSheet;
    TVeloraSheet backgroundSheet;
    TVeloraSheet contentsSheet;

protected:
    TGameContext& game() { return game_; }
    TLcfSystemGraphic& systemGraphic();
    int RingRows() const { return visibleRows + 1; }

private:
    TGameContext& game_;
};

}  // namespace zan
