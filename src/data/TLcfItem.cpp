// Chunks and set rules of the item records.
#include "data/TLcfItem.h"

namespace zan {

// clang-format off
void TLcfItemItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // No case needs forReading; ids without a case, such as 4 or 19, leave d untouched.
    switch (chunkId) {
        case 1: d.SetString("name", name, true); break;
        case 2: d.SetString("description", description, true); break;
        case 3: d.SetFixed("itemType", itemType); break;
        case 5: d.SetInteger("price", price, 0); break;
        // Not every default is 0: uses, hitRate, the three ids and usableOnMap start elsewhere,
        // each with the value its member is initialised to in the header.
        case 6: d.SetInteger("uses", uses, 1); break;
        case 11: d.SetInteger("attackBonus", attackBonus, 0); break;
        case 12: d.SetInteger("defenseBonus", defenseBonus, 0); break;
        case 13: d.SetInteger("spiritBonus", spiritBonus, 0); break;
        case 14: d.SetInteger("agilityBonus", agilityBonus, 0); break;
        case 15: d.SetFixed("twoHanded", twoHanded); break;
        case 16: d.SetInteger("spCost", spCost, 0); break;
        case 17: d.SetInteger("hitRate", hitRate, 90); break;
        case 18: d.SetInteger("criticalBonus", criticalBonus, 0); break;
        case 20: d.SetInteger("animationId", animationId, 1); break;
        case 21: d.SetByte("firstStrike", firstStrike, 0); break;
        case 22: d.SetByte("attacksTwice", attacksTwice, 0); break;
        case 23: d.SetByte("attacksAll", attacksAll, 0); break;
        case 24: d.SetByte("ignoresEvasion", ignoresEvasion, 0); break;
        case 25: d.SetByte("preventsCriticals", preventsCriticals, 0); break;
        case 26: d.SetByte("raisesEvasion", raisesEvasion, 0); break;
        case 27: d.SetByte("halvesSpCost", halvesSpCost, 0); break;
        case 28: d.SetByte("noTerrainDamage", noTerrainDamage, 0); break;
        case 31: d.SetFixed("entireParty", entireParty); break;
        case 32: d.SetInteger("hpPercent", hpPercent, 0); break;
        case 33: d.SetInteger("hpAmount", hpAmount, 0); break;
        case 34: d.SetInteger("spPercent", spPercent, 0); break;
        case 35: d.SetInteger("spAmount", spAmount, 0); break;
        case 37: d.SetByte("mapOnly", mapOnly, 0); break;
        case 38: d.SetByte("fallenOnly", fallenOnly, 0); break;
        case 41: d.SetInteger("maxHpGain", maxHpGain, 0); break;
        case 42: d.SetInteger("maxSpGain", maxSpGain, 0); break;
        case 43: d.SetInteger("attackGain", attackGain, 0); break;
        case 44: d.SetInteger("defenseGain", defenseGain, 0); break;
        case 45: d.SetInteger("spiritGain", spiritGain, 0); break;
        case 46: d.SetInteger("agilityGain", agilityGain, 0); break;
        case 51: d.SetFixed("showSkillTexts", showSkillTexts); break;
        case 53: d.SetInteger("skillId", skillId, 1); break;
        case 55: d.SetInteger("switchId", switchId, 1); break;
        case 57: d.SetByte("usableOnMap", usableOnMap, 1); break;
        case 58: d.SetByte("usableInBattle", usableInBattle, 0); break;
        // SetActorCount, SetConditionCount and SetAttributeCount resize a set without touching its
        // count member, so each length chunk is given the set beside the count.
        case 61: d.SetLength("actorCount", actorCount, actors, 0); break;
        case 62: d.SetBlock("actors", actors); break;
        case 63: d.SetLength("conditionCount", conditionCount, conditions, 0); break;
        case 64: d.SetBlock("conditions", conditions); break;
        case 65: d.SetLength("attributeCount", attributeCount, attributes, 0); break;
        case 66: d.SetBlock("attributes", attributes); break;
        case 67: d.SetInteger("conditionChance", conditionChance, 0); break;
    }
}
// clang-format on

void TLcfItemItem::SaveWithLimits(TWriteStream& stream, int32_t conditionLimit,
                                  int32_t attributeLimit) {
    // Has to run before the write, since the length and block chunks take these sets as they
    // stand. It changes the item itself: entries beyond a limit are gone from memory after saving,
    // and HasCondition or HasAttribute then answers 0 for them.
    ShortenSets(conditionLimit, attributeLimit);
    // The qualified call is needed: this class's own SaveToStream calls SaveWithLimits, so a plain
    // call would recurse without end.
    TCatalogItem::SaveToStream(stream);
}

void TLcfItemItem::ShortenSets(int32_t conditionLimit, int32_t attributeLimit) {
    // With conditions {0, 1, 0, 1, 0} and a limit of 3, the cap leaves {0, 1, 0} and the trailing
    // 0 goes, so {0, 1} is stored. The fill 0 equals the fallback in HasCondition, so dropping
    // trailing zeros changes no look-up.
    ShortenSet(conditions, 0, conditionLimit);
    ShortenSet(attributes, 0, attributeLimit);
}

}  // namespace zan
