// The battle's message window.
#include "battle/TLcfBattleMessageWindow.h"

#include <algorithm>

namespace zan {

void TLcfBattleMessageWindow::Open() {
    Setup(0, 160, false, 80, 320);
    itemCount = 0;
    // Also redraws the window, through ClearFrom.
    ClearAll();
}

void TLcfBattleMessageWindow::ClearAll() {
    ClearFrom(0);
    nextLine = 0;
}

void TLcfBattleMessageWindow::ClearFrom(int line) {
    // A negative line clears them all; one past the last clears nothing, but the window is still
    // redrawn.
    for (int i = std::max(line, 0); i < kLines; ++i) lines_[static_cast<std::size_t>(i)].clear();
    Refresh();
}

void TLcfBattleMessageWindow::ShowLine(int line, std::string_view text) {
    if (line < 0 || line >= kLines) return;
    lines_[static_cast<std::size_t>(line)] = std::string(text);
    Refresh();
}

void TLcfBattleMessageWindow::Refresh() {
    TLcfWindow::Refresh();
    // The texts are kept even while the window is not shown; only the drawing is left out.
    if (!IsShown()) return;
    for (int i = 0; i < kLines; ++i) {
        const std::string& text = lines_[static_cast<std::size_t>(i)];
        // Lines are 16 pixels apart, at y 8, 24, 40 and 56.
        if (!text.empty()) DrawText(8, 8 + 16 * i, false, 0, text);
    }
    windowSheet.CopyFrom(4, 8, RectOfSize(4, 8, width - 8, 16 * kLines), contentsSheet);
}

void TLcfBattleMessageWindow::Hide() {
    TLcfWindow::Hide();
    lines_ = {};
    nextLine = 0;
}

}  // namespace zan
