// What the party menu does to a member.
#include "battle/TLcfMenuRules.h"

#include <algorithm>
#include <limits>

#include "battle/TLcfgPartyInfo.h"
#include "battle/TLcfgPlayerItem.h"
#include "data/TLcfDataBase.h"

namespace zan {

// Applies items and skills to party members and reports whether anything took effect.
// ApplyItemToMember picks the rule by item type and hands medicine to ApplyMedicine;
// ApplySkillToMember goes through the same order of HP, SP, then conditions. Both the medicine and
// the skill path end with a second heal for a member who came in at 0 HP and now stands above it.
// The last two functions only look things up: who uses a skill item, and which sound an animation
// plays first.
bool ApplyMedicine(TLcfgPlayerItem& member, const TLcfItemItem& item) {
    if (!item.ActorAllowed(member.id)) return false;
    if (item.fallenOnly && member.hp > 0) return false;
    const int32_t hpBefore = member.hp;
    bool effect = false;
    if (item.hpPercent > 0 || item.hpAmount > 0) {
        const int32_t before = member.hp;
        member.healHp(member.maxHp() * item.hpPercent / 100 + item.hpAmount);
        // Measured from the HP itself, so a heal that raises nothing does not count as an effect.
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
        // With 200 max HP, 50 percent and 10 points the total is 110; less the 1 HP from the cure,
        // 109 is healed. The floor of 0 covers an item that cures without healing, where the sum
        // would be -1.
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
            // The order must match TGainStat, since the index is cast to it below.
            const int32_t gains[] = {item.maxHpGain,   item.maxSpGain,  item.attackGain,
                                     item.defenseGain, item.spiritGain, item.agilityGain};
            for (int i = 0; i < 6; ++i) member.changeGain(static_cast<TGainStat>(i), gains[i]);
            return true;
        }
        default:
            return false;
    }
}

bool ApplySkillToMember(const TLcfgPlayerItem& user, TLcfgPlayerItem& target,
                        const TLcfSkillItem& skill) {
    const int32_t hpBefore = target.hp;
    const int32_t value = user.skillValue(skill.id, target);
    bool effect = false;
    if (skill.affectsHp) {
        const int32_t before = target.hp;
        target.healHp(value);
        effect |= target.hp > before;
    }
    if (skill.affectsSp) {
        const int32_t before = target.sp;
        target.gainSp(value);
        effect |= target.sp > before;
    }
    for (int32_t id = 1; id <= static_cast<int32_t>(skill.conditions.size()); ++id) {
        if (skill.HasCondition(id) && target.hasCondition(id)) {
            target.removeCondition(id);
            effect = true;
        }
    }
    // A cured fallen member stands at 1 HP; the rest of the value follows on. A skill that does
    // not heal gives its value as a percentage of max HP instead.
    if (hpBefore == 0 && target.hp > 0) {
        // For a skill that does not heal, a value of 30 against 200 max HP gives 60 - 1 = 59. The
        // 64-bit product cannot overflow before the clamp.
        const int64_t rest =
            skill.affectsHp ? int64_t{value} - 1 : int64_t{value} * target.maxHp() / 100 - 1;
        target.healHp(static_cast<int32_t>(std::clamp<int64_t>(
            rest, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    }
    return effect;
}

TLcfgPlayerItem* SkillItemUser(const TLcfgPartyInfo& party, const TLcfItemItem& item) {
    TLcfgPlayerItem* user = nullptr;
    for (int32_t i = 0; i < party.memberCount(); ++i) {
        TLcfgPlayerItem* member = party.memberAt(i);
        if (!item.ActorAllowed(member->id) || !member->canAct()) continue;
        // The strict comparison keeps the earlier member on a tie: levels 5, 8, 8 pick the second.
        // If nobody qualifies, the result stays null.
        if (!user || member->level > user->level) user = member;
    }
    return user;
}

const TLcfSound* FirstAnimationSound(const TLcfDataBase& db, int32_t animationId) {
    const TLcfAnimationItem* animation = db.battleAnimations.FindById(animationId);
    if (!animation) return nullptr;
    for (int32_t i = 0; i < animation->timings.Count(); ++i) {
        const TLcfSound& sound = animation->timings.ItemAt(i)->sound;
        // The returned pointer leads into the database's own timing entry, so it must not be kept
        // beyond that entry's life.
        if (sound.fileName != "(OFF)") return &sound;
    }
    return nullptr;
}

}  // namespace zan
