// A box of texts written at their own places, whose cursor stands on places given as rectangles
// (a row of commands in a message box, one number of a counter) instead of the list grid.
#pragma once

#include <string_view>
#include <vector>

#include "ui/TLcfWindow.h"

namespace zan {

class TLcfTextBoxWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;

    // Set up without texts and without cursor places.
    void SetupBox(int left, int top, int w, int h);
    // Back to the bare background: texts and cursor places go.
    void ClearBox();
    // The text shows at once.
    void Write(int tx, int ty, int color, std::string_view text);
    // The cursor's places, item n standing on places[n]; the index is kept within them.
    void SetCursorPlaces(std::vector<TRect> places);

    TRect CursorRect(int n) const override;
    // Texts and cursor share the window's own coordinates, so a cursor redraw keeps the text
    // under it.
    TRect ContentsRect(int n) const override { return CursorRect(n); }

private:
    std::vector<TRect> places_;
};

}  // namespace zan
