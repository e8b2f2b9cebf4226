// Chunks, reset curves and look-ups of the actor records.
#include "data/TLcfPlayer.h"

#include <algorithm>

namespace zan {

namespace {

// Reset stat curves for levels 1 to 50. Max HP and max SP share the first, attack and
// defense the second, spirit and agility the third.
constexpr std::array<uint16_t, 50> kHpSpCurve = {
    40,  43,  49,  55,  60,  66,  72,  79,  85,  92,  98,  105, 112, 120, 127, 135, 143,
    151, 160, 168, 177, 186, 195, 205, 215, 225, 236, 247, 258, 269, 281, 293, 305, 318,
    331, 345, 359, 373, 388, 404, 419, 436, 453, 471, 489, 508, 527, 547, 568, 600};
// Entry 0 belongs to level 1, here as in the other curves, so attack and defense run from 15 at
// level 1 to 150 at level 50.
constexpr std::array<uint16_t, 50> kAttackDefenseCurve = {
    15, 16, 18, 19, 20,  22,  23,  25,  26,  28,  30,  31,  33,  35,  37,  38, 40,
    42, 44, 47, 49, 51,  53,  55,  58,  60,  63,  65,  68,  71,  74,  77,  80, 83,
    86, 89, 93, 96, 100, 103, 107, 111, 115, 119, 124, 128, 133, 138, 143, 150};
constexpr std::array<uint16_t, 50> kSpiritAgilityCurve = {
    20,  22,  25,  28,  31,  34,  37,  40,  43,  46,  50,  53,  57,  61,  64,  68,  72,
    76,  81,  85,  89,  94,  98,  103, 108, 113, 119, 124, 129, 135, 141, 147, 153, 160,
    166, 173, 180, 187, 194, 202, 210, 218, 227, 236, 245, 254, 264, 274, 284, 300};

// StatIndex checks nothing itself, so Stat and SetStat ask this first. Kinds count from 0 but
// levels from 1, which makes level 0 invalid.
bool ValidStat(int32_t kind, int32_t level) {
    return kind >= 0 && kind < TLcfPlayerItem::kStatKinds && level >= 1 &&
           level <= TLcfPlayerItem::kLevels;
}

// All 50 levels of one kind lie together. Attack (kind 2) at level 1 is 2 * 50 + 1 - 1 = 100, and
// agility (kind 5) at level 50 is 299, the last of the 300 entries.
size_t StatIndex(int32_t kind, int32_t level) {
    return static_cast<size_t>(kind * TLcfPlayerItem::kLevels + level - 1);
}

}  // namespace

// clang-format off
void TLcfPlayerLearningItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetInteger("level", level, 1); break;
        case 2: d.SetInteger("skillId", skillId, 1); break;
    }
}
// clang-format on

// clang-format off
void TLcfPlayerItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetString("name", name, true); break;
        case 2: d.SetString("title", title, true); break;
        case 3: d.SetString("charsetName", charsetName, true); break;
        case 4: d.SetInteger("charsetIndex", charsetIndex, 0); break;
        case 5: d.SetByte("charsetTransparent", charsetTransparent, 0); break;
        case 7: d.SetInteger("initialLevel", initialLevel, 1); break;
        // The default equals kLevels, the last level the stat table has room for.
        case 8: d.SetInteger("finalLevel", finalLevel, 50); break;
        // Actors start with critical hits allowed, while the same flag on a monster defaults to 0.
        case 9: d.SetByte("criticalAllowed", criticalAllowed, 1); break;
        case 10: d.SetInteger("criticalFigure", criticalFigure, 30); break;
        case 15: d.SetString("faceName", faceName, true); break;
        case 16: d.SetInteger("faceIndex", faceIndex, 0); break;
        case 21: d.SetByte("twoWeapons", twoWeapons, 0); break;
        case 22: d.SetByte("equipmentLocked", equipmentLocked, 0); break;
        case 23: d.SetByte("autoBattle", autoBattle, 0); break;
        case 24: d.SetByte("strongDefense", strongDefense, 0); break;
        case 31: d.SetFixed("stats", stats); break;  // curves filled by Reset
        case 41: d.SetInteger("expBase", expBase, 30); break;
        case 42: d.SetInteger("expInflation", expInflation, 30); break;
        case 43: d.SetInteger("expCorrection", expCorrection, 0); break;
        case 51: d.SetFixed("initialEquipment", initialEquipment); break;
        case 56: d.SetInteger("unarmedAnimation", unarmedAnimation, 1); break;
        case 63: d.SetList("learning", learning); break;
        case 66: d.SetByte("ownSkillCommand", ownSkillCommand, 0); break;
        case 67: d.SetString("skillCommandName", skillCommandName, true); break;
        case 71: d.SetLength("conditionRankCount", conditionRankCount, conditionRanks, 0); break;
        case 72: d.SetBlock("conditionRanks", conditionRanks); break;
        case 73: d.SetLength("attributeRankCount", attributeRankCount, attributeRanks, 0); break;
        case 74: d.SetBlock("attributeRanks", attributeRanks); break;
    }
}
// clang-format on

