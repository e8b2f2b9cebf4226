// Chunks of map tree entries and the start positions, and the map tree file.
#include "data/TLcfMapTree.h"

#include "data/EDataErrors.h"

namespace zan {

void TLcfMapTreeItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        // Reset leaves the identity of an entry alone; it is 0 or empty on a new one.
        case 1:
            d.SetString("name", name, true).KeepOnReset();
            break;
        case 2:
            d.SetInteger("parentId", parentId, 0).KeepOnReset();
            break;
        case 3:
            d.SetInteger("depth", depth, 0).KeepOnReset();
            break;
        case 4:
            d.SetFixed("entryType", entryType).KeepOnReset();
            break;
        case 5:
            d.SetInteger(nullptr, editorValue5, 0).KeepOnReset();
            break;
        case 6:
            d.SetInteger(nullptr, editorValue6, 0).KeepOnReset();
            break;
        case 7:
            d.SetByte(nullptr, editorValue7, 0).KeepOnReset();
            break;
        case 11:
            // For this value, the background type and the three permissions below, 0 means that
            // the entry has no setting of its own; InheritedValue then asks the parent.
            d.SetFixed("musicType", musicType);
            break;
        case 12:
            d.SetRecord("music", music);
            break;
        case 21:
            d.SetFixed("backgroundType", backgroundType);
            break;
        case 22:
            d.SetString("backgroundName", backgroundName, true);
            break;
        case 31:
            d.SetFixed("teleportAllowed", teleportAllowed);
            break;
        case 32:
            d.SetFixed("escapeAllowed", escapeAllowed);
            break;
        case 33:
            d.SetFixed("saveAllowed", saveAllowed);
            break;
        case 41:
            d.SetList("encounters", encounters);
            break;
        case 44:
            d.SetInteger("encounterSteps", encounterSteps, 25);
            break;
        case 51:
            d.SetFixed("areaRect", areaRect).KeepOnReset();
            break;
    }
}

bool TLcfMapTreeItem::AreaContains(int32_t x, int32_t y) const {
    // The left and top edges belong to the area, the right and bottom edges do not: a rectangle of
    // 2, 3, 5, 6 holds x from 2 to 4 and y from 3 to 5. The initial rectangle of zeros holds no
    // point.
    return areaRect[0] <= x && x < areaRect[2] && areaRect[1] <= y && y < areaRect[3];
}

void TLcfMapStartPosition::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // Each place is a map id followed by x and y, in chunks 1 to 3 for the party, 11 to 13 for the
    // boat, 21 to 23 for the ship and 31 to 33 for the airship.
    switch (chunkId) {
        case 1:
            d.SetInteger("partyMapId", partyMapId, 0);
            break;
        case 2:
            d.SetInteger("partyX", partyX, 0);
            break;
        case 3:
            d.SetInteger("partyY", partyY, 0);
            break;
        case 11:
            d.SetInteger("boatMapId", boatMapId, 0);
            break;
        case 12:
            d.SetInteger("boatX", boatX, 0);
            break;
        case 13:
            d.SetInteger("boatY", boatY, 0);
            break;
        case 21:
            d.SetInteger("shipMapId", shipMapId, 0);
            break;
        case 22:
            d.SetInteger("shipX", shipX, 0);
            break;
        case 23:
            d.SetInteger("shipY", shipY, 0);
            break;
        case 31:
            d.SetInteger("airshipMapId", airshipMapId, 0);
            break;
        case 32:
            d.SetInteger("airshipX", airshipX, 0);
            break;
        case 33:
            d.SetInteger("airshipY", airshipY, 0);
            break;
    }
}

// The parts have no markers between them, so they must be read in exactly the order in which Write
// puts them out. The entries come before the tree order because its ids are checked against them.
// A failure part way leaves what was read up to then.
void TLcfMapTree::Parse(TReadStream& stream) {
    treeOrder.clear();
    CheckSignature(stream, kSignature);
    LoadFromStream(stream);
    uint32_t count = ReadVarInt(stream);
    // Checking before reserve keeps a damaged count from causing a huge allocation: with 10 bytes
    // left, a count of 11 is already refused.
    if (count > stream.Remaining()) throw EStreamReadError();  // one byte at least per id
    treeOrder.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        int32_t id = static_cast<int32_t>(ReadVarInt(stream));
        // Only the error matters here, the entry found is not used. Checking before push_back
        // keeps an unknown id out of treeOrder.
        ById(id);  // an unknown id raises "Invalid Map"
        treeOrder.push_back(id);
    }
    // Unlike the ids of the tree order, this one is stored without a look-up, so code using it
    // cannot assume that the entry exists.
    activeMapId = static_cast<int32_t>(ReadVarInt(stream));
    start.LoadFromStream(stream);  // resets first
}

void TLcfMapTree::LoadFromFile(const std::string& path) {
    // The file is read before Parse changes anything, so one that cannot be opened leaves the
    // present tree as it was.
    std::string bytes = ReadWholeFile(path);
    TReadStream stream(bytes);
    ReadNamingFile(path, [&] { Parse(stream); });
}

void TLcfMapTree::Write(TWriteStream& stream) {
    WriteVarString(stream, kSignature);
    SaveToStream(stream);
    // The count is taken from treeOrder, not from the number of entries; the two may differ, as
    // Parse does not compare them.
    WriteVarInt(stream, static_cast<uint32_t>(treeOrder.size()));
    for (int32_t id : treeOrder) WriteVarInt(stream, static_cast<uint32_t>(id));
    WriteVarInt(stream, static_cast<uint32_t>(activeMapId));
    start.SaveToStream(stream);
}

void TLcfMapTree::SaveToFile(const std::string& path) {
    // As with map units, the file is written only after the whole tree has been encoded in memory.
    TWriteStream stream;
    Write(stream);
    WriteWholeFile(path, stream.Bytes());
}

// The member pointer lets one walk serve every byte-sized property. If map 5 holds 0 and its
// parent 2 holds 1, the result is 1. An id without an entry gives 0, as does a chain that ends
// without a value.
int32_t TLcfMapTree::InheritedValue(int32_t mapId, uint8_t TLcfMapTreeItem::*field) const {
    // Bounded by the entry count, so a cycle of parents cannot loop forever.
    const TLcfMapTreeItem* entry = FindById(mapId);
    // A chain without a cycle visits each entry once at most, so this bound never cuts a valid one
    // short: 3 entries allow 4 visits.
    for (int32_t steps = 0; entry && steps <= Count(); ++steps) {
        if (entry->*field != 0) return entry->*field;
        // The root is tested after its own value has been looked at, so its setting still counts.
        // Stopping here matters because its parentId is normally 0 as well, which would lead back
        // to itself.
        if (entry->id == 0) break;
        entry = FindById(entry->parentId);
    }
    return 0;
}

}  // namespace zan
