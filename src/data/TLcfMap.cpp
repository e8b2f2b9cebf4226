// Chunks of the map unit, its layers sized as read, and the map unit files.
#include "data/TLcfMap.h"

#include <cstdio>

#include "data/EDataErrors.h"
#include "data/TLcfDataBase.h"

namespace zan {

std::string TLcfBaseMapUnit::FileNameOf(int32_t mapId) {
    // The precision pads with zeros up to four digits. The longest result, from a negative
    // ten-digit id, is 18 characters plus the terminator, so 32 bytes never cut it short.
    char name[32];
    std::snprintf(name, sizeof name, "Map%.4d.lmu", mapId);
    return name;
}

void TLcfBaseMapUnit::Parse(TReadStream& stream) {
    // Resetting before the signature check means that a stream with the wrong signature leaves a
    // default unit, not the previous map.
    Reset();
    CheckSignature(stream, kSignature);
    LoadFromStream(stream);
}

void TLcfBaseMapUnit::Write(TWriteStream& stream) {
    WriteVarString(stream, kSignature);
    SaveToStream(stream);
}

void TLcfBaseMapUnit::LoadFromFile(const std::string& path) {
    // Parse resets as well, but only once the bytes are there; this earlier call makes a file that
    // cannot be opened leave defaults too.
    Reset();
    std::string bytes = ReadWholeFile(path);
    TReadStream stream(bytes);
    ReadNamingFile(path, [&] { Parse(stream); });
}

void TLcfBaseMapUnit::SaveToFile(const std::string& path) {
    // The record is built completely in memory first, so an exception while describing it comes
    // before the file on disk is touched.
    TWriteStream stream;
    Write(stream);
    WriteWholeFile(path, stream.Bytes());
}

void TLcfMap::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) {
    switch (chunkId) {
        case 1:
            d.SetInteger("chipsetId", chipsetId, 1);
            break;
        case 2:
            d.SetInteger("width", width, 20);
            break;
        case 3:
            d.SetInteger("height", height, 15);
            break;
        case 11:
            d.SetFixed("scrollType", scrollType);
            break;
        case 31:
            d.SetByte("panoramaEnabled", panoramaEnabled, 0);
            break;
        case 32:
            d.SetString("panoramaName", panoramaName, true);
            break;
        case 33:
            d.SetByte("panoramaLoopX", panoramaLoopX, 0);
            break;
        case 34:
            d.SetByte("panoramaLoopY", panoramaLoopY, 0);
            break;
        case 35:
            d.SetByte("panoramaAutoScrollX", panoramaAutoScrollX, 0);
            break;
        case 36:
            d.SetInteger("panoramaSpeedX", panoramaSpeedX, 0);
            break;
        case 37:
            d.SetByte("panoramaAutoScrollY", panoramaAutoScrollY, 0);
            break;
        case 38:
            d.SetInteger("panoramaSpeedY", panoramaSpeedY, 0);
            break;
        case 71:
        case 72: {
            TLcfMapLayer& layer = chunkId == 71 ? lowerLayer : upperLayer;
            // The product is taken in 64 bits because two large 32-bit sizes, such as 65536 by
            // 65536, would overflow before the comparison. The limit itself still passes: 2048 by
            // 2048 is exactly 4194304 cells.
            if (forReading) {
                // The layer takes the size read so far; a size beyond any sane map (or
                // negative) is refused instead of allocated.
                if (width < 0 || height < 0 || int64_t{width} * height > kMaxCells) {
                    throw EStreamReadError();
                }
                layer.Resize(width, height);
                // Resize keeps the old top-left tiles and does nothing when the size is unchanged,
                // so this is what removes earlier tiles: 0 goes into the lower layer, 10000 into
                // the upper.
                layer.Fill();
            }
            // The data pointer must be taken after Resize, which may replace the vector. When
            // writing, the byte count comes from the layer's own cells, not from width and height;
            // 20 by 15 gives 300 cells and 600 bytes.
            d.SetFixedBytes(chunkId == 71 ? "lowerLayer" : "upperLayer", layer.cells.data(),
                            layer.ByteSize(), etU16)
                .KeepOnReset();  // Reset gives both layers their own initial state
            break;
        }
        case 81:
            d.SetList("events", events);
            break;
        case 91:
            d.SetInteger("saveCount", saveCount, 0);
            break;
    }
}

void TLcfMap::Reset() {
    TLcfBaseMapUnit::Reset();
    // Init makes both grids 20 by 15, matching the defaults of chunks 2 and 3, so the layers and
    // the stored size agree again.
    lowerLayer.Init();
    upperLayer.Init();
    SetScrollType(0);
}

void TLcfMap::Loaded() {
    // Chunk 11 fills only the scrollType byte. Passing it through the setter derives the wrap
    // flags of both layers from it.
    SetScrollType(scrollType);
}

void TLcfMap::LoadFromFile(const std::string& path) {
    TLcfBaseMapUnit::LoadFromFile(path);
    // The result is dropped: the look-up is made for the error it raises on an unknown id. By then
    // the map is already filled. Parse alone does not make this check.
    if (dataBase) dataBase->chipsets.ById(chipsetId);
}

void TLcfMap::SaveToFile(const std::string& path) {
    // Counting first puts the new number into the file: a map loaded with 4 is written with 5.
    ++saveCount;
    TLcfBaseMapUnit::SaveToFile(path);
}

void TLcfMap::SetScrollType(uint8_t type) {
    scrollType = type;
    // Both layers wrap alike. Type 3 satisfies both tests, type 2 only this one, and a value
    // outside 1 to 3 turns wrapping off in both directions.
    lowerLayer.wrapX = upperLayer.wrapX = type == 2 || type == 3;
    lowerLayer.wrapY = upperLayer.wrapY = type == 1 || type == 3;
}

}  // namespace zan