TLcfPlayerItem::TLcfPlayerItem() {
    // The table is zero-initialised in the header, so without this call a new actor would have 0
    // in every stat.
    ResetStats();
}

void TLcfPlayerItem::Reset() {
    // The base reset runs first so that the curves have the last word; in the other order it could
    // overwrite the stats just filled in.
    TCatalogItem::Reset();
    ResetStats();
}

void TLcfPlayerItem::ResetStats() {
    // The position in this list is the stat kind, so the order must follow the one given at
    // kStatKinds. Pointers let two kinds share a curve without copying it.
    const std::array<uint16_t, 50>* curves[kStatKinds] = {
        &kHpSpCurve,          &kHpSpCurve,          &kAttackDefenseCurve,
        &kAttackDefenseCurve, &kSpiritAgilityCurve, &kSpiritAgilityCurve};
    for (int32_t kind = 0; kind < kStatKinds; ++kind) {
        for (int32_t level = 1; level <= kLevels; ++level) {
            // Levels start at 1 and the curves at index 0, hence the minus one. Spirit (kind 4) at
            // level 50 takes curve entry 49, which is 300, and goes to stats[249].
            stats[StatIndex(kind, level)] = (*curves[kind])[static_cast<size_t>(level - 1)];
        }
    }
}

void TLcfPlayerItem::SaveWithLimits(TWriteStream& stream, int32_t conditionLimit,
                                    int32_t attributeLimit) {
    // The sets are shortened in the record itself before the write, so a caller that passes a
    // limit loses the ranks beyond it in memory as well.
    ShortenSets(conditionLimit, attributeLimit);
    // Calls the base version by name, since this class's own SaveToStream comes straight back to
    // SaveWithLimits.
    TCatalogItem::SaveToStream(stream);
}

void TLcfPlayerItem::ShortenSets(int32_t conditionLimit, int32_t attributeLimit) {
    // Both sets use rank 2 as default, unlike monsters, whose conditions use 1. Without a cap,
    // ranks 2, 3, 2, 2 become 2, 3: the leading 2 stays because an entry's position ties it to its
    // id. With a cap of 1 only the first 2 is left, and as a trailing default it goes too, leaving
    // the set empty.
    ShortenSet(conditionRanks, kDefaultRank, conditionLimit);
    ShortenSet(attributeRanks, kDefaultRank, attributeLimit);
}

int32_t TLcfPlayerItem::Stat(int32_t kind, int32_t level) const {
    // The check comes first, so the index is never worked out for a kind or level outside the
    // table.
    return ValidStat(kind, level) ? stats[StatIndex(kind, level)] : 0;
}

void TLcfPlayerItem::SetStat(int32_t kind, int32_t level, int32_t value) {
    // The table holds 16-bit values; clamping keeps an out-of-range value from wrapping.
    if (ValidStat(kind, level)) {
        // For example, 70000 is stored as 65535 and -5 as 0. Without the clamp, 70000 would wrap
        // to 4464.
        stats[StatIndex(kind, level)] = static_cast<uint16_t>(std::clamp(value, 0, 65535));
    }
}

int32_t TLcfPlayerItem::InitialEquipment(int32_t slot) const {
    // The sign is tested before the cast, as a negative slot would turn into a huge index. The 5
    // must match the size of initialEquipment.
    return slot >= 0 && slot < 5 ? initialEquipment[static_cast<size_t>(slot)] : 0;
}

}  // namespace zan
