// Chunks of the troop records and their members.
#include "data/TLcfMonGroup.h"

namespace zan {

// clang-format off
void TLcfMonGroupMonsterItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // Ids without a case leave d untouched. The default given here repeats the member's initial
    // value in the header, so change both together.
    switch (chunkId) {
        case 1: d.SetInteger("monsterId", monsterId, 1); break;
        case 2: d.SetInteger("x", x, 0); break;
        case 3: d.SetInteger("y", y, 0); break;
        case 4: d.SetByte("hidden", hidden, 0); break;
    }
}

void TLcfMonGroupItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetString("name", name, true); break;
        case 2: d.SetList("members", members); break;
        case 4: d.SetLength("terrainCount", terrainCount, terrains, 0); break;
        case 5: d.SetBlock("terrains", terrains); break;
        // The reset to one entry matches the constructor's ResetEntries(1), so a reset troop
        // starts out with its battle pages like a new one.
        case 11: d.SetList("battlePages", battlePages).ResetEntries(1); break;
    }
}
// clang-format on

}  // namespace zan
