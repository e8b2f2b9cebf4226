// The field's answer to the screen effects.
#pragma once

#include "state/TLcfgScreenLinks.h"

namespace zan {

class TGameContext;

class TGameScreenLinks : public TLcfgScreenLinks {
public:
    explicit TGameScreenLinks(TGameContext& game) : game_(game) {}
    void FlashCharacter(int32_t reference, int32_t red, int32_t green, int32_t blue,
                        int32_t strength, int32_t frames) override;

private:
    TGameContext& game_;
};

}  // namespace zan
