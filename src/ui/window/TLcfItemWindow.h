// The item list: the party's items in two columns, name and count, in the disabled colour when
// they cannot be used; with a help window for the current item's description.
#pragma once

#include <cstdint>

#include "party/TUsePlace.h"
#include "ui/window/TLcfHelpWindow.h"

namespace zan {

class TLcfItemWindow : public TLcfHelpedListWindow {
public:
    using TLcfHelpedListWindow::TLcfHelpedListWindow;

    // actor 0 or less: outside battle. The place decides the layout and which items can be used.
    void SetupFor(std::int32_t actor, TUsePlace where);
    void DrawItem(int n, int ix, int iy) override;
    // The item id at the cursor, or 0 past the list.
    std::int32_t CurrentItem() const;

    std::int32_t actor = 0;
    TUsePlace place = upMap;

protected:
    std::string_view CurrentHelp() const override;

private:
    bool Usable(std::int32_t itemId) const;
};

}  // namespace zan
