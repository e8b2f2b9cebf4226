// The title scene: the three logos built into the program once per run, then the game's title
// picture with new game, continue and shutdown.
#pragma once

#include "graphics/TVeloraSheet.h"
#include "scene/TLcfScene.h"
#include "ui/window/TLcfCommandWindow.h"

namespace zan {

class TLcfTitleScene : public TLcfScene {
public:
    explicit TLcfTitleScene(TGameContext& game);

    void Update() override;
    void Draw() override;
    void Reset() override;

    TVeloraSheet picture;
    TLcfCommandWindow window;
    bool prepared = false;
    bool firstVisit = true;
    bool continueEnabled = false;

private:
    void Prepare();
    void ShowLogo(const char* name);
    // Whether any save slot holds a save with a save time.
    bool AnySaveFile();
    void Leave();
    void NewGame();
};

}  // namespace zan
