// Chunks of the attribute records.
#include "data/TLcfAttrib.h"

namespace zan {

// clang-format off
void TLcfAttribItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // The number at the end of each SetInteger call repeats the field's initializer in the header,
    // from 300 for rateA down to 0 for rateE, so change the two together.
    switch (chunkId) {
        case 1: d.SetString("name", name, true); break;
        case 2: d.SetFixed("attributeKind", attributeKind); break;
        case 11: d.SetInteger("rateA", rateA, 300); break;
        case 12: d.SetInteger("rateB", rateB, 200); break;
        case 13: d.SetInteger("rateC", rateC, 100); break;
        case 14: d.SetInteger("rateD", rateD, 50); break;
        case 15: d.SetInteger("rateE", rateE, 0); break;
    }
}
// clang-format on

int32_t TLcfAttribItem::Rate(int32_t rank) const {
    switch (rank) {
        case 0:
            return rateA;
        case 1:
            return rateB;
        case 2:
            return rateC;
        case 3:
            return rateD;
        case 4:
            return rateE;
    }
    // Reached for a rank below 0 or above 4. A rateE of 0 gives the same answer, so the result
    // alone does not tell a caller that the rank was out of range.
    return 0;
}

}  // namespace zan
