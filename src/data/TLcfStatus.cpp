// Chunks of the condition records and the special reset of condition 1.
#include "data/TLcfStatus.h"

namespace zan {

// clang-format off
void TLcfStatusItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetString("name", name, true); break;
        case 2: d.SetFixed("persists", persists); break;
        case 3: d.SetInteger("color", color, 6); break;
        case 4: d.SetInteger("priority", priority, 50); break;
        case 5: d.SetFixed("restriction", restriction); break;
        // The five chances belong to ranks 0 to 4 in Chance, and their defaults fall from 100 to
        // 0.
        case 11: d.SetInteger("chanceA", chanceA, 100); break;
        case 12: d.SetInteger("chanceB", chanceB, 80); break;
        case 13: d.SetInteger("chanceC", chanceC, 60); break;
        case 14: d.SetInteger("chanceD", chanceD, 30); break;
        case 15: d.SetInteger("chanceE", chanceE, 0); break;
        case 21: d.SetInteger("minTurns", minTurns, 0); break;
        case 22: d.SetInteger("recoveryChance", recoveryChance, 0); break;
        case 23: d.SetInteger("damageReleaseChance", damageReleaseChance, 0); break;
        case 31: d.SetByte("halvesAttack", halvesAttack, 0); break;
        case 32: d.SetByte("halvesDefense", halvesDefense, 0); break;
        case 33: d.SetByte("halvesSpirit", halvesSpirit, 0); break;
        case 34: d.SetByte("halvesAgility", halvesAgility, 0); break;
        case 35: d.SetInteger("hitRate", hitRate, 100); break;
        // Each seal flag has its threshold in the chunk right after it, first for physical skills
        // and then for magical ones.
        case 41: d.SetByte("sealsPhysical", sealsPhysical, 0); break;
        case 42: d.SetInteger("physicalThreshold", physicalThreshold, 0); break;
        case 43: d.SetByte("sealsMagical", sealsMagical, 0); break;
        case 44: d.SetInteger("magicalThreshold", magicalThreshold, 0); break;
        case 51: d.SetString("actorText", actorText, true); break;
        case 52: d.SetString("monsterText", monsterText, true); break;
        case 53: d.SetString("alreadyText", alreadyText, true); break;
        case 54: d.SetString("stillText", stillText, true); break;
        case 55: d.SetString("recoveryText", recoveryText, true); break;
        // HP and SP use the same layout: percentage per turn, amount per turn, step interval and
        // amount per interval. Chunks 65 to 68 repeat for SP what 61 to 64 hold for HP.
        case 61: d.SetInteger("hpPercentPerTurn", hpPercentPerTurn, 0); break;
        case 62: d.SetInteger("hpPerTurn", hpPerTurn, 0); break;
        case 63: d.SetInteger("hpStepInterval", hpStepInterval, 0); break;
        case 64: d.SetInteger("hpPerSteps", hpPerSteps, 0); break;
        case 65: d.SetInteger("spPercentPerTurn", spPercentPerTurn, 0); break;
        case 66: d.SetInteger("spPerTurn", spPerTurn, 0); break;
        case 67: d.SetInteger("spStepInterval", spStepInterval, 0); break;
        case 68: d.SetInteger("spPerSteps", spPerSteps, 0); break;
    }
}
// clang-format on

void TLcfStatusItem::Reset() {
    // The general defaults come first and the special ones are laid over them; the other way
    // round, the base reset could undo them.
    TCatalogItem::Reset();
    // This depends on the id: it must be set before Reset is called, or condition 1 gets the
    // ordinary defaults. Its own values replace, among others, colour 6 with 5 and priority 50
    // with 100. The chunk table still names the ordinary defaults.
    if (id == kFallenId) {
        persists = 1;
        color = 5;
        priority = 100;
        restriction = 1;
    }
}

void TLcfStatusItem::Loaded() {
    // Being unable to fight is never "already" or "still" announced.
    if (id == kFallenId) {
        // Whatever chunks 53 and 54 held for this condition is discarded after loading, so a later
        // save no longer contains those texts. Other conditions keep theirs.
        alreadyText.clear();
        stillText.clear();
    }
}

// Turns a rank, as returned by ConditionRank of an actor or monster, into this condition's chance.
// With the default chances, a monster's default rank 1 gives 80 and an actor's default rank 2
// gives 60.
int32_t TLcfStatusItem::Chance(int32_t rank) const {
    switch (rank) {
        case 0:
            return chanceA;
        case 1:
            return chanceB;
        case 2:
            return chanceC;
        case 3:
            return chanceD;
        case 4:
            return chanceE;
    }
    // A rank outside 0 to 4 gives no chance at all, the same result as rank 4 with its default
    // value.
    return 0;
}

}  // namespace zan
