// One interpreter frame (a private copy of a command list, where it stands, the state of its
// blocks) and the stack of frames.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/TCatalog.h"
#include "data/TLcfEventScript.h"
#include "state/TBranchSlot.h"

namespace zan {

class TLcfgScriptData : public TCatalogItem {
public:
    // Indents at or above this share the last branch byte: the editor nests far less deeply,
    // and a damaged file must not make the array huge.
    static constexpr int32_t kMaxBranchIndex = 1023;

    TLcfgScriptData();

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    void SaveToStream(TWriteStream& stream) override;
    void Loaded() override;

    // The line at `index`; past the end, the end line (code 0).
    const TLcfEventScriptLine& LineAt(int32_t index) const;
    int32_t LineCount() const { return script.Count(); }

    // The branch byte of an indent, the array first enlarged to hold it.
    uint8_t& Branch(int32_t indent);
    TBranchSlot SlotOf(int32_t indent);
    static int32_t BranchIndex(int32_t indent);

    TLcfEventScriptList script;
    int32_t programCounter = 0;
    int32_t ownerEventId = 0;
    uint8_t startedByDecisionKey = 0;
    std::shared_ptr<std::vector<uint8_t>> branchState;

private:
    int32_t encodedLength_ = 0;
    std::vector<uint8_t> encoded_;
    int32_t branchCount_ = 0;
};

class TLcfgScriptDataList : public TCatalogOf<TLcfgScriptData> {
public:
    TLcfgScriptDataList() : TCatalogOf("Invalid Event Name") {}
};

}  // namespace zan
