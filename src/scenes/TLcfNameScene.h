// The name-entry scene: renaming an actor.
#pragma once

#include "scene/TLcfScene.h"

namespace zan {

class TLcfNameScene : public TLcfIdleScene {
public:
    explicit TLcfNameScene(TGameContext& game) : TLcfIdleScene(game, "name entry") {}
};

}  // namespace zan
