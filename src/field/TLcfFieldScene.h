// The field scene: the map, its characters and events, frame by frame.
#pragma once

#include "field/TLcfScene.h"

namespace zan {

class TLcfFieldScene : public TLcfIdleScene {
public:
    using TLcfIdleScene::TLcfIdleScene;
    bool ForceDrawNextFrame() const override { return forceDrawNextFrame; }

    // Draws a field frame even when the program is behind (after a map change, say).
    bool forceDrawNextFrame = false;
};

}  // namespace zan
