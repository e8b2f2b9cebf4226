// The save and load scene: the fifteen save slots, three at a time between two bars, with a help
// line above; save mode writes the chosen slot, load mode reads it and continues on the field.
#pragma once

#include <memory>
#include <vector>

#include "scene/TLcfScene.h"
#include "scenes/TLcfSaveFileWindow.h"
#include "ui/TLcfWindow.h"

namespace zan {

class TLcfSaveFileScene : public TLcfScene {
public:
    static constexpr int kSlots = 15;

    explicit TLcfSaveFileScene(TGameContext& game);

    void Update() override;
    void Draw() override;
    void Reset() override;

    // Set by the caller before it switches to this scene.
    bool saveMode = false;
    // Only the menu sets this; it reads it back to put its cursor on the save command.
    bool fromMenu = false;
    int cursor = 1;
    int topSlot = 1;
    int scrollOffset = 0;
    int frameCount = 0;
    bool opened = false;

    TLcfWindow helpWindow;
    // Slot n is slotWindows[n - 1].
    std::vector<std::unique_ptr<TLcfSaveFileWindow>> slotWindows;

private:
    void Open();
    void Leave();
    void MoveCursor(int step);
    void Decide();
    void ContinueFromSlot();
    TLcfSaveFileWindow& Slot(int n) { return *slotWindows[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace zan
