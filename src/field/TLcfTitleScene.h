// The title scene: logos, title picture, new game, continue and quit.
#pragma once

#include "field/TLcfScene.h"

namespace zan {

class TLcfTitleScene : public TLcfIdleScene {};

}  // namespace zan
