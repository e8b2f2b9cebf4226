// The save header: what the save and load screens show of a slot, filled from the party at each
// save and never changed otherwise.
#pragma once

#include <string>

#include "data/TCatalogBaseItem.h"

namespace zan {

class TLcfgSaveHeader : public TCatalogBaseItem {
public:
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;

    // Member i's face (i from 0 to 3); empty and 0 for any other i.
    const std::string& FaceName(int i) const;
    int32_t FaceIndex(int i) const;
    void SetFace(int i, std::string name, int32_t index);

    double saveTime = 0;  // days since 30 December 1899 plus the fraction of the day; 0: no save
    std::string leaderName;
    int32_t leaderLevel = 0;
    int32_t leaderHp = 0;
    std::string faceName1, faceName2, faceName3, faceName4;
    int32_t faceIndex1 = 0, faceIndex2 = 0, faceIndex3 = 0, faceIndex4 = 0;
};

// Now as a save time: local days since 30 December 1899 with the fraction of the day.
double SaveTimeNow();

}  // namespace zan
