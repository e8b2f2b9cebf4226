// The save and load scene: the fifteen save slots.
#pragma once

#include "field/TLcfScene.h"

namespace zan {

class TLcfSaveFileScene : public TLcfIdleScene {
public:
    using TLcfIdleScene::TLcfIdleScene;
};

}  // namespace zan
