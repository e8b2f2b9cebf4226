// A list of commands.
#include "ui/window/TLcfCommandWindow.h"

namespace zan {

// Keeps a list of commands and draws the text of each. The list is stored and counted before the
// closing Refresh, which draws the rows through DrawItem; a row past the list stays blank.
void TLcfCommandWindow::SetupCommands(int left, int top, bool animate, int h, int w,
                                      std::vector<TCommand> list) {
    commands = std::move(list);
    Setup(left, top, animate, h, w);
    itemCount = static_cast<int>(commands.size());
    Refresh();
}

void TLcfCommandWindow::DrawItem(int n, int ix, int iy) {
    if (n < 0 || n >= static_cast<int>(commands.size())) return;
    const TCommand& command = commands[static_cast<std::size_t>(n)];
    DrawText(ix, iy, false, command.enabled ? 0 : 3, command.text);
}

}  // namespace zan
