// Map units: the tile layers, panorama and events of one map, read from "Map%.4d.lmu".
#pragma once

#include <string>

#include "data/TCatalog.h"
#include "data/TLcfEvent.h"
#include "data/TLcfMapLayer.h"

namespace zan {

class TLcfDataBase;

class TLcfBaseMapUnit : public TCatalogItem {
public:
    static constexpr const char* kSignature = "LcfMapUnit";

    // "Map0001.lmu" for 1; at least four digits (map 12345 is "Map12345.lmu").
    static std::string FileNameOf(int32_t mapId);

    // Reset, then read the signature and one record: EFileOpenError or EStreamReadError.
    virtual void LoadFromFile(const std::string& path);
    virtual void SaveToFile(const std::string& path);

    void Parse(TReadStream& stream);
    void Write(TWriteStream& stream);
};

class TLcfMap : public TLcfBaseMapUnit {
public:
    // Larger maps are refused while reading: a layer of 2^30 cells would be no map at all.
    static constexpr int64_t kMaxCells = 1 << 22;

    int32_t chipsetId = 1;
    int32_t width = 20;
    int32_t height = 15;
    uint8_t scrollType = 0;  // 0 none, 1 vertical, 2 horizontal, 3 both
    uint8_t panoramaEnabled = 0;
    std::string panoramaName;
    uint8_t panoramaLoopX = 0;
    uint8_t panoramaLoopY = 0;
    uint8_t panoramaAutoScrollX = 0;
    int32_t panoramaSpeedX = 0;
    uint8_t panoramaAutoScrollY = 0;
    int32_t panoramaSpeedY = 0;
    TLcfMapLayer lowerLayer{0};
    TLcfMapLayer upperLayer{10000};
    TLcfEvent events;
    int32_t saveCount = 0;

    // When set, loading checks the chipset id against it ("Invalid ChipSet Name").
    const TLcfDataBase* dataBase = nullptr;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    void LoadFromFile(const std::string& path) override;
    // Counts the save, then writes.
    void SaveToFile(const std::string& path) override;
    void Loaded() override;

    void SetScrollType(uint8_t type);
};

}  // namespace zan
