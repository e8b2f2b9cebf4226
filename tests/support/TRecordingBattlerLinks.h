// The battlers' links for a game without the parts above them: the answers are the test's own,
// and page refreshes are counted.
#pragma once

#include <cstdint>

#include "party/TLcfgBattlerLinks.h"

namespace zan {

class TRecordingBattlerLinks : public TLcfgBattlerLinks {
public:
    int32_t TeleportDestinationCount() override { return teleportDestinations; }
    bool EscapeDestinationSet() override { return escapeDestination; }
    bool HeroAboard() override { return heroAboard; }
    void RefreshMapEvents() override { ++mapEventRefreshes; }

    int32_t teleportDestinations = 0;
    bool escapeDestination = false;
    bool heroAboard = false;
    int mapEventRefreshes = 0;
};

}  // namespace zan
