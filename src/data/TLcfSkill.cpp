// Chunks and set rules of the skill records.
#include "data/TLcfSkill.h"

namespace zan {

// clang-format off
void TLcfSkillItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetString("name", name, true); break;
        case 2: d.SetString("description", description, true); break;
        case 3: d.SetString("useText1", useText1, true); break;
        case 4: d.SetString("useText2", useText2, true); break;
        case 7: d.SetInteger("failureMessage", failureMessage, 0); break;
        // Like scope below, this has no default argument; the starting 0 is set in the header
        // alone.
        case 8: d.SetFixed("skillType", skillType); break;
        case 11: d.SetInteger("spCost", spCost, 0); break;
        case 12: d.SetFixed("scope", scope); break;
        case 13: d.SetInteger("switchId", switchId, 1); break;
        case 14: d.SetInteger("animationId", animationId, 1); break;
        // The sound is a record within the record, and its file name, volume, tempo and balance
        // are described by TLcfAudioRecord.
        case 16: d.SetRecord("sound", sound); break;
        // The two flags have opposite defaults: a new skill is usable on the map but not in
        // battle.
        case 18: d.SetByte("usableOnMap", usableOnMap, 1); break;
        case 19: d.SetByte("usableInBattle", usableInBattle, 0); break;
        case 21: d.SetInteger("physicalRate", physicalRate, 0); break;
        // The two rates differ as well: magicalRate starts at 3 and physicalRate at 0.
        case 22: d.SetInteger("magicalRate", magicalRate, 3); break;
        case 23: d.SetInteger("variance", variance, 4); break;
        case 24: d.SetInteger("baseValue", baseValue, 0); break;
        case 25: d.SetInteger("hitRate", hitRate, 100); break;
        case 31: d.SetByte("affectsHp", affectsHp, 0); break;
        case 32: d.SetByte("affectsSp", affectsSp, 0); break;
        case 33: d.SetByte("affectsAttack", affectsAttack, 0); break;
        case 34: d.SetByte("affectsDefense", affectsDefense, 0); break;
        case 35: d.SetByte("affectsSpirit", affectsSpirit, 0); break;
        case 36: d.SetByte("affectsAgility", affectsAgility, 0); break;
        case 37: d.SetByte("absorbs", absorbs, 0); break;
        case 38: d.SetByte("ignoresDefense", ignoresDefense, 0); break;
        case 41: d.SetLength("conditionCount", conditionCount, conditions, 0); break;
        case 42: d.SetBlock("conditions", conditions); break;
        case 43: d.SetLength("attributeCount", attributeCount, attributes, 0); break;
        case 44: d.SetBlock("attributes", attributes); break;
        case 45: d.SetByte("shiftsResistance", shiftsResistance, 0); break;
    }
}
// clang-format on

void TLcfSkillItem::SaveWithLimits(TWriteStream& stream, int32_t conditionLimit,
                                   int32_t attributeLimit) {
    // The limits act on the stored sets, not on a copy, and they must be applied before the chunks
    // are written.
    ShortenSets(conditionLimit, attributeLimit);
    // The base class is named on purpose: an unqualified call would reach the override in the
    // header, which calls SaveWithLimits again.
    TCatalogItem::SaveToStream(stream);
}

void TLcfSkillItem::ShortenSets(int32_t conditionLimit, int32_t attributeLimit) {
    // An entry of 0 means the id is not in the set, and HasCondition and HasAttribute also answer
    // 0 past the end. Trailing zeros can therefore go without changing an answer: 0, 1, 0, 0
    // becomes 0, 1. A cap can also remove entries that are set, and those ids then read as 0.
    ShortenSet(conditions, 0, conditionLimit);
    ShortenSet(attributes, 0, attributeLimit);
}

}  // namespace zan
