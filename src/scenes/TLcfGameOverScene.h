// The game-over scene: the game-over picture until a key is pressed, then the reset that
// restarts the game at the title.
#pragma once

#include "graphics/TVeloraSheet.h"
#include "scene/TLcfScene.h"

namespace zan {

class TLcfGameOverScene : public TLcfScene {
public:
    using TLcfScene::TLcfScene;

    void Update() override;
    void Draw() override;
    void Reset() override;

    TVeloraSheet picture;
    bool prepared = false;
};

}  // namespace zan
