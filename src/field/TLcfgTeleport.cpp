// Teleport positions.
#include "field/TLcfgTeleport.h"

#include "context/TGameContext.h"
#include "data/TLcfMapTree.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

// clang-format off
void TLcfgTeleportItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // Ids other than these five match no case and leave the entry unchanged.
    switch (chunkId) {
        case 1: d.SetInteger("targetMap", targetMap, 0); break;
        case 2: d.SetInteger("targetX", targetX, 0); break;
        case 3: d.SetInteger("targetY", targetY, 0); break;
        case 4: d.SetByte("setsSwitch", setsSwitch, 0); break;
        case 5: d.SetInteger("switchId", switchId, 0); break;
    }
}
// clang-format on

void TLcfgTeleport::ResetList() {
    Clear();
    // Entry 0 is put back at once, since the list is meant to hold it even when no other target is
    // set.
    FindOrCreate(0);
}

void TLcfgTeleport::LoadFromStream(TReadStream& stream) {
    TCatalogOf::LoadFromStream(stream);
    // Covers a save that has no entry 0.
    FindOrCreate(0);
}

void TLcfgTeleport::SetTarget(int32_t id, int32_t map, int32_t x, int32_t y, bool setsSwitch,
                              int32_t switchId) {
    // An id already in the list is overwritten in all five fields, so nothing of the old target
    // remains.
    TLcfgTeleportItem& entry = FindOrCreate(id);
    entry.targetMap = map;
    entry.targetX = x;
    entry.targetY = y;
    entry.setsSwitch = setsSwitch ? 1 : 0;
    entry.switchId = switchId;
}

void TLcfgTeleport::RemoveTarget(int32_t id) {
    // Id 0 is the escape position. It is reset in place and not erased, so the entry itself stays
    // in the list.
    if (id == 0) {
        EscapePosition().Reset();
        return;
    }
    for (int32_t i = 0; i < Count(); ++i) {
        if (ItemAt(i)->id == id) {
            items.erase(items.begin() + i);
            return;
        }
    }
}

void TLcfgTeleport::TeleportTo(const TLcfgTeleportItem& entry) {
    TLcfgSaveData& state = game_->state();
    // Copied: moving the party may not keep the entry where it was.
    const TLcfgTeleportItem* source = &entry;
    const int32_t x = source->targetX, y = source->targetY;
    const bool setsSwitch = source->setsSwitch != 0;
    const int32_t switchId = source->switchId;
    int32_t map = source->targetMap;
    // Called while the party still has its old position, before SetPosition moves it to the
    // target.
    state.party.LeaveVehicle(false);
    // An entry of type 2 stands for its parent: if map 12 is of type 2 with parentId 5, the party
    // lands on map 5 at the same x and y. An id missing from the tree is used as it is.
    if (const TLcfMapTreeItem* place = game_->mapTree().FindById(map);
        place && place->entryType == 2) {
        map = place->parentId;
    }
    state.party.SetPosition(map, x, y);
    state.party.direction = state.party.facing = 2;
    // Set before RefreshPages, so event pages that depend on this switch are chosen by its new
    // value.
    if (setsSwitch) state.system.SetSwitch(switchId, 1);
    state.map.RefreshPages();
}

}  // namespace zan
