// The save header.
#include "script/state/TLcfgSaveHeader.h"

#include <ctime>

#include "data/TCatalogVarData.h"

namespace zan {

// Ties the header's fields to numbered chunks, reaches the four faces by index and turns the clock
// into a save time. Each face has its own pair of fields and chunks, so the accessors translate an
// index from 0 to 3 into the matching pair. The chunk numbers must stay as they are for existing
// saves to be read back into the same fields.
void TLcfgSaveHeader::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1:
            d.SetReal("saveTime", saveTime, 0);
            break;
        case 11:
            d.SetString("leaderName", leaderName, true);
            break;
        case 12:
            d.SetInteger("leaderLevel", leaderLevel, 0);
            break;
        case 13:
            d.SetInteger("leaderHp", leaderHp, 0);
            break;
        case 21:
            d.SetString("faceName1", faceName1, true);
            break;
        case 22:
            d.SetInteger("faceIndex1", faceIndex1, 0);
            break;
        case 23:
            d.SetString("faceName2", faceName2, true);
            break;
        case 24:
            d.SetInteger("faceIndex2", faceIndex2, 0);
            break;
        case 25:
            d.SetString("faceName3", faceName3, true);
            break;
        case 26:
            d.SetInteger("faceIndex3", faceIndex3, 0);
            break;
        case 27:
            d.SetString("faceName4", faceName4, true);
            break;
        case 28:
            d.SetInteger("faceIndex4", faceIndex4, 0);
            break;
    }
}

const std::string& TLcfgSaveHeader::FaceName(int i) const {
    static const std::string kNone;
    switch (i) {
        case 0:
            return faceName1;
        case 1:
            return faceName2;
        case 2:
            return faceName3;
        case 3:
            return faceName4;
    }
    // The empty string is static because the caller gets a reference, which must stay valid after
    // the return.
    return kNone;
}

int32_t TLcfgSaveHeader::FaceIndex(int i) const {
    switch (i) {
        case 0:
            return faceIndex1;
        case 1:
            return faceIndex2;
        case 2:
            return faceIndex3;
        case 3:
            return faceIndex4;
    }
    return 0;
}

void TLcfgSaveHeader::SetFace(int i, std::string name, int32_t index) {
    // Both arrays must keep the order of the cases in FaceName and FaceIndex, or a face would be
    // read back for another member.
    std::string* names[] = {&faceName1, &faceName2, &faceName3, &faceName4};
    int32_t* indexes[] = {&faceIndex1, &faceIndex2, &faceIndex3, &faceIndex4};
    if (i < 0 || i > 3) return;
    *names[i] = std::move(name);
    *indexes[i] = index;
}

double SaveTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Days from 30 December 1899 to 1 January 1970 are 25569; the local offset keeps the clock
    // the player sees.
    const double seconds = static_cast<double>(now) + static_cast<double>(local.tm_gmtoff);
    // For example, 43200 seconds with an offset of 3600 give 46800, and 46800 / 86400 is about
    // 0.5417: 25569.5417, which is 13:00 local time on 1 January 1970.
    return 25569.0 + seconds / 86400.0;
}

}  // namespace zan
