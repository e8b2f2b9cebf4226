// The box of texts.
#include "ui/window/TLcfTextBoxWindow.h"

#include <utility>

namespace zan {

// Holds free-placed texts and a cursor that steps over given rectangles. Texts are not remembered,
// so a Refresh wipes them and they must be written again after it.
void TLcfTextBoxWindow::SetupBox(int left, int top, int w, int h) {
    places_.clear();
    Setup(left, top, false, h, w);
    itemCount = 0;
    Refresh();
}

void TLcfTextBoxWindow::ClearBox() {
    places_.clear();
    itemCount = 0;
    index = 0;
    SetCursorVisible(false);
    Refresh();
}

void TLcfTextBoxWindow::Write(int tx, int ty, int color, std::string_view text) {
    DrawText(tx, ty, true, color, text);
}

void TLcfTextBoxWindow::SetCursorPlaces(std::vector<TRect> places) {
    // Erases the cursor at its old rectangle, so it must run before the places are replaced.
    DrawItemCell(index, false);
    places_ = std::move(places);
    itemCount = static_cast<int>(places_.size());
    if (index >= itemCount) index = 0;
}

TRect TLcfTextBoxWindow::CursorRect(int n) const {
    if (n < 0 || n >= static_cast<int>(places_.size())) return {};
    return places_[static_cast<std::size_t>(n)];
}

}  // namespace zan
