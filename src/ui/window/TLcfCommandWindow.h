// A one-column list of commands, each drawn in colour 0, or in the disabled colour 3.
#pragma once

#include <string>
#include <vector>

#include "ui/TLcfWindow.h"

namespace zan {

class TLcfCommandWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;

    struct TCommand {
        std::string text;  // game text, in the game's code page
        bool enabled = true;
    };

    // Sets up the window with the commands and draws them.
    void SetupCommands(int left, int top, bool animate, int h, int w, std::vector<TCommand> list);
    void DrawItem(int n, int ix, int iy) override;

    std::vector<TCommand> commands;
};

}  // namespace zan
