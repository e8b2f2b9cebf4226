// The shop scene: buying and selling.
#pragma once

#include "scene/TLcfScene.h"

namespace zan {

class TLcfShopScene : public TLcfIdleScene {
public:
    explicit TLcfShopScene(TGameContext& game) : TLcfIdleScene(game, "shop") {}
};

}  // namespace zan
