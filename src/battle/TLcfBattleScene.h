// The battle scene: the party against a troop of monsters, turn by turn.
#pragma once

#include "scenes/TLcfScene.h"

namespace zan {

class TLcfBattleScene : public TLcfIdleScene {
public:
    using TLcfIdleScene::TLcfIdleScene;
};

}  // namespace zan
