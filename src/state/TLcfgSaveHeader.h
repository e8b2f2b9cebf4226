// The header record of a saved game: what the save and load screens show of a slot.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/TCatalogBaseItem.h"

namespace zan {

class TLcfgSaveHeader : public TCatalogBaseItem {
public:
    static constexpr int32_t kFaces = 4;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;

    // Member i's face (0 to 3); empty or 0 for any other i.
    std::string FaceName(int32_t i) const;
    int32_t FaceIndex(int32_t i) const;
    // Sets member i's face; nothing for any other i.
    void SetFace(int32_t i, std::string name, int32_t index);

    double saveTime = 0;  // days since 30 December 1899 and the fraction of the day; 0: no save
    std::string leaderName;
    int32_t leaderLevel = 0;
    int32_t leaderHp = 0;
    std::array<std::string, kFaces> faceNames;
    std::array<int32_t, kFaces> faceIndexes{};
};

}  // namespace zan
