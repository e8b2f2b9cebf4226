// Chunks of the battle event pages and their start conditions.
#include "data/TLcfBattleEventPage.h"

namespace zan {

// clang-format off
void TLcfBattleEventTrigger::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // The numbers passed here repeat the initializers in the header: 1 for ids, 0 for lower
    // bounds, 100 for upper bounds. A value changed in one place has to change in the other.
    switch (chunkId) {
        case 1: d.SetFixed("flags", flags); break;
        case 2: d.SetInteger("switchA", switchA, 1); break;
        case 3: d.SetInteger("switchB", switchB, 1); break;
        case 4: d.SetInteger("variableId", variableId, 1); break;
        case 5: d.SetInteger("variableValue", variableValue, 0); break;
        case 6: d.SetInteger("turnInterval", turnInterval, 0); break;
        case 7: d.SetInteger("turnStart", turnStart, 0); break;
        case 8: d.SetInteger("fatigueMin", fatigueMin, 0); break;
        case 9: d.SetInteger("fatigueMax", fatigueMax, 100); break;
        case 10: d.SetInteger("monsterPlace", monsterPlace, 0); break;
        case 11: d.SetInteger("monsterHpMin", monsterHpMin, 0); break;
        case 12: d.SetInteger("monsterHpMax", monsterHpMax, 100); break;
        case 13: d.SetInteger("actorId", actorId, 1); break;
        case 14: d.SetInteger("actorHpMin", actorHpMin, 0); break;
        case 15: d.SetInteger("actorHpMax", actorHpMax, 100); break;
    }
}

void TLcfBattleEventPageItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // The condition is a nested record with chunk ids of its own, so id 2 here does not clash with
    // id 2 (switchA) inside it. For chunks 11 and 12 the base class re-encodes script on saving,
    // which overwrites direct edits to commands.
    switch (chunkId) {
        case 2: d.SetRecord("condition", condition); break;
        case 11: DescribeCommandsLength(d); break;
        case 12: DescribeCommands(d); break;
    }
}
// clang-format on

}  // namespace zan
