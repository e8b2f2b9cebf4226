// The game-over scene: the game-over picture, then back to the title.
#pragma once

#include "field/TLcfScene.h"

namespace zan {

class TLcfGameOverScene : public TLcfIdleScene {
public:
    using TLcfIdleScene::TLcfIdleScene;
};

}  // namespace zan
