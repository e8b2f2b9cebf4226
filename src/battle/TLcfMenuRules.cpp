// What the party menu does to a member.
#include "battle/TLcfMenuRules.h"

#include <algorithm>

#include "battle/TLcfgPlayerItem.h"
#include "data/TLcfItem.h"

namespace zan {

bool ApplyMedicine(TLcfgPlayerItem& member, const TLcfItemItem& item) {
    if (!item.ActorAllowed(member.id)) return false;
    if (item.fallenOnly && member.hp > 0) return false;
    const int32_t hpBefore = member.hp;
    bool effect = false;
    if (item.hpPercent > 0 || item.hpAmount > 0) {
        const int32_t before = member.hp;
        member.healHp(member.maxHp() * item.hpPercent / 100 + item.hpAmount);
        effect |= member.hp > before;
    }
    if (item.spPercent > 0 || item.spAmount > 0) {
        const int32_t before = member.sp;
        member.gainSp(member.maxSp() * item.spPercent / 100 + item.spAmount);
        effect |= member.sp > before;
    }
    for (int32_t id = 1; id <= static_cast<int32_t>(item.conditions.size()); ++id) {
        if (item.HasCondition(id) && member.hasCondition(id)) {
            member.removeCondition(id);
            effect = true;
        }
    }
    // Curing the fallen condition brings the member back at 1 HP; the heal then follows on.
    if (hpBefore == 0 && member.hp > 0) {
        member.healHp(std::max(0, member.maxHp() * item.hpPercent / 100 + item.hpAmount - 1));
    }
    return effect;
}

bool ApplyItemToMember(TLcfgPlayerItem& member, const TLcfItemItem& item) {
    switch (item.itemType) {
        case ikMedicine:
            return ApplyMedicine(member, item);
        case ikBook:
            if (!item.ActorAllowed(member.id) || member.hp <= 0 || member.knowsSkill(item.skillId))
                return false;
            member.learnSkill(item.skillId);
            return true;
        case ikSeed: {
            if (!item.ActorAllowed(member.id) || member.hp <= 0) return false;
            const int32_t gains[] = {item.maxHpGain,   item.maxSpGain,  item.attackGain,
                                     item.defenseGain, item.spiritGain, item.agilityGain};
            for (int i = 0; i < 6; ++i) member.changeGain(static_cast<TGainStat>(i), gains[i]);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace zan
