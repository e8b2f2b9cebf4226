// The one-line help window: a text at (8, 8), its single-byte spaces drawn as narrow gaps.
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

}  // namespace zan
