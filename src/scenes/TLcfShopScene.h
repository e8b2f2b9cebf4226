// The shop scene: buying and selling.
#pragma once

#include "scene/TLcfScene.h"

namespace zan {

class TLcfShopScene : public TLcfIdleScene {
public:
    using TLcfIdleScene::TLcfIdleScene;
};

}  // namespace zan
