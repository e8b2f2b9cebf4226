// The help window and the lists that keep one.
#include "ui/window/TLcfHelpWindow.h"

#include "context/TGameContext.h"
#include "ui/TCodePage.h"

namespace zan {

// Shows one line of text and redraws it only on a change, which lets TLcfHelpedListWindow push the
// current description on every update while it is open. SetText walks the text by whole
// characters, always moving at least one byte, and stores the gapped form, so the comparison is
// between gapped texts.
void TLcfHelpWindow::SetText(std::string_view text) {
    std::string gapped;
    const TCodePage& page = game().codePage();
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = std::max<std::size_t>(1, page.CharLength(text, pos));
        if (length == 1 && text[pos] == ' ') {
            gapped += '\x01';
        } else {
            gapped += text.substr(pos, length);
        }
        pos += length;
    }
    if (gapped == text_) return;
    text_ = std::move(gapped);
    Refresh();
}

void TLcfHelpWindow::Refresh() {
    // The base wipes the contents sheet, so the text has to be drawn after it.
    TLcfWindow::Refresh();
    if (!IsShown()) return;
    DrawText(8, 8, true, 0, text_);
    // The whole line, not only the 6-pixel cells the show-now copy assumes.
    windowSheet.CopyFrom(4, 8, RectOfSize(4, 8, width - 8, 16), contentsSheet);
}

void TLcfHelpWindow::Hide() {
    TLcfWindow::Hide();
    // Forgetting the text makes the same words count as a change at the next SetText.
    text_.clear();
}

void TLcfHelpedListWindow::Update() {
    TLcfWindow::Update();
    help.Update();
    // Comes after the list's own update, so the help already matches a cursor moved in this call.
    if (IsOpen()) ShowHelp();
}

void TLcfHelpedListWindow::Draw() {
    help.Draw();
    TLcfWindow::Draw();
}

void TLcfHelpedListWindow::Hide() {
    TLcfWindow::Hide();
    help.Hide();
}

}  // namespace zan
