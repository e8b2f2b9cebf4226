// The name entry's windows: the name typed so far in six 2-byte slots, and the grid of
// characters with its two pages, its page-toggle cell and its finish cell.
#pragma once

#include <string>
#include <string_view>

#include "ui/TLcfWindow.h"
#include "ui/window/TLcfTextBoxWindow.h"

namespace zan {

class TCodePage;

class TLcfNameViewWindow : public TLcfTextBoxWindow {
public:
    static constexpr std::size_t kMaxBytes = 12;
    static constexpr int kSlots = 6;

    using TLcfTextBoxWindow::TLcfTextBoxWindow;
    void SetupView();
    // Stores the name cut by the slot rule, moves the cursor behind it and redraws.
    void SetName(std::string_view text);
    const std::string& name() const { return name_; }

    // The slot rule: a name keeps at most 12 bytes, and is cut before a character that would
    // reach past them, so a double-byte character is never split and single-byte ones stay.
    static std::string CutToSlots(std::string_view text, const TCodePage& page);

private:
    std::string name_;
};

class TLcfNameInputWindow : public TLcfWindow {
public:
    static constexpr int kPages = 2, kRows = 9, kColumns = 10;
    static constexpr int kToggleColumn = 6, kFinishColumn = 8, kCommandRow = 8;

    using TLcfWindow::TLcfWindow;
    void SetupGrid(int startPage);
    void SetPage(int newPage);
    // The cell's string, or null for an empty cell.
    static const char* Cell(int page, int row, int column);
    const char* CurrentCell() const { return Cell(page, row(), column()); }
    int row() const { return index / kColumns; }
    int column() const { return index % kColumns; }
    // Moves the cursor to the cell, redrawing the old one without it.
    void MoveTo(int row, int column);

    TRect CursorRect(int n) const override;
    TRect ContentsRect(int n) const override { return CursorRect(n); }
    void DrawItem(int n, int ix, int iy) override;
    // The scene moves the cursor by its own rules.
    void HandleKeys() override {}

    int page = 0;
};

}  // namespace zan
