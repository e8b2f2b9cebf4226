// Chunks of the save header.
#include "state/TLcfgSaveHeader.h"

namespace zan {

namespace {

// Ties the numbered chunks of a save header to its fields and gives range-checked access to the
// four faces. DescribeChunk picks the field for a chunk number; FaceName, FaceIndex and SetFace
// work on the same two arrays, in which entry i of both belongs to one member.
const char* const kFaceNames[TLcfgSaveHeader::kFaces] = {"faceName1", "faceName2", "faceName3",
                                                         "faceName4"};
const char* const kFaceIndexes[TLcfgSaveHeader::kFaces] = {"faceIndex1", "faceIndex2", "faceIndex3",
                                                           "faceIndex4"};

}  // namespace

void TLcfgSaveHeader::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    if (chunkId >= 21 && chunkId <= 28) {
        // Names and indexes alternate, so two chunks share a slot: 25 gives (25 - 21) / 2 = 2 and
        // is odd, so faceNames[2]; 26 also gives 2 and is faceIndexes[2].
        const auto i = static_cast<size_t>((chunkId - 21) / 2);
        if (chunkId % 2 == 1) {
            d.SetString(kFaceNames[i], faceNames[i], true);
        } else {
            d.SetInteger(kFaceIndexes[i], faceIndexes[i], 0);
        }
        return;
    }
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
    }
}

std::string TLcfgSaveHeader::FaceName(int32_t i) const {
    return i >= 0 && i < kFaces ? faceNames[static_cast<size_t>(i)] : std::string();
}

int32_t TLcfgSaveHeader::FaceIndex(int32_t i) const {
    return i >= 0 && i < kFaces ? faceIndexes[static_cast<size_t>(i)] : 0;
}

void TLcfgSaveHeader::SetFace(int32_t i, std::string name, int32_t index) {
    if (i < 0 || i >= kFaces) return;
    faceNames[static_cast<size_t>(i)] = std::move(name);
    faceIndexes[static_cast<size_t>(i)] = index;
}

}  // namespace zan
