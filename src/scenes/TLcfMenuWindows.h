// The party menu's own windows: the party overview and target list with faces, the teleport
// destinations, and a plain list of texts for the boxes of the equipment and end screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/TLcfWindow.h"

namespace zan {

// One block per party member, 58 pixels apart. The overview (`wide`) shows experience and a
// title; the target list is narrower.
class TLcfMenuStatusWindow : public TLcfWindow {
public:
    TLcfMenuStatusWindow(TGameContext& game, bool wide);

    void SetupMembers(int left, int top, int w, int h);
    // A cursor over every member at once.
    bool coversAll = false;
    TRect CursorRect(int n) const override;
    TRect ContentsRect(int n) const override;
    void DrawItem(int n, int ix, int iy) override;
    void Draw() override;

private:
    bool wide_;
};

using TLcfMenuStatusWindow1 = TLcfMenuStatusWindow;
using TLcfMenuStatusWindow2 = TLcfMenuStatusWindow;

// The registered teleport destinations (not the escape position), by the names of their maps,
// two in a row.
class TLcfTeleportWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;
    void SetupList();
    void DrawItem(int n, int ix, int iy) override;
    // The teleport entry at the cursor, 0 when there is none.
    int32_t CurrentEntry() const;

    std::vector<int32_t> entries;
};

// Rows of texts, each with its colour and an optional text at a second x.
class TLcfTextListWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;
    struct TRow {
        std::string text;
        int color = 0;
        std::string extra;
        int extraX = 0;
    };
    void SetupRows(int left, int top, int w, int h, int cols, std::vector<TRow> list);
    void DrawItem(int n, int ix, int iy) override;
    std::vector<TRow> rows;
};

}  // namespace zan
