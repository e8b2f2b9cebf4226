// The debug scene of test play: switches and variables.
#pragma once

#include "scene/TLcfScene.h"

namespace zan {

class TLcfDebugScene : public TLcfIdleScene {
public:
    explicit TLcfDebugScene(TGameContext& game) : TLcfIdleScene(game, "debug") {}
};

}  // namespace zan
