// One save slot on the save and load screen: the slot number, the leader's name, level and HP,
// and the faces of up to four party members, all from the slot's header.
#pragma once

#include <array>

#include "ui/TLcfWindow.h"

namespace zan {

class TLcfSaveFileWindow : public TLcfWindow {
public:
    explicit TLcfSaveFileWindow(TGameContext& game);

    // Reads the slot's header and draws the window; `saveMode` keeps empty slots in colour 0.
    void Build(int slot, bool saveMode);
    void Draw() override;

    bool HoldsSave() const { return saveTime > 0; }

    std::array<TVeloraSheet, 4> faces;
    double saveTime = 0;
};

}  // namespace zan
