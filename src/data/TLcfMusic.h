// One piece of music and one sound effect; the file name "(OFF)" means silence.
#pragma once

#include <string>

#include "data/TCatalogBaseItem.h"

namespace zan {

class TLcfMusic : public TCatalogBaseItem {
public:
    std::string fileName = "(OFF)";
    int32_t fadeIn = 0;
    int32_t volume = 100;
    int32_t tempo = 100;
    int32_t balance = 50;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Assign(const TCatalogBaseItem& source) override;
    bool SameAs(const TLcfMusic& other) const;
};

class TLcfSound : public TCatalogBaseItem {
public:
    std::string fileName = "(OFF)";
    int32_t volume = 100;
    int32_t tempo = 100;
    int32_t balance = 50;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Assign(const TCatalogBaseItem& source) override;
    bool SameAs(const TLcfSound& other) const;
};

}  // namespace zan
