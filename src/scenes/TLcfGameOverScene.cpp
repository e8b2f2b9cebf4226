// The game-over scene.
#include "scenes/TLcfGameOverScene.h"

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/TResourceLookup.h"
#include "core/TVeloraDraw.h"
#include "data/TLcfDataBase.h"

namespace zan {

// Loads and fades in the game-over picture on the first update, then waits for decision or cancel
// to raise the game's reset. `prepared` keeps the loading from repeating and holds Draw back until
// there is a picture. The scene resets itself before raising the reset, so another game over
// prepares it anew.
void TLcfGameOverScene::Reset() {
    TLcfScene::Reset();
    prepared = false;
    picture.FreePixels();
}

void TLcfGameOverScene::Update() {
    TGameContext& g = game();
    if (!prepared) {
        picture.SetSize(320, 240);
        const std::string& name = g.database().system.gameOverGraphic;
        if (!name.empty()) {
            picture.LoadFromFile(g.lookup().FindResourceFile(name, "GameOver", kPictureExtensions),
                                 false);
            // Brings the loaded picture to screen size, whatever size the image had.
            picture.SetSize(320, 240);
        }
        prepared = true;
        FadeIn(1);
    }
    if (g.input().pressedButtons & (btDecision | btCancel)) {
        FadeOut(1);
        Reset();
        g.draw().RaiseReset();
    }
}

void TLcfGameOverScene::Draw() {
    if (!prepared) return;
    TVeloraBoard& board = game().board();
    board.Clear(0);
    board.DrawSheet(0, 0, picture, picture.Bounds());
}

}  // namespace zan
