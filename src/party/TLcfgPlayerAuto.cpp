// The automatic battle choice of an actor: random attacks under a condition, else the best
// rated skill or attack.
#include <algorithm>

#include "context/TGameContext.h"
#include "core/TRandom.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfSkill.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"

namespace zan {

namespace {

// Rates what an actor could do this turn and turns the winner into its battle action.
// chooseAutomaticAction fills the rater with troop and party in their own order, so a position in
// either list serves as the target index. Conditions that force a random attack are settled first;
// then the best skill is compared with the best plain attack. Ratings start from the share of HP a
// move would take or restore and are adjusted for kills, SP cost, the first living monster and
// chance. The winner's single target is found by rating the candidates again.
struct TRater {
    const TLcfgPlayerItem& self;
    TGameContext& game;
    std::vector<TLcfgUnitItem*> troop;
    std::vector<TLcfgUnitItem*> party;

    double Random100() const { return game.random().Next(100) / 100.0; }

    const TLcfgUnitItem* FirstLivingMonster() const {
        for (const TLcfgUnitItem* m : troop) {
            if (m->isAlive()) return m;
        }
        return nullptr;
    }

    // The part of maximum SP the skill costs, divided by the divisor: 20 of 100 SP costs 0.05 on
    // an attack (divisor 4) and 0.025 on healing (divisor 8).
    double SpPenalty(const TLcfSkillItem& skill, double divisor) const {
        const int32_t most = self.maxSp();
        return most > 0 ? static_cast<double>(skill.spCost) / most / divisor : 0;
    }

    // Holds no chance, so rating the same target again gives the same number. Best can therefore
    // repeat it to find the target behind a skill's rating.
    double SkillOn(const TLcfSkillItem& skill, const TLcfgUnitItem& t) const {
        if (!skill.TargetsEnemies()) {
            if (t.hp > 0) {
                if (!skill.affectsHp) return 0;
                // Healing counts only up to the HP missing, so a member at full HP rates 0.
                const int32_t missing = t.maxHp() - t.hp;
                double v = static_cast<double>(std::min(self.skillValue(skill.id, t), missing)) /
                           t.maxHp();
                if (self.maxSp() > 0) v = std::max(v - SpPenalty(skill, 8), 0.0);
                return v;
            }
            // For a fallen ally only a skill that deals with the death condition counts: base
            // value 50 gives 1.05. SP cost is not deducted here.
            return skill.HasCondition(TLcfgUnitItem::kDeath) ? 1 + skill.baseValue / 1000.0 : 0;
        }
        if (!t.isAlive() || !skill.affectsHp) return 0;
        double v = static_cast<double>(std::min(self.skillValue(skill.id, t), t.hp)) / t.hp;
        // The share is capped at 1 by the target's HP, so exactly 1 means the hit would kill, and
        // that is raised to 1.5.
        if (v == 1) v = 1.5;
        if (self.maxSp() > 0) v = std::max(v - SpPenalty(skill, 4), 0.0);
        // Favours the foremost living monster: a share of 0.4 becomes 1.1 there. The 0.5 is added
        // even when the cost has brought the rating down to 0.
        if (&t == FirstLivingMonster()) v = v * 1.5 + 0.5;
        return v;
    }

    double AttackOn(const TLcfgUnitItem& t) const {
        if (!t.isAlive()) return 0;
        double v = static_cast<double>(std::min(self.physicalDamage(t), t.hp)) / t.hp;
        if (v == 1) v = 1.5;
        if (&t == FirstLivingMonster()) v = v * 1.5 + 0.5;
        // The chance part is drawn anew on every call, so two ratings of the same monster can
        // differ.
        if (v > 0) v = Random100() + v * 1.5;
        return v;
    }

    // The best rating over the candidates, or their sum.
    template <class Rate>
    double Over(const std::vector<TLcfgUnitItem*>& list, bool sum, Rate rate) const {
        // Starting from 0 also makes an empty list rate 0. Summing lets skills on a whole side
        // gain with each target: shares of 0.5 on two monsters, before cost, give 1.25 + 0.5 =
        // 1.75, against 1.25 for the better one alone.
        double total = 0;
        for (const TLcfgUnitItem* t : list) {
            const double r = rate(*t);
            total = sum ? total + r : std::max(total, r);
        }
        return total;
    }

    // The position of the first highest rating; 0 when every rating is 0.
    template <class Rate>
    int32_t Best(const std::vector<TLcfgUnitItem*>& list, Rate rate) const {
        int32_t best = 0;
        double top = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const double r = rate(*list[i]);
            // Strictly greater, so the earlier candidate wins a tie.
            if (r > top) {
                top = r;
                best = static_cast<int32_t>(i);
            }
        }
        return best;
    }

