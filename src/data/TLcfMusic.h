// One piece of music and one sound effect; the file name "(OFF)" means silence.
#pragma once

#include <string>

#include "data/TCatalogBaseItem.h"

namespace zan {

// What music and sounds share: the file and how it plays (chunks 1, 3, 4 and 5).
class TLcfAudioRecord : public TCatalogBaseItem {
public:
    std::string fileName = "(OFF)";
    int32_t volume = 100;
    int32_t tempo = 100;
    int32_t balance = 50;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;

protected:
    void CopyShared(const TLcfAudioRecord& other);
    bool SharedSameAs(const TLcfAudioRecord& other) const;
};

class TLcfMusic : public TLcfAudioRecord {
public:
    int32_t fadeIn = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    // Copies another music record field by field; anything else leaves this one unchanged.
    void Assign(const TCatalogBaseItem& source) override;
    bool SameAs(const TLcfMusic& other) const;
};

class TLcfSound : public TLcfAudioRecord {
public:
    // Copies another sound record field by field; anything else leaves this one unchanged.
    void Assign(const TCatalogBaseItem& source) override;
    bool SameAs(const TLcfSound& other) const;
};

}  // namespace zan
