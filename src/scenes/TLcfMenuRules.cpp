// What the party menu does to a member.
#include "scenes/TLcfMenuRules.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "data/TLcfDataBase.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"

namespace zan {

namespace {

// Data values are any 32-bit numbers: sums and products are taken wide and brought back.
int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A percentage of `maximum` plus an amount.
int32_t PartOf(int32_t maximum, int32_t percent, int32_t amount) {
    return Clamped(int64_t{maximum} * percent / 100 + amount);
}

bool RaiseHp(TLcfgPlayerItem& member, int32_t n) {
    const int32_t before = member.hp;
    member.healHp(n);
    return member.hp > before;
}

bool RaiseSp(TLcfgPlayerItem& member, int32_t n) {
    const int32_t before = member.sp;
    member.gainSp(n);
    return member.sp > before;
}

// Removes every condition of the set (one flag per condition id from 1) that the member has.
bool CureConditions(TLcfgPlayerItem& member, const std::vector<uint8_t>& set) {
    bool cured = false;
    for (std::size_t i = 0; i < set.size(); ++i) {
        const int32_t id = static_cast<int32_t>(i + 1);
        if (set[i] && member.hasCondition(id)) {
            member.removeCondition(id, upMap);
            cured = true;
        }
    }
    return cured;
}

}  // namespace

bool ApplyMedicine(TLcfgPlayerItem& member, const TLcfItemItem& item) {
    if (!item.ActorAllowed(member.id)) return false;
    if (item.fallenOnly && member.hp > 0) return false;
    const int32_t hpBefore = member.hp;
    bool effect = false;
    if (item.hpPercent > 0 || item.hpAmount > 0)
        effect |= RaiseHp(member, PartOf(member.maxHp(), item.hpPercent, item.hpAmount));
    if (item.spPercent > 0 || item.spAmount > 0)
        effect |= RaiseSp(member, PartOf(member.maxSp(), item.spPercent, item.spAmount));
    effect |= CureConditions(member, item.conditions);
    // Curing the fallen condition brings the member back at 1 HP; the heal then follows on.
    if (hpBefore == 0 && member.hp > 0) {
        member.healHp(std::max(
            0, Clamped(int64_t{PartOf(member.maxHp(), item.hpPercent, item.hpAmount)} - 1)));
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

bool ApplySkillToMember(const TLcfgPlayerItem& user, TLcfgPlayerItem& target,
                        const TLcfSkillItem& skill) {
    const int32_t hpBefore = target.hp;
    const int32_t value = user.skillValue(skill.id, target);
    bool effect = false;
    if (skill.affectsHp) effect |= RaiseHp(target, value);
    if (skill.affectsSp) effect |= RaiseSp(target, value);
    effect |= CureConditions(target, skill.conditions);
    // A cured fallen member stands at 1 HP; the rest of the value follows on. A skill that does
    // not heal gives its value as a percentage of max HP instead.
    if (hpBefore == 0 && target.hp > 0) {
        const int32_t full = skill.affectsHp ? value : PartOf(target.maxHp(), value, 0);
        target.healHp(Clamped(int64_t{full} - 1));
    }
    return effect;
}

TLcfgPlayerItem* SkillItemUser(const TLcfgPartyInfo& party, const TLcfItemItem& item) {
    TLcfgPlayerItem* user = nullptr;
    for (int32_t i = 0; i < party.memberCount(); ++i) {
        TLcfgPlayerItem* member = party.memberAt(i);
        if (!item.ActorAllowed(member->id) || !member->canAct()) continue;
        if (!user || member->level > user->level) user = member;
    }
    return user;
}

const TLcfSound* FirstAnimationSound(const TLcfDataBase& db, int32_t animationId) {
    const TLcfAnimationItem* animation = db.battleAnimations.FindById(animationId);
    if (!animation) return nullptr;
    for (int32_t i = 0; i < animation->timings.Count(); ++i) {
        const TLcfSound& sound = animation->timings.ItemAt(i)->sound;
        if (sound.fileName != "(OFF)") return &sound;
    }
    return nullptr;
}

}  // namespace zan
