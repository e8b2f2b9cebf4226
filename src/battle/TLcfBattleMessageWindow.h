// The battle's four-line message window: what the battlers do and what it does to them. A running
// next-line number says where the following message goes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/TLcfWindow.h"

namespace zan {

class TLcfBattleMessageWindow : public TLcfWindow {
public:
    static constexpr int kLines = 4;

    using TLcfWindow::TLcfWindow;

    // Shown empty at its place, the next line 0.
    void Open();
    // Every line empty, the next line 0.
    void ClearAll();
    // Line `line` and the ones below it empty; the next line stays where it is.
    void ClearFrom(int line);
    // The text on a line (0..3) at once; a line outside them is ignored.
    void ShowLine(int line, std::string_view text);
    void Refresh() override;
    void Hide() override;

    const std::array<std::string, kLines>& lines() const { return lines_; }
    int nextLine = 0;

private:
    std::array<std::string, kLines> lines_;
};

}  // namespace zan
