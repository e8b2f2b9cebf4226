// A move route: the encoded move commands and their decoded items.
#pragma once

#include <string>
#include <vector>

#include "data/TCatalogBaseItem.h"

namespace zan {

struct TLcfMoveRouteItem {
    int32_t code = 0;
    int32_t switchId = 0;
    std::string graphicFile;
    int32_t graphicIndex = 0;
    std::string soundFile;
    int32_t soundVolume = 0;
    int32_t soundTempo = 0;
    int32_t soundBalance = 0;
};

// The move command codes that carry parameters.
enum : int32_t { mrSwitchOn = 32, mrSwitchOff = 33, mrChangeGraphic = 34, mrPlaySound = 35 };

// Decodes a route block; EStreamReadError when it ends inside a command.
std::vector<TLcfMoveRouteItem> DecodeMoveRoute(const uint8_t* bytes, size_t length);
std::vector<uint8_t> EncodeMoveRoute(const std::vector<TLcfMoveRouteItem>& items);

class TLcfMoveRoute : public TCatalogBaseItem {
public:
    int32_t routeLength = 0;
    std::vector<uint8_t> route;
    uint8_t repeat = 1;
    uint8_t skipBlocked = 0;
    std::vector<TLcfMoveRouteItem> items;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    void SaveToStream(TWriteStream& stream) override;
    void Loaded() override;

    // Same number of items and the same codes; parameters are not compared.
    bool SameAs(const TLcfMoveRoute& other) const;
    // Rebuilds the route from a byte sequence (the low 8 bits of each value).
    void SetFromBytes(const std::vector<uint8_t>& bytes);
};

}  // namespace zan
