// The money window: the party's money and the money unit word, drawn while the window is open.
#pragma once

#include "ui/TLcfWindow.h"

namespace zan {

class TLcfGoldWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;
    void DrawItem(int n, int ix, int iy) override;
    // Refreshes whenever the window opens or stops being open.
    void Update() override;

private:
    bool wasOpen_ = false;
};

}  // namespace zan
