// The escape position (entry 0) and the teleport destinations memorised by event commands.
#pragma once

#include "data/TCatalog.h"

namespace zan {

class TGameContext;

class TLcfgTeleportItem : public TCatalogItem {
public:
    int32_t targetMap = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    uint8_t setsSwitch = 0;
    int32_t switchId = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfgTeleport : public TCatalogOf<TLcfgTeleportItem> {
public:
    void Attach(TGameContext& game) { game_ = &game; }
    // Clears the list but for an empty escape position.
    void ResetList();
    void LoadFromStream(TReadStream& stream) override;

    TLcfgTeleportItem& EscapePosition() { return FindOrCreate(0); }
    void SetTarget(int32_t id, int32_t map, int32_t x, int32_t y, bool setsSwitch,
                   int32_t switchId);
    void RemoveTarget(int32_t id);
    void TeleportTo(const TLcfgTeleportItem& entry);

private:
    TGameContext* game_ = nullptr;
};

}  // namespace zan
