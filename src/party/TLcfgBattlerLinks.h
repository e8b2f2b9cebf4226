// What the battlers, the actors and the party's inventory ask of the game above them: the field's
// teleport list and vehicles, and its map events.
#pragma once

#include <cstdint>

namespace zan {

class TLcfgBattlerLinks {
public:
    virtual ~TLcfgBattlerLinks() = default;

    // Entries of the teleport list, its escape position included.
    virtual int32_t TeleportDestinationCount() = 0;
    // The escape position names a map.
    virtual bool EscapeDestinationSet() = 0;
    // The hero rides a vehicle.
    virtual bool HeroAboard() = 0;
    // The current map's events choose their pages again.
    virtual void RefreshMapEvents() = 0;
};

}  // namespace zan
