// The title scene: logos, title picture, new game, continue and quit.
#pragma once

#include "field/TLcfScene.h"

namespace zan {

class TLcfTitleScene : public TLcfIdleScene {
public:
    using TLcfIdleScene::TLcfIdleScene;
};

}  // namespace zan
