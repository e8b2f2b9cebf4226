// The party menu: items, skills, equipment, status, save and quit.
#pragma once

#include "field/TLcfScene.h"

namespace zan {

class TLcfMenuScene : public TLcfIdleScene {
public:
    using TLcfIdleScene::TLcfIdleScene;
};

}  // namespace zan
