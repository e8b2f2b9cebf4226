// The debug scene's windows: the groups of ten switches or variables of one page, the entries
// of the chosen group with their values, and the sign-and-six-digits editor of a variable.
#pragma once

#include <cstdint>
#include <string>

#include "ui/TLcfWindow.h"

namespace zan {

enum TDebugListKind : std::uint8_t { dkSwitches, dkVariables };

class TLcfDebugLeftWindow : public TLcfWindow {
public:
    static constexpr int kRows = 10;
    using TLcfWindow::TLcfWindow;
    void SetupGroups(int listKind, int listPage, int row);
    void DrawItem(int n, int ix, int iy) override;
    // "S[0001-0010]" with narrow gaps, of group `row` on `page`.
    static std::string GroupText(int listKind, int page, int row);

    int kind = dkSwitches;
    int page = 0;
};

class TLcfDebugRightWindow : public TLcfWindow {
public:
    static constexpr int kEntries = 10;
    using TLcfWindow::TLcfWindow;
    void SetupEntries(int listKind, int group, int cursor);
    void DrawItem(int n, int ix, int iy) override;
    // The switch or variable number at the cursor's row.
    int32_t CurrentEntry() const { return group * kEntries + index + 1; }
    // Whether the database has that entry of the list.
    bool Exists(int32_t entry) const;

    int kind = dkSwitches;
    int group = 0;
};

class TLcfDebugValueWindow : public TLcfWindow {
public:
    static constexpr int kColumns = 7;
    static constexpr int32_t kLargest = 999999;
    using TLcfWindow::TLcfWindow;
    void SetupValue(int32_t value);
    void DrawItem(int n, int ix, int iy) override;
    // The sign and six digits of the value.
    static std::string Digits(int32_t value);
    // Up or down on the column: the sign flips, a digit turns one way round.
    static int32_t Turned(int32_t value, int column, bool up);

    int32_t value = 0;
};

}  // namespace zan
