// What the screen effects ask of the field above them: a map animation that plays on a character
// flashes that character in its frames.
#pragma once

#include <cstdint>

namespace zan {

class TLcfgScreenLinks {
public:
    virtual ~TLcfgScreenLinks() = default;
    // `reference` names the character as event commands do (10001 the hero, 10002 to 10004 the
    // vehicles, else a map event); one that is not there is passed over.
    virtual void FlashCharacter(int32_t reference, int32_t red, int32_t green, int32_t blue,
                                int32_t strength, int32_t frames) = 0;
};

}  // namespace zan