    double Skill(const TLcfSkillItem& skill) const {
        // Skills the actor cannot use now, and kinds other than normal ones, rate 0 and so cannot
        // win.
        if (!self.canUseSkill(skill.id, upBattle) || skill.skillType != stNormal) return 0;
        auto on = [&](const TLcfgUnitItem& t) { return SkillOn(skill, t); };
        double v = 0;
        switch (skill.scope) {
            case ssOneEnemy:
                v = Over(troop, false, on);
                break;
            case ssAllEnemies:
                v = Over(troop, true, on);
                break;
            case ssUser:
                v = SkillOn(skill, self);
                break;
            case ssOneAlly:
                v = Over(party, false, on);
                break;
            case ssAllAllies:
                v = Over(party, true, on);
                break;
        }
        // Chance is added once per skill, not per target, and only to a skill with some effect, so
        // that a useless one stays at 0.
        return v > 0 ? v + Random100() : v;
    }
};

}  // namespace

void TLcfgPlayerItem::chooseAutomaticAction() {
    // Cleared first, since the branches below set only the fields their kind of action needs.
    action.Reset();
    if (!canAct()) {
        action.kind = akNone;
        return;
    }
    TLcfgSaveData& state = game().state();
    TRater rater{*this, game(), {}, {}};
    for (int32_t i = 0; i < state.troop.monsterCount(); ++i) {
        rater.troop.push_back(&state.troop.monsterAt(i));
    }
    for (int32_t i = 0; i < state.partyInfo.memberCount(); ++i) {
        rater.party.push_back(state.partyInfo.memberAt(i));
    }
    auto plainAttack = [&](uint8_t targetKind, int32_t index) {
        action.kind = akBasic;
        action.basicType = baAttack;
        action.targetKind = targetKind;
        action.targetIndex = index;
    };
    // Tested before any rating, so skills and attacksAll play no part under such a condition. If
    // both conditions hold, attacking enemies wins.
    if (attacksEnemiesRandomly()) {
        plainAttack(tgOneMonster, game().random().Next(static_cast<int>(rater.troop.size())));
        return;
    }
    if (attacksAlliesRandomly()) {
        plainAttack(tgOneMember, game().random().Next(static_cast<int>(rater.party.size())));
        return;
    }

    const TLcfSkill& skillTable = game().database().skills;
    const TLcfSkillItem* bestSkill = nullptr;
    double bestRating = 0;
    for (uint16_t skillId : skills) {
        const TLcfSkillItem& skill = skillTable.ById(skillId);
        const double r = rater.Skill(skill);
        // The first skill is taken even at rating 0; the comparison with the attack below keeps it
        // from being used.
        if (!bestSkill || r > bestRating) {
            bestSkill = &skill;
            bestRating = r;
        }
    }
    double attackRating = 0;
    for (const TLcfgUnitItem* m : rater.troop)
        attackRating = std::max(attackRating, rater.AttackOn(*m));

    // A tie goes to the plain attack. As attackRating is at least 0, a skill rated 0 is never
    // chosen.
    if (bestSkill && bestRating > attackRating) {
        const TLcfSkillItem& skill = *bestSkill;
        action.kind = akSkill;
        action.skillId = skill.id;
        auto on = [&](const TLcfgUnitItem& t) { return rater.SkillOn(skill, t); };
        switch (skill.scope) {
            case ssOneEnemy:
                action.targetKind = tgOneMonster;
                action.targetIndex = rater.Best(rater.troop, on);
                break;
            case ssAllEnemies:
                action.targetKind = tgTroop;
                break;
            case ssUser: {
                action.targetKind = tgOneMember;
                const auto& members = state.partyInfo.members;
                // The target is a position in the party, not an actor id, so the actor looks up
                // its own place.
                const auto it = std::find(members.begin(), members.end(), id);
                action.targetIndex =
                    it == members.end() ? 0 : static_cast<int32_t>(it - members.begin());
                break;
            }
            case ssOneAlly:
                action.targetKind = tgOneMember;
                action.targetIndex = rater.Best(rater.party, on);
                break;
            // Only skills for all allies arrive here, because Skill rates an unlisted scope 0.
            default:
                action.targetKind = tgParty;
                break;
        }
        return;
    }
    // The rating compared above was that of the best single monster, even for an actor whose
    // attack hits the whole troop.
    if (attacksAll()) {
        plainAttack(tgTroop, 0);
    } else {
        // Rolls chance again for each monster, so the target follows these ratings and not the
        // ones behind attackRating.
        plainAttack(tgOneMonster, rater.Best(rater.troop, [&](const TLcfgUnitItem& t) {
            return rater.AttackOn(t);
        }));
    }
}

}  // namespace zan
