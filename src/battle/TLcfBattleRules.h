// The rule book of a battle: what happens when one battler acts, from the effects of its
// conditions at the start of its turn through the action to every number and message it brings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zan {

class TGameContext;
class TLcfBattleMessageWindow;
class TLcfBattleScene;
class TLcfItemItem;
class TLcfSkillItem;
class TLcfgMonsterItem;
class TLcfgPlayerItem;
class TLcfgUnitItem;
enum TBattleStat : std::uint8_t;

class TLcfBattleRules {
public:
    TLcfBattleRules(TGameContext& game, TLcfBattleScene& scene) : game_(game), scene_(scene) {}

    // The turn of one battler, the first of the turn list.
    void RunTurn(TLcfgUnitItem& battler);

    // Damage to `target` with its messages, shakes and sounds; whether it took effect.
    bool ApplyDamage(TLcfgUnitItem& target, int32_t amount, int32_t releaseFactor,
                     int32_t hitChance);
    // The fallen text of `target` on a line, with its sound and fade.
    void ShowDefeat(TLcfgUnitItem& target, int line);

private:
    // --- The steps of a turn.
    bool IsSkipped(TLcfgUnitItem& battler);
    void TurnStartConditions(TLcfgUnitItem& battler);
    // A dead target of one battler gives way to the first living one of its side; whether the
    // action has a living target (always for a whole side).
    bool Retarget(TLcfgUnitItem& user);
    std::vector<TLcfgUnitItem*> Targets(const TLcfgUnitItem& user);
    int32_t AnimationTarget(const TLcfgUnitItem& user) const;
    void StartAndWaitForAnimation(int32_t animationId, int32_t target);

    // --- The actions by kind.
    void BasicAction(TLcfgUnitItem& battler);
    void Attack(TLcfgUnitItem& attacker);
    void OneHit(TLcfgUnitItem& attacker, TLcfgUnitItem& target);
    void SelfDestruct(TLcfgMonsterItem& monster);
    void Escape(TLcfgMonsterItem& monster);
    // The texts and cost of a skill, then its effect; from an item it costs nothing.
    void UseSkill(TLcfgUnitItem& user, const TLcfSkillItem& skill, bool fromItem);
    void SkillEffect(TLcfgUnitItem& user, const TLcfSkillItem& skill);
    void ApplySkill(TLcfgUnitItem& user, const TLcfSkillItem& skill, TLcfgUnitItem& target);
    bool SkillOnAlly(TLcfgUnitItem& user, const TLcfSkillItem& skill, TLcfgUnitItem& target,
                     int32_t value, int32_t hitChance);
    bool SkillOnEnemy(TLcfgUnitItem& user, const TLcfSkillItem& skill, TLcfgUnitItem& target,
                      int32_t value, int32_t hitChance);
    void Transform(TLcfgUnitItem& battler);
    void UseItem(TLcfgUnitItem& user);
    void Medicine(const TLcfItemItem& item, TLcfgPlayerItem& member);

    // --- The effect steps; each says whether it took effect.
    bool Hits(int32_t hitChance);
    bool RecoverHp(TLcfgUnitItem& target, int32_t amount, int32_t hitChance);
    bool GainSp(TLcfgUnitItem& target, int32_t amount, int32_t hitChance);
    bool RaiseStat(TLcfgUnitItem& target, TBattleStat stat, int32_t amount, int32_t hitChance);
    bool LowerStat(TLcfgUnitItem& target, TBattleStat stat, int32_t amount, int32_t hitChance);
    bool LoseSp(TLcfgUnitItem& target, int32_t amount, int32_t hitChance);
    bool DrainHp(TLcfgUnitItem& user, TLcfgUnitItem& target, int32_t amount, int32_t hitChance);
    bool DrainSp(TLcfgUnitItem& user, TLcfgUnitItem& target, int32_t amount, int32_t hitChance);
    bool Inflict(TLcfgUnitItem& target, int32_t conditionId, int32_t chance);
    bool Cure(TLcfgUnitItem& target, int32_t conditionId, int32_t hitChance);
    bool ShiftResistance(TLcfgUnitItem& target, int32_t attributeId, bool raise, int32_t hitChance);
    void EndConditionsByDamage(TLcfgUnitItem& target, int line);

    // --- The message window.
    TLcfBattleMessageWindow& Messages();
    // Clears from the next line, waits 4 frames, shows a text on the next line and waits.
    void Announce(std::string_view text, int minimum, int maximum);
    std::string StatWord(TBattleStat stat) const;
    TLcfgUnitItem* MemberAt(int32_t index);
    TLcfgUnitItem* MonsterAt(int32_t index);

    TGameContext& game_;
    TLcfBattleScene& scene_;
};

}  // namespace zan
