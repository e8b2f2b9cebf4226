// Chunks and encoding of move routes.
#include "data/TLcfMoveRoute.h"

namespace zan {

// Reads one item per turn until the bytes run out, so an empty block gives an empty list. The read
// order must mirror EncodeMoveRoute exactly, because nothing in the stream marks where a command
// ends.
std::vector<TLcfMoveRouteItem> DecodeMoveRoute(const uint8_t* bytes, size_t length) {
    std::vector<TLcfMoveRouteItem> items;
    TReadStream in(bytes, length);
    while (!in.AtEnd()) {
        TLcfMoveRouteItem& item = items.emplace_back();
        item.code = static_cast<int32_t>(ReadVarInt(in));
        // Codes without a case carry no parameters, so the next value is taken as the next code.
        // The values 32, 5, 1 become a switch-on item with switchId 5, then a plain item with code
        // 1. A new code with parameters needs a case both here and in the encoder, or its
        // parameters would be read as commands.
        switch (item.code) {
            case mrSwitchOn:
            case mrSwitchOff:
                item.switchId = static_cast<int32_t>(ReadVarInt(in));
                break;
            case mrChangeGraphic:
                ReadVarString(in, item.graphicFile);
                item.graphicIndex = static_cast<int32_t>(ReadVarInt(in));
                break;
            case mrPlaySound:
                ReadVarString(in, item.soundFile);
                item.soundVolume = static_cast<int32_t>(ReadVarInt(in));
                item.soundTempo = static_cast<int32_t>(ReadVarInt(in));
                item.soundBalance = static_cast<int32_t>(ReadVarInt(in));
                break;
        }
    }
    return items;
}

std::vector<uint8_t> EncodeMoveRoute(const std::vector<TLcfMoveRouteItem>& items) {
    TWriteStream out;
    // The cast carries negative values as their unsigned bit pattern, so -1 is written as
    // 4294967295. The decoder casts back to int32_t.
    auto put = [&out](int32_t v) { WriteVarInt(out, static_cast<uint32_t>(v)); };
    for (const TLcfMoveRouteItem& item : items) {
        put(item.code);
        // Only the fields that belong to the code are written; whatever else the item holds is
        // lost on encoding.
        switch (item.code) {
            case mrSwitchOn:
            case mrSwitchOff:
                put(item.switchId);
                break;
            case mrChangeGraphic:
                WriteVarString(out, item.graphicFile);
                put(item.graphicIndex);
                break;
            case mrPlaySound:
                WriteVarString(out, item.soundFile);
                put(item.soundVolume);
                put(item.soundTempo);
                put(item.soundBalance);
                break;
        }
    }
    const std::string& bytes = out.Bytes();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void TLcfMoveRoute::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 11:
            // The length counts encoded bytes, not commands: one switch item already takes at
            // least two.
            d.SetLength("routeLength", routeLength, route, 0);
            break;
        // Shown by the data tool as "commands", the decoded move commands.
        case 12:
            d.SetBlock("commands", route).View(bvMoveRoute);
            break;
        case 21:
            d.SetByte("repeat", repeat, 1);
            break;
        case 22:
            d.SetByte("skipBlocked", skipBlocked, 0);
            break;
    }
}

void TLcfMoveRoute::Reset() {
    // The items have no chunk of their own, so they are cleared separately. Left in place, the old
    // commands would be encoded again by the next save.
    TCatalogBaseItem::Reset();
    items.clear();
}

void TLcfMoveRoute::SaveToStream(TWriteStream& stream) {
    // The items are the master copy and the bytes are rebuilt from them before the base class
    // writes the chunks. Edits made directly to route are therefore overwritten here.
    route = EncodeMoveRoute(items);
    routeLength = static_cast<int32_t>(route.size());
    TCatalogBaseItem::SaveToStream(stream);
}

void TLcfMoveRoute::Loaded() {
    items = DecodeMoveRoute(route.data(), route.size());
}

bool TLcfMoveRoute::SameAs(const TLcfMoveRoute& other) const {
    if (items.size() != other.items.size()) return false;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].code != other.items[i].code) return false;
    }
    return true;
}

void TLcfMoveRoute::SetFromBytes(const std::vector<uint8_t>& bytes) {
    // Decoding finishes before anything is assigned, so a block that ends inside a command throws
    // and leaves the old route in place. Encoding again then keeps items, route and routeLength in
    // step.
    items = DecodeMoveRoute(bytes.data(), bytes.size());
    route = EncodeMoveRoute(items);
    routeLength = static_cast<int32_t>(route.size());
}

}  // namespace zan
