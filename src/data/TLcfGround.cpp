// Chunks of the terrain records.
#include "data/TLcfGround.h"

namespace zan {

// clang-format off
void TLcfGroundItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // No case depends on forReading, and an id without a case, such as 8 or 10, leaves d
    // untouched.
    switch (chunkId) {
        case 1: d.SetString("name", name, true); break;
        case 2: d.SetInteger("damage", damage, 0); break;
        // The last argument matches the member's initialiser in the header, here 100 and for both
        // airship flags 1; change the two together.
        case 3: d.SetInteger("encounterRate", encounterRate, 100); break;
        case 4: d.SetString("battleBackground", battleBackground, true); break;
        case 5: d.SetByte("boatPassable", boatPassable, 0); break;
        case 6: d.SetByte("shipPassable", shipPassable, 0); break;
        case 7: d.SetByte("airshipPassable", airshipPassable, 1); break;
        case 9: d.SetByte("airshipLanding", airshipLanding, 1); break;
        case 11: d.SetFixed("bushDepth", bushDepth); break;
    }
}
// clang-format on

}  // namespace zan
