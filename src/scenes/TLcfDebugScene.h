// The debug scene of test play: the database's switches and variables in groups of ten, their
// values shown, switches turned and variables edited; opened from the field or inside a battle,
// and left back to where it was opened.
#pragma once

#include <cstdint>

#include "scene/TLcfScene.h"
#include "scenes/TLcfDebugWindows.h"

namespace zan {

class TLcfDebugScene : public TLcfScene {
public:
    explicit TLcfDebugScene(TGameContext& game);

    // Sets the scene up and makes it the current one; leaving it makes `returnScene` current
    // again. A caller with a loop of its own (the battle) runs Update until the number changes.
    void Open(int returnScene);
    void Update() override;
    void Draw() override;
    void Reset() override;

    // Kept while the game runs, so that the scene reopens where it was left.
    int listKind = dkSwitches;
    int switchGroup = 0;
    int variableGroup = 0;
    int rightCursor = 0;

    bool started = false;
    int returnTo = 0;

    TLcfDebugLeftWindow leftWindow;
    TLcfDebugRightWindow rightWindow;
    TLcfDebugValueWindow valueWindow;

    // Entries of the list in the database.
    int32_t EntryCount(int kind) const;

private:
    int& Group() { return listKind == dkSwitches ? switchGroup : variableGroup; }
    void ShowLists();
    void Leave();
    void UpdateLeft();
    void UpdateRight();
    void UpdateValue();
    void Sound(int kind);
};

}  // namespace zan
