// The game's answers to the battlers, the actors and the party's inventory.
#pragma once

#include "party/TLcfgBattlerLinks.h"

namespace zan {

class TGameContext;

class TGameBattlerLinks : public TLcfgBattlerLinks {
public:
    explicit TGameBattlerLinks(TGameContext& game) : game_(game) {}

    int32_t TeleportDestinationCount() override;
    bool EscapeDestinationSet() override;
    bool HeroAboard() override;
    void RefreshMapEvents() override;

private:
    TGameContext& game_;
};

}  // namespace zan
