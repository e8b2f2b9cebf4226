// The item list: the party's items in two columns, name and count, in the disabled colour when
// they cannot be used; with a help window for the current item's description.
#pragma once

#include <cstdint>

#include "ui/window/TLcfHelpWindow.h"

namespace zan {

class TLcfItemWindow : public TLcfWindow {
public:
    explicit TLcfItemWindow(TGameContext& game) : TLcfWindow(game), help(game) {}

    // actor 0 or less: outside battle.
    void SetupFor(std::int32_t actor);
    void DrawItem(int n, int ix, int iy) override;
    void Update() override;
    // The help window goes with the list.
    void Draw() override;
    void Hide() override;
    // The item id at the cursor, or 0 past the list.
    std::int32_t CurrentItem() const;

    TLcfHelpWindow help;
    std::int32_t actor = 0;

private:
    bool Usable(std::int32_t itemId) const;
    void ShowHelp();
};

}  // namespace zan
