// The map tree: every map and area with its place properties, the editor's tree order and the
// start positions of the party and the vehicles.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/TCatalog.h"
#include "data/TLcfMusic.h"

namespace zan {

class TLcfEncountItem : public TCatalogItem {
public:
    int32_t troopId = 1;
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) override {
        if (chunkId == 1) d.SetInteger("troopId", troopId, 0).ResetTo(1);
    }
};

class TLcfEncount : public TCatalogOf<TLcfEncountItem> {};

class TLcfMapTreeItem : public TCatalogItem {
public:
    std::string name;
    int32_t parentId = 0;
    int32_t depth = 0;
    uint8_t entryType = 0;  // 0 root, 1 map, 2 area
    int32_t editorValue5 = 0;
    int32_t editorValue6 = 0;
    uint8_t editorValue7 = 0;
    uint8_t musicType = 0;
    TLcfMusic music;
    uint8_t backgroundType = 0;
    std::string backgroundName;
    uint8_t teleportAllowed = 0;
    uint8_t escapeAllowed = 0;
    uint8_t saveAllowed = 0;
    TLcfEncount encounters;
    int32_t encounterSteps = 25;
    std::array<int32_t, 4> areaRect{};  // left, top, right, bottom

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;

    // Whether (x, y) lies in this entry's area rectangle.
    bool AreaContains(int32_t x, int32_t y) const;
};

class TLcfMapStartPosition : public TCatalogBaseItem {
public:
    int32_t partyMapId = 0, partyX = 0, partyY = 0;
    int32_t boatMapId = 0, boatX = 0, boatY = 0;
    int32_t shipMapId = 0, shipX = 0, shipY = 0;
    int32_t airshipMapId = 0, airshipX = 0, airshipY = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
};

class TLcfMapTree : public TCatalogOf<TLcfMapTreeItem> {
public:
    static constexpr const char* kFileName = "ZAN_RT.lmt";
    static constexpr const char* kSignature = "LcfMapTree";

    std::vector<int32_t> treeOrder;  // entry ids in the order of the editor's tree view
    int32_t activeMapId = 0;
    TLcfMapStartPosition start;

    TLcfMapTree() : TCatalogOf("Invalid Map") {}

    // Reads a whole map tree file: EFileOpenError, EStreamReadError, or ELookupError
    // ("Invalid Map") for a tree order naming an unknown entry.
    void LoadFromFile(const std::string& path);
    void Parse(TReadStream& stream);
    // The whole file: signature, entries, tree order, active id, start positions.
    void Write(TWriteStream& stream);
    void SaveToFile(const std::string& path);

    // Walks from an entry up through its parents to the first non-zero value of a place
    // property (musicType, backgroundType, teleportAllowed ...); 0 when none is found.
    int32_t InheritedValue(int32_t mapId, uint8_t TLcfMapTreeItem::*field) const;
};

}  // namespace zan
