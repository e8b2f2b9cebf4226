// Interpreter frames: their saved chunks and their branch bytes.
#include "script/TLcfgScriptData.h"

#include <algorithm>

namespace zan {

TLcfgScriptData::TLcfgScriptData() : branchState(std::make_shared<std::vector<uint8_t>>()) {
    script.lines.resize(1);
}

// clang-format off
void TLcfgScriptData::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetLength("encodedLength", encodedLength_, encoded_, 0); break;
        case 2: d.SetBlock("commands", encoded_).View(bvCommands); break;
        case 11: d.SetInteger("programCounter", programCounter, 0); break;
        case 12: d.SetInteger("ownerEventId", ownerEventId, 0); break;
        case 13: d.SetByte("startedByDecisionKey", startedByDecisionKey, 0); break;
        case 21: d.SetLength("branchCount", branchCount_, *branchState, 0); break;
        case 22: d.SetBlock("branchState", *branchState); break;
    }
}
// clang-format on

void TLcfgScriptData::Reset() {
    TCatalogItem::Reset();
    script.lines.assign(1, TLcfEventScriptLine{});
}

void TLcfgScriptData::SaveToStream(TWriteStream& stream) {
    // The chunks for the length and the commands are described from these two fields, so both must
    // be filled before the base class writes the record.
    encoded_ = script.Encode();
    encodedLength_ = static_cast<int32_t>(encoded_.size());
    TCatalogItem::SaveToStream(stream);
    encoded_.clear();
}

void TLcfgScriptData::Loaded() {
    script.Decode(encoded_);
    encoded_.clear();
    // A frame always ends with its end line, which a saved one may lack: without it the
    // interpreter would step on past the end of nothing.
    if (script.lines.empty()) script.lines.emplace_back();
    // The frame stands on one of its lines or at its end.
    programCounter = std::clamp(programCounter, 0, script.Count());
    if (branchState->size() > static_cast<size_t>(kMaxBranchIndex) + 1) {
        branchState->resize(kMaxBranchIndex + 1);
    }
}

const TLcfEventScriptLine& TLcfgScriptData::LineAt(int32_t index) const {
    // Negative indices get this line too; being static, it stays valid after the call.
    static const TLcfEventScriptLine kEnd{};
    if (index < 0 || index >= script.Count()) return kEnd;
    return script.lines[static_cast<size_t>(index)];
}

int32_t TLcfgScriptData::BranchIndex(int32_t indent) {
    return std::clamp(indent, 0, kMaxBranchIndex);
}

uint8_t& TLcfgScriptData::Branch(int32_t indent) {
    const auto index = static_cast<size_t>(BranchIndex(indent));
    // Growing may move the bytes, so don't keep a reference from an earlier call across one with a
    // deeper indent.
    if (branchState->size() <= index) branchState->resize(index + 1, 0);
    return (*branchState)[index];
}

TBranchSlot TLcfgScriptData::SlotOf(int32_t indent) {
    Branch(indent);
    return TBranchSlot(branchState, BranchIndex(indent));
}

}  // namespace zan
