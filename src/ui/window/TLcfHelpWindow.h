// The one-line help window: a text at (8, 8), its single-byte spaces drawn as narrow gaps; and the
// base of the lists that keep one showing the description of the entry at the cursor.
#pragma once

#include <string>
#include <string_view>

#include "ui/TLcfWindow.h"

namespace zan {

class TLcfHelpWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;
    // Redraws only when the text (after the spaces became gaps) differs from the one shown.
    void SetText(std::string_view text);
    void Refresh() override;
    void Hide() override;

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A list with a help window above it that follows the cursor while the list is open.
class TLcfHelpedListWindow : public TLcfWindow {
public:
    explicit TLcfHelpedListWindow(TGameContext& game) : TLcfWindow(game), help(game) {}
    void Update() override;
    void Draw() override;
    void Hide() override;

    TLcfHelpWindow help;

protected:
    // The description of the entry at the cursor; empty past the list.
    virtual std::string_view CurrentHelp() const = 0;
    void ShowHelp() { help.SetText(CurrentHelp()); }
};

}  // namespace zan
