// Chunks of the vocabulary record: every text is a string that is always written.
#include "data/TLcfVocabulary.h"

namespace zan {

// Expands the header's three text tables into the cases of one switch, so that each listed chunk
// id reaches its string, and hands out the shop and inn sets by kind. An id listed twice would be
// a duplicate case and fail to compile.
void TLcfVocabulary::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
#define ZAN_TEXT(id, field, name)        \
    case id:                             \
        d.SetString(name, field, false); \
        break;
#define ZAN_SHOP(id, kind, field, name)              \
    case id:                                         \
        d.SetString(name, shops[kind].field, false); \
        break;
#define ZAN_INN(id, kind, field, name)              \
    case id:                                        \
        d.SetString(name, inns[kind].field, false); \
        break;
        ZAN_VOCABULARY_TEXTS(ZAN_TEXT)
        ZAN_VOCABULARY_SHOP_TEXTS(ZAN_SHOP)
        ZAN_VOCABULARY_INN_TEXTS(ZAN_INN)
#undef ZAN_TEXT
#undef ZAN_SHOP
#undef ZAN_INN
    }
}

// The result points into this record and lasts only as long as the record does.
const TLcfVocabularyShop* TLcfVocabulary::ShopTexts(int32_t kind) const {
    return kind >= 0 && kind <= 2 ? &shops[kind] : nullptr;
}

const TLcfVocabularyInn* TLcfVocabulary::InnTexts(int32_t kind) const {
    return kind >= 0 && kind <= 1 ? &inns[kind] : nullptr;
}

}  // namespace zan
