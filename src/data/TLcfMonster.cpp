// Chunks and set rules of the monster records and their action patterns.
#include "data/TLcfMonster.h"

namespace zan {

// clang-format off
void TLcfMonsterActItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        // SetFixed takes no default, unlike SetInteger and SetByte in the same switch, so the
        // starting 0 of these three members appears only in the header.
        case 1: d.SetFixed("actionKind", actionKind); break;
        case 2: d.SetFixed("basicAction", basicAction); break;
        case 3: d.SetInteger("skillId", skillId, 1); break;
        case 4: d.SetInteger("transformInto", transformInto, 1); break;
        case 5: d.SetFixed("conditionType", conditionType); break;
        case 6: d.SetInteger("conditionA", conditionA, 0); break;
        case 7: d.SetInteger("conditionB", conditionB, 0); break;
        case 8: d.SetInteger("conditionSwitchId", conditionSwitchId, 1); break;
        case 9: d.SetByte("switchOnAfter", switchOnAfter, 0); break;
        case 10: d.SetInteger("switchOnId", switchOnId, 1); break;
        case 11: d.SetByte("switchOffAfter", switchOffAfter, 0); break;
        case 12: d.SetInteger("switchOffId", switchOffId, 1); break;
        case 13: d.SetInteger("rating", rating, 50); break;
    }
}

void TLcfMonsterItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetString("name", name, true); break;
        case 2: d.SetString("graphicName", graphicName, true); break;
        case 3: d.SetInteger("hue", hue, 0); break;
        // The six stats default to 10, not 0, in step with the header's initial values. A change
        // on one side only would make a new monster differ from what its chunks describe.
        case 4: d.SetInteger("maxHp", maxHp, 10); break;
        case 5: d.SetInteger("maxSp", maxSp, 10); break;
        case 6: d.SetInteger("attack", attack, 10); break;
        case 7: d.SetInteger("defense", defense, 10); break;
        case 8: d.SetInteger("spirit", spirit, 10); break;
        case 9: d.SetInteger("agility", agility, 10); break;
        case 10: d.SetByte("transparent", transparent, 0); break;
        case 11: d.SetInteger("exp", exp, 0); break;
        case 12: d.SetInteger("gold", gold, 0); break;
        case 13: d.SetInteger("dropItemId", dropItemId, 0); break;
        case 14: d.SetInteger("dropChance", dropChance, 100); break;
        case 21: d.SetByte("criticalAllowed", criticalAllowed, 0); break;
        case 22: d.SetInteger("criticalFigure", criticalFigure, 30); break;
        case 26: d.SetByte("missesOften", missesOften, 0); break;
        // A null name leaves this chunk unlabelled, but the case still ties the value to chunk28.
        case 28: d.SetByte(nullptr, chunk28, 0); break;
        case 31: d.SetLength("conditionRankCount", conditionRankCount, conditionRanks, 0); break;
        case 32: d.SetBlock("conditionRanks", conditionRanks); break;
        case 33: d.SetLength("attributeRankCount", attributeRankCount, attributeRanks, 0); break;
        case 34: d.SetBlock("attributeRanks", attributeRanks); break;
        // Matches the ResetEntries(1) in the constructor, so a reset monster also has one action
        // pattern to start from.
        case 42: d.SetList("actions", actions).ResetEntries(1); break;
    }
}
// clang-format on

void TLcfMonsterItem::SaveWithLimits(TWriteStream& stream, int32_t conditionLimit,
                                     int32_t attributeLimit) {
    // Shortening has to come before the write, and it changes the record itself: ranks cut by a
    // limit are gone from memory afterwards, not just from the stream.
    ShortenSets(conditionLimit, attributeLimit);
    // The call names the base class because the virtual SaveToStream leads back to SaveWithLimits
    // and would recurse without end.
    TCatalogItem::SaveToStream(stream);
}

void TLcfMonsterItem::ShortenSets(int32_t conditionLimit, int32_t attributeLimit) {
    // Conditions fall back to rank 1 and attributes to rank 2. These are the same constants that
    // ConditionRank and AttributeRank pass to SetEntry, so a trailing default that is dropped
    // still reads the same. With no cap, condition ranks 3, 1, 1 shrink to just 3, and the two
    // lost entries still give 1.
    ShortenSet(conditionRanks, kDefaultConditionRank, conditionLimit);
    ShortenSet(attributeRanks, kDefaultAttributeRank, attributeLimit);
}

}  // namespace zan
