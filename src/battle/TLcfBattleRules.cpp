// What one battler's turn does: its conditions wear on or off, then its action runs with every
// roll, change, message, sound and pause it brings. Messages go to the battle's four-line
// window; the running next line of the window says where the following text goes.
#include "battle/TLcfBattleRules.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "battle/BattleFormulas.h"
#include "battle/TLcfBattleMessageWindow.h"
#include "battle/TLcfBattleScene.h"
#include "context/TGameContext.h"
#include "core/TRandom.h"
#include "data/TLcfAttrib.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "data/TLcfSkill.h"
#include "data/TLcfStatus.h"
#include "data/TLcfVocabulary.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgMonsterItem.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "party/TLcfgUnitActItem.h"
#include "party/TLcfgUnitItem.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// "name  \x01amount\x01text": a name, two spaces, the number between narrow gaps, the text.
std::string AmountText(const std::string& name, int32_t amount, const std::string& text) {
    return name + "  \x01" + std::to_string(amount) + "\x01" + text;
}

// "name  word- \x01amount\x01text", for what a stat or points gained or lost.
std::string StatText(const std::string& name, const std::string& word, int32_t amount,
                     const std::string& text) {
    return name + "  " + word + "- \x01" + std::to_string(amount) + "\x01" + text;
}

// "name  word ?\x01amount\x01text", for what a drain took.
std::string DrainText(const std::string& name, const std::string& word, int32_t amount,
                      const std::string& text) {
    return name + "  " + word + " ?\x01" + std::to_string(amount) + "\x01" + text;
}

// Guarding has no flag of its own: it is read off the action, so it holds as long as that action
// stands, before or after the battler's own turn.
bool IsDefending(const TLcfgUnitItem& battler) {
    return battler.action.kind == akBasic && battler.action.basicType == baDefend;
}

// Read afresh for each blow or skill target, so a condition gained or lost earlier in the turn
// already counts.
TEvasion EvasionOf(const TLcfgUnitItem& attacker, const TLcfgUnitItem& target) {
    TEvasion e;
    e.attackerAgility = attacker.agility();
    e.targetAgility = target.agility();
    e.ignoresEvasion = attacker.ignoresEvasion();
    e.raisesEvasion = target.raisesEvasion();
    e.targetCanAct = target.canAct();
    return e;
}

// The ids of a set of flags (one per id from 1), in ascending order.
std::vector<int32_t> IdsOf(const std::vector<uint8_t>& set) {
    std::vector<int32_t> ids;
    for (std::size_t i = 0; i < set.size(); ++i) {
        // Slot 0 stands for id 1: flags 1, 0, 1 give the ids 1 and 3.
        if (set[i]) ids.push_back(static_cast<int32_t>(i + 1));
    }
    return ids;
}

}  // namespace

TLcfBattleMessageWindow& TLcfBattleRules::Messages() {
    return scene_.messages();
}

TLcfgUnitItem* TLcfBattleRules::MemberAt(int32_t index) {
    return game_.state().partyInfo.memberAt(index);
}

TLcfgUnitItem* TLcfBattleRules::MonsterAt(int32_t index) {
    TLcfgMonster& troop = game_.state().troop;
    // Null for an index outside the troop, which Retarget and Targets rely on when an action's
    // target index is stale or unset.
    if (index < 0 || index >= troop.monsterCount()) return nullptr;
    return &troop.monsterAt(index);
}

void TLcfBattleRules::Announce(std::string_view text, int minimum, int maximum) {
    TLcfBattleMessageWindow& window = Messages();
    // Lines above the next line stay, and the next line itself is not moved on, so successive
    // announcements replace each other in the same place. The short pause on the emptied line sets
    // two equal texts apart.
    window.ClearFrom(window.nextLine);
    scene_.wait(4, 4);
    window.ShowLine(window.nextLine, text);
    scene_.wait(minimum, maximum);
}

std::string TLcfBattleRules::StatWord(TBattleStat stat) const {
    const TLcfVocabulary& words = game_.database().vocabulary;
    switch (stat) {
        case bsDefense:
            return words.defenseStat;
        case bsSpirit:
            return words.spiritStat;
        case bsAgility:
            return words.agilityStat;
        case bsAttack:
            // Attack falls through to the last return, which also answers for a value outside the
            // enumeration.
            break;
    }
    return words.attackStat;
}

// --- The turn.

bool TLcfBattleRules::IsSkipped(TLcfgUnitItem& battler) {
    const TLcfgUnitActItem& act = battler.action;
    const TLcfgPartyInfo& party = game_.state().partyInfo;
    // On a first strike the monsters lose their turns for as long as the request carries the flag.
    if (battler.isMonster() && scene_.request().firstStrike) return true;
    // The party may have changed since the action was chosen; an actor no longer in it does
    // nothing.
    if (battler.isActor() && !party.hasMember(battler.id)) return true;
    // Asked again at the moment of acting, since turns that ran before this one may have changed
    // what the battler can do.
    if (act.kind == akSkill && !battler.canUseSkill(act.skillId, upBattle)) return true;
    // An earlier turn may have used up the last one.
    if (act.kind == akItem && !party.isOwned(act.itemId)) return true;
    // Catches a party that has shrunk: with three members left, an index of 3 points past the end.
    // A target that has merely fallen is left to Retarget.
    if (act.targetKind == tgOneMember && act.targetIndex >= party.memberCount()) return true;
    if (battler.isMonster() && act.kind == akSkill && act.targetKind == tgOneMonster) {
        const TLcfgUnitItem* target = MonsterAt(act.targetIndex);
        // A monster does not waste its turn on a skill that would do nothing for the fellow it is
        // aimed at, such as healing where none is needed.
        if (!target || !target->skillWouldAffect(act.skillId)) return true;
    }
    return false;
}

void TLcfBattleRules::RunTurn(TLcfgUnitItem& battler) {
    // Checked before anything else, so a skipped turn neither ages the battler's conditions nor
    // sets its switches. It sees the action as entered, before an automatic choice replaces it.
    if (IsSkipped(battler)) return;
    // A reference, not a copy: the automatic choice and the condition step below may change the
    // action, and the later tests must see the result.
    TLcfgUnitActItem& act = battler.action;
    // A battler driven to attack at random loses the action it was given, whatever that was.
    if (act.kind == akAutomatic || battler.attacksEnemiesRandomly() ||
        battler.attacksAlliesRandomly()) {
        battler.chooseAutomaticAction();
    }
    TLcfgMonsterItem* monster =
        battler.isMonster() ? static_cast<TLcfgMonsterItem*>(&battler) : nullptr;
    // The flash shows which monster is about to act.
    if (monster) monster->flash(31, 31, 31, 10, 10);

    TurnStartConditions(battler);

    // Tested after the conditions have run, so an action that became none during that step ends
    // the turn here.
    if (act.kind == akNone) {
        // Cuts short the flash started above, as no action follows it.
        if (monster) monster->flashStrength = 0;
        return;
    }
    Messages().ClearAll();
    scene_.wait(4, 4);
    switch (act.kind) {
        case akBasic:
            BasicAction(battler);
            break;
        case akSkill:
            UseSkill(battler, game_.database().skills.ById(act.skillId), false);
            break;
        case akTransform:
            Transform(battler);
            break;
        case akItem:
            UseItem(battler);
            break;
        default:
            break;
    }
    TLcfgSystem& system = game_.state().system;
    // Set once the action has run, even if it found no target or failed. On comes before off, so a
    // switch named in both ends up off.
    if (act.switchOn > 0) system.SetSwitch(act.switchOn, 1);
    if (act.switchOff > 0) system.SetSwitch(act.switchOff, 0);
}

void TLcfBattleRules::TurnStartConditions(TLcfgUnitItem& battler) {
    const TLcfStatus& records = game_.database().conditions;
    // Taken before the loop, so the messages keep to the condition that ranked highest when the
    // turn began, even if it wears off on the way.
    const int32_t top = battler.topCondition();
    for (int32_t id = 1; id <= records.Count(); ++id) {
        const int32_t counter = battler.conditionValue(id);
        const TLcfStatusItem* c = records.FindById(id);
        // A counter of 0 means the condition is not held.
        if (counter == 0 || !c) continue;
        // Tested on the counter before it grows: with minTurns 2, counters 1 and 2 only count up,
        // and 3 is the first that may wear off.
        if (ConditionWearsOff(counter, c->minTurns, c->recoveryChance, game_.random())) {
            battler.removeCondition(id, upBattle);
            // The other conditions end without a message.
            if (id == top) {
                Messages().ClearAll();
                scene_.wait(4, 4);
                Messages().ShowLine(0, battler.name() + c->recoveryText);
                scene_.wait(20, 60);
            }
            // A condition that ends now takes no HP or SP this turn.
            continue;
        }
        // The counter stops at the top of its 16 bits rather than wrapping back to "not held".
        battler.setConditionValue(id, std::min(counter + 1, 0xFFFF));
        // Charged separately for each condition held, so their losses add up. With a maximum of
        // 200, 10 percent and 5 points take 25.
        battler.damageHp(PercentPlusAmount(battler.maxHp(), c->hpPercentPerTurn, c->hpPerTurn),
                         false, upBattle);
        battler.loseSp(PercentPlusAmount(battler.maxSp(), c->spPercentPerTurn, c->spPerTurn));
    }
    // The top condition may have ended in the loop, in which case its recovery text was shown and
    // this one must not follow.
    if (top != 0 && battler.hasCondition(top)) {
        const TLcfStatusItem& c = records.ById(top);
        if (!c.stillText.empty()) {
            Messages().ClearAll();
            scene_.wait(4, 4);
            Messages().ShowLine(0, battler.name() + c.stillText);
            scene_.wait(20, 60);
        }
    }
}

bool TLcfBattleRules::Retarget(TLcfgUnitItem& user) {
    TLcfgUnitActItem& act = user.action;
    // A whole side needs no new choice; members of it that cannot be affected are passed over
    // later, by Attack and ApplySkill.
    if (act.targetKind == tgParty || act.targetKind == tgTroop) return true;
    if (act.targetKind != tgOneMember && act.targetKind != tgOneMonster) return false;
    const bool party = act.targetKind == tgOneMember;
    auto at = [&](int32_t i) { return party ? MemberAt(i) : MonsterAt(i); };
    const TLcfgUnitItem* target = at(act.targetIndex);
    // The first standing one in index order takes the place of a lost target. The new index is
    // written into the action, so that AnimationTarget and Targets, which read it afterwards,
    // agree on who is meant.
    if (!target || !target->isAlive()) {
        const int32_t count =
            party ? game_.state().partyInfo.memberCount() : game_.state().troop.monsterCount();
        for (int32_t i = 0; i < count; ++i) {
            if (at(i)->isAlive()) {
                act.targetIndex = i;
                break;
            }
        }
    }
    // Looked up again because the search may have found no one; the index is then unchanged and
    // the answer is false, which makes the callers drop the action.
    target = at(act.targetIndex);
    return target && target->isAlive();
}

// Fallen and absent battlers are not filtered out: a reviving skill or medicine needs the fallen
// ones. Callers that want only standing targets must test for it.
std::vector<TLcfgUnitItem*> TLcfBattleRules::Targets(const TLcfgUnitItem& user) {
    const TLcfgUnitActItem& act = user.action;
    std::vector<TLcfgUnitItem*> out;
    switch (act.targetKind) {
        case tgOneMember:
            // An index that leads to no one gives an empty list, never a null entry.
            if (TLcfgUnitItem* b = MemberAt(act.targetIndex)) out.push_back(b);
            break;
        case tgParty:
            for (int32_t i = 0; i < game_.state().partyInfo.memberCount(); ++i) {
                out.push_back(MemberAt(i));
            }
            break;
        case tgOneMonster:
            if (TLcfgUnitItem* b = MonsterAt(act.targetIndex)) out.push_back(b);
            break;
        case tgTroop:
            for (int32_t i = 0; i < game_.state().troop.monsterCount(); ++i) {
                out.push_back(MonsterAt(i));
            }
            break;
        default:
            break;
    }
    return out;
}

// Only monsters can be singled out for an animation; one on a single member plays on the party as
// a whole.
int32_t TLcfBattleRules::AnimationTarget(const TLcfgUnitItem& user) const {
    switch (user.action.targetKind) {
        case tgOneMonster:
            return user.action.targetIndex;
        case tgTroop:
            return kTargetAllMonsters;
        default:
            return kTargetParty;
    }
}

void TLcfBattleRules::StartAndWaitForAnimation(int32_t animationId, int32_t target) {
    // A record without an animation (id 0) plays none; 0 would be the monsters' own attack.
    if (animationId > 0) game_.state().troop.startAnimation(animationId, target);
    // The pause is kept even when no animation was started, so the text above stays readable.
    scene_.wait(20, 40);
    scene_.WaitForAnimation();
}

// --- Basic actions.

void TLcfBattleRules::BasicAction(TLcfgUnitItem& battler) {
    const TLcfVocabulary& words = game_.database().vocabulary;
    TLcfgMonsterItem* monster =
        battler.isMonster() ? static_cast<TLcfgMonsterItem*>(&battler) : nullptr;
    switch (battler.action.basicType) {
        case baAttack:
        // Attack looks at the basic type again to decide on the second blow.
        case baDoubleAttack:
            Attack(battler);
            break;
        case baDefend:
            // Only the message happens here; the halving comes from ApplyDamage and DrainHp, which
            // find the action through IsDefending.
            Messages().ShowLine(0, battler.name() + words.defends);
            scene_.wait(20, 60);
            break;
        case baObserve:
            Messages().ShowLine(0, battler.name() + words.watches);
            scene_.wait(20, 60);
            break;
        case baCharge:
            Messages().ShowLine(0, battler.name() + words.gathersStrength);
            scene_.wait(20, 60);
            // Stays set beyond this turn, until OneHit spends it on a blow that lands.
            battler.charged = true;
            break;
        case baSelfDestruct:
            // Null for an actor, for whom this action and the escape do nothing.
            if (monster) SelfDestruct(*monster);
            break;
        case baEscape:
            if (monster) Escape(*monster);
            break;
        default:
            break;
    }
}

void TLcfBattleRules::SelfDestruct(TLcfgMonsterItem& monster) {
    Messages().ShowLine(0, monster.name() + game_.database().vocabulary.selfDestructs);
    // The monster leaves the battle by its presence alone; its HP is not touched and no defeat
    // text is shown.
    monster.present = false;
    game_.state().system.PlaySystemSound(skEnemyDefeated);
    monster.startBurst();
    scene_.wait(20, 40);
    TLcfgPartyInfo& party = game_.state().partyInfo;
    for (int32_t i = 0; i < party.memberCount(); ++i) {
        TLcfgUnitItem& member = *MemberAt(i);
        if (!member.isAlive()) continue;
        Messages().nextLine = 1;
        Messages().ClearFrom(1);
        scene_.wait(4, 4);
        // Attack 100 against defence 60 gives 70, which variance spreads from 56 to 84 before a
        // defending member halves it.
        const int32_t d = SelfDestructDamage(monster.attack(), member.defense());
        // A factor of 10 means the blow gives conditions their chance to end whenever the member
        // survives it; a hit chance of 100 cannot miss.
        ApplyDamage(member, WithVariance(d, game_.random()), 10, 100);
    }
}

void TLcfBattleRules::Escape(TLcfgMonsterItem& monster) {
    Messages().ShowLine(0, monster.name() + game_.database().vocabulary.enemyEscapes);
    // As in self-destruction, only the presence is cleared; the HP stays as it was.
    monster.present = false;
    game_.state().system.PlaySystemSound(skEscape);
    monster.startFade();
    scene_.wait(36, 60);
}

void TLcfBattleRules::Attack(TLcfgUnitItem& attacker) {
    // With no one left standing to hit, the attack ends before any text is shown or SP is paid.
    if (!Retarget(attacker)) return;
    Messages().ShowLine(0, attacker.name() + game_.database().vocabulary.attacks);
    // Paid once for the attack, whether or not it hits, and not again for a second blow or further
    // targets.
    attacker.loseSp(HalvedCost(attacker.weaponSpCost(), attacker.halvesSpCost()));

    TLcfgMonster& troop = game_.state().troop;
    if (attacker.isMonster()) {
        // Started directly, since StartAndWaitForAnimation treats 0 as no animation.
        troop.startAnimation(0, kTargetParty);
    } else {
        const auto& actor = static_cast<const TLcfgPlayerItem&>(attacker);
        const int32_t target = AnimationTarget(attacker);
        if (actor.weaponAnimation() > 0) troop.startAnimation(actor.weaponAnimation(), target);
        if (const int32_t second = actor.secondWeaponAnimation(); second > 0) {
            // Lets the first weapon's animation finish, so the two play one after the other.
            scene_.WaitForAnimation();
            troop.startAnimation(second, target);
        }
    }
    scene_.wait(20, 40);
    scene_.WaitForAnimation();

    const bool twice = attacker.attacksTwice() || attacker.action.basicType == baDoubleAttack;
    for (TLcfgUnitItem* target : Targets(attacker)) {
        // Targets lists the fallen too.
        if (!target->isAlive()) continue;
        OneHit(attacker, *target);
        // The second blow is dropped if the first felled the target, or if the attacker's action
        // has become none in the meantime.
        if (twice && target->isAlive() && attacker.action.kind != akNone) {
            OneHit(attacker, *target);
        }
    }
}

void TLcfBattleRules::OneHit(TLcfgUnitItem& attacker, TLcfgUnitItem& target) {
    const TLcfVocabulary& words = game_.database().vocabulary;
    TLcfBattleMessageWindow& window = Messages();
    TRandom& random = game_.random();
    window.nextLine = 1;
    window.ClearFrom(1);
    scene_.wait(4, 4);

    const double miss =
        AttackMissChance(attacker.hitRate(), attacker.hitRateFactor(), EvasionOf(attacker, target));
    // The miss is drawn first; a blow that misses makes no critical or variance draw and leaves a
    // charge unspent.
    if (DrawBelowPercent(random, miss)) {
        window.ClearFrom(window.nextLine);
        scene_.wait(4, 4);
        window.ShowLine(window.nextLine, target.name() + words.evades);
        game_.state().system.PlaySystemSound(skEvasion);
        scene_.wait(20, 60);
        return;
    }

    // A battler made to strike its own side cannot land a critical hit, as the chance is then 0.
    const double criticalChance = CriticalChance(
        attacker.criticalChance(), target.preventsCriticals(), attacker.isSameSide(target));
    const bool critical = DrawBelowPercent(random, criticalChance);
    if (critical) {
        // The vocabulary's chunk 13 is for an actor hit, 12 for a monster.
        window.ShowLine(1, target.isActor() ? words.enemyCritical : words.actorCritical);
        window.nextLine = 2;
        scene_.wait(10, 10);
    }
    // Multiplied before the variance, so the spread grows with it: a physical damage of 40 is 120
    // when critical, with a spread of 48, and comes out from 96 to 144.
    int32_t d = HitDamage(attacker.physicalDamage(target), critical, attacker.charged);
    // Cleared here, so of two blows in one attack only the first to land is doubled.
    attacker.charged = false;
    d = WithVariance(d, random);
    ApplyDamage(target, d, 10, 100);

    // Weapon conditions are tried only on a target that survived the blow.
    if (target.hp <= 0) return;
    const int32_t conditionCount = game_.database().conditions.Count();
    for (int32_t id = 1; id <= conditionCount; ++id) {
        const int32_t chance = attacker.weaponConditionChance(id);
        // The weapon's chance is only the starting point; Inflict scales it by the target's rank
        // and armour. Conditions already held are passed over, so an attack does not show their
        // "already" texts.
        if (chance > 0 && !target.hasCondition(id)) Inflict(target, id, chance);
    }
}

// --- Damage.

bool TLcfBattleRules::ApplyDamage(TLcfgUnitItem& target, int32_t amount, int32_t releaseFactor,
                                  int32_t hitChance) {
    TRandom& random = game_.random();
    // Returns before touching the window or the target, leaving the failure text to the caller.
    // The basic attacks pass 100, having settled their miss beforehand.
    if (random.Next(100) >= hitChance) return false;
    const TLcfVocabulary& words = game_.database().vocabulary;
    TLcfgSystem& system = game_.state().system;
    TLcfBattleMessageWindow& window = Messages();
    window.ClearFrom(window.nextLine);
    // The defence rule caps only the top, so a negative amount is raised to 0 here and cannot
    // heal.
    const int32_t d =
        std::max(0, DefendedDamage(amount, IsDefending(target), target.hasStrongDefense()));
    if (target.isMonster()) {
        // A blow that does 0 still counts as a hit: it has its own text, plays the sound, and lets
        // a skill's further effects follow.
        const std::string text = d < 1 ? target.name() + words.enemyUndamaged
                                       : AmountText(target.name(), d, words.enemyDamaged);
        scene_.wait(4, 4);
        window.ShowLine(window.nextLine, text);
        system.PlaySystemSound(skEnemyDamaged);
        static_cast<TLcfgMonsterItem&>(target).startBlink();
    } else {
        const std::string text = d < 1 ? target.name() + words.actorUndamaged
                                       : AmountText(target.name(), d, words.actorDamaged);
        scene_.wait(4, 4);
        window.ShowLine(window.nextLine, text);
        system.PlaySystemSound(skActorDamaged);
        // The screen shakes only when a party member really loses HP.
        if (d > 0) game_.state().screen.Shake(3, 5, 8);
    }
    scene_.wait(20, 40);
    // The HP falls only after the message and its pause, so the text comes before the loss.
    target.damageHp(d, true, upBattle);
    if (target.hp == 0) {
        ShowDefeat(target, window.nextLine + 1);
    } else if (random.Next(10) < releaseFactor) {
        // The factor is a chance out of ten: 10 passes whenever the target survives, 3 on draws 0
        // to 2, and 0 never. The conditions then make their own draws.
        EndConditionsByDamage(target, window.nextLine + 1);
    }
    scene_.wait(0, 20);
    return true;
}

void TLcfBattleRules::ShowDefeat(TLcfgUnitItem& target, int line) {
    // The defeat texts belong to the death condition's record; without one, only the name is
    // shown.
    const TLcfStatusItem* fallen = game_.database().conditions.FindById(TLcfgUnitItem::kDeath);
    if (target.isMonster()) {
        Messages().ShowLine(line, target.name() + (fallen ? fallen->monsterText : std::string()));
        game_.state().system.PlaySystemSound(skEnemyDefeated);
        // Only the image fades; the presence is left alone, unlike in an escape.
        static_cast<TLcfgMonsterItem&>(target).startFade();
    } else {
        Messages().ShowLine(line, target.name() + (fallen ? fallen->actorText : std::string()));
    }
    scene_.wait(36, 40);
}

void TLcfBattleRules::EndConditionsByDamage(TLcfgUnitItem& target, int line) {
    const TLcfStatus& records = game_.database().conditions;
    for (int32_t id = 1; id <= records.Count(); ++id) {
        const TLcfStatusItem* c = records.FindById(id);
        if (!c || !target.hasCondition(id)) continue;
        // Drawn separately for each condition held, so one blow may end several or none.
        if (game_.random().Next(100) >= c->damageReleaseChance) continue;
        target.removeCondition(id, upBattle);
        // Further recoveries replace the one before on the same line, which keeps the damage text
        // above in view.
        Messages().ClearFrom(line);
        scene_.wait(4, 4);
        Messages().ShowLine(line, target.name() + c->recoveryText);
        scene_.wait(20, 40);
    }
}

// --- Skills.

void TLcfBattleRules::UseSkill(TLcfgUnitItem& user, const TLcfSkillItem& skill, bool fromItem) {
    TLcfBattleMessageWindow& window = Messages();
    window.ShowLine(0, user.name() + skill.useText1);
    // The effects' messages go below the use text; a second use text pushes them down one line
    // more.
    window.nextLine = 1;
    if (!skill.useText2.empty()) {
        scene_.wait(20, 40);
        window.ShowLine(1, skill.useText2);
        window.nextLine = 2;
    }
    // Paid before a target is sought, so the SP is gone even if no one is left to receive the
    // skill. An item that works through a skill costs no SP.
    if (!fromItem) user.loseSp(user.skillCost(skill.id));
    SkillEffect(user, skill);
}

void TLcfBattleRules::SkillEffect(TLcfgUnitItem& user, const TLcfSkillItem& skill) {
    // A switch skill has neither target nor animation: its sound and the switch are the whole
    // effect.
    if (skill.skillType == stSwitch) {
        game_.state().system.PlaySound(skill.sound);
        game_.state().system.SetSwitch(skill.switchId, 1);
        scene_.wait(20, 60);
        return;
    }
    if (skill.skillType != stNormal) return;
    // For a friendly skill, the death condition in its set means revival. Retarget must be left
    // out then, as it would move the aim from the fallen member to the first one standing.
    const bool revives = !skill.TargetsEnemies() && skill.HasCondition(TLcfgUnitItem::kDeath);
    if (!revives && !Retarget(user)) return;
    StartAndWaitForAnimation(skill.animationId, AnimationTarget(user));
    for (TLcfgUnitItem* target : Targets(user)) ApplySkill(user, skill, *target);
}

void TLcfBattleRules::ApplySkill(TLcfgUnitItem& user, const TLcfSkillItem& skill,
                                 TLcfgUnitItem& target) {
    // Passes over a monster that has escaped or blown itself up.
    if (!target.present) return;
    // Reckoned once for the target, so the skill's HP, SP and stat effects on it work from the
    // same number.
    const int32_t value = user.skillValue(skill.id, target);
    int32_t hitChance = skill.hitRate;
    // Failure message 3 is the evasion text, and such a skill is dodged like an attack. A hit rate
    // of 90 with a factor of 100, against twice the agility, has its miss of 10 raised to 15,
    // leaving 85.
    if (skill.failureMessage == 3 && skill.TargetsEnemies()) {
        hitChance =
            EvadedSkillHitChance(skill.hitRate, user.hitRateFactor(), EvasionOf(user, target));
    }
    bool affected = false;
    if (skill.TargetsEnemies()) {
        if (!target.isAlive()) return;
        affected = SkillOnEnemy(user, skill, target, value, hitChance);
        // A target that fell has had its defeat shown and gets no failure text.
        if (!target.isAlive()) return;
    } else {
        // A fallen ally is reached only by a skill that lifts death.
        if (!target.isAlive() && !skill.HasCondition(TLcfgUnitItem::kDeath)) return;
        affected = SkillOnAlly(user, skill, target, value, hitChance);
    }
    if (affected) return;

    const TLcfVocabulary& words = game_.database().vocabulary;
    // In the order of the failure message numbers 0 to 3; a number outside them leaves the name
    // alone.
    const std::string* failures[] = {&words.skillFailureA, &words.skillFailureB,
                                     &words.skillFailureC, &words.evades};
    const int32_t kind = skill.failureMessage;
    const std::string failure = kind >= 0 && kind < 4 ? *failures[kind] : std::string();
    TLcfBattleMessageWindow& window = Messages();
    window.ClearFrom(window.nextLine);
    scene_.wait(4, 4);
    window.ShowLine(window.nextLine, target.name() + failure);
    if (kind == 3) game_.state().system.PlaySystemSound(skEvasion);
    scene_.wait(20, 60);
}

bool TLcfBattleRules::SkillOnAlly(TLcfgUnitItem&, const TLcfSkillItem& skill, TLcfgUnitItem& target,
                                  int32_t value, int32_t hitChance) {
    Messages().ClearFrom(Messages().nextLine);
    // Noted before the cures below, which may bring the target back up.
    const bool wasDown = target.hp == 0;
    bool affected = false;
    // These steps draw their own hits, so part of a skill may work while another part fails. One
    // success is enough to suppress the failure text, and the |= still runs the later steps.
    if (skill.affectsHp) affected |= RecoverHp(target, value, hitChance);
    if (skill.affectsSp) affected |= GainSp(target, value, hitChance);
    if (skill.affectsAttack) affected |= RaiseStat(target, bsAttack, value, hitChance);
    if (skill.affectsDefense) affected |= RaiseStat(target, bsDefense, value, hitChance);
    if (skill.affectsSpirit) affected |= RaiseStat(target, bsSpirit, value, hitChance);
    if (skill.affectsAgility) affected |= RaiseStat(target, bsAgility, value, hitChance);
    // Comes after the HP step, in which RecoverHp turns a fallen target away; the HP of someone
    // revived is added below instead.
    for (int32_t id : IdsOf(skill.conditions)) affected |= Cure(target, id, hitChance);
    if (skill.shiftsResistance) {
        for (int32_t id : IdsOf(skill.attributes)) {
            affected |= ShiftResistance(target, id, true, hitChance);
        }
    }
    if (wasDown && target.hp > 0) {
        // On top of the one HP of the revival: a value of 50 adds 49 for a skill that changes HP,
        // else 99 for a maximum of 200.
        target.healHp(SkillRevivalHp(skill.affectsHp != 0, value, target.maxHp()));
    }
    return affected;
}

bool TLcfBattleRules::SkillOnEnemy(TLcfgUnitItem& user, const TLcfSkillItem& skill,
                                   TLcfgUnitItem& target, int32_t value, int32_t hitChance) {
    Messages().ClearFrom(Messages().nextLine);
    bool affected = false;
    // Absorbing chooses between the drains and the plain losses; a skill does not do both. The
    // target is tested after each step, so nothing more is done to one that fell.
    if (skill.affectsHp && skill.absorbs) affected |= DrainHp(user, target, value, hitChance);
    if (!target.isAlive()) return affected;
    if (skill.affectsSp && skill.absorbs) affected |= DrainSp(user, target, value, hitChance);
    if (!target.isAlive()) return affected;
    if (skill.affectsHp && !skill.absorbs) {
        // The physical rate serves as the chance out of ten that the damage may end conditions.
        affected |= ApplyDamage(target, value, skill.physicalRate, hitChance);
    }
    if (!target.isAlive()) return affected;
    if (skill.affectsSp && !skill.absorbs) affected |= LoseSp(target, value, hitChance);
    if (!target.isAlive()) return affected;

    // A skill that hurts brings its other effects only when the hurt came through.
    if (!affected && (skill.affectsHp || skill.affectsSp)) return false;
    if (skill.affectsAttack) affected |= LowerStat(target, bsAttack, value, hitChance);
    if (skill.affectsDefense) affected |= LowerStat(target, bsDefense, value, hitChance);
    if (skill.affectsSpirit) affected |= LowerStat(target, bsSpirit, value, hitChance);
    if (skill.affectsAgility) affected |= LowerStat(target, bsAgility, value, hitChance);
    for (int32_t id : IdsOf(skill.conditions)) affected |= Inflict(target, id, hitChance);
    // Tested again because one of the conditions just inflicted may have felled the target.
    if (skill.shiftsResistance && target.isAlive()) {
        for (int32_t id : IdsOf(skill.attributes)) {
            affected |= ShiftResistance(target, id, false, hitChance);
        }
    }
    return affected;
}

// --- Effect steps.

bool TLcfBattleRules::Hits(int32_t hitChance) {
    // Draws run from 0 to 99, so 100 always hits and 0 never does.
    return game_.random().Next(100) < hitChance;
}

bool TLcfBattleRules::RecoverHp(TLcfgUnitItem& target, int32_t amount, int32_t hitChance) {
    if (!Hits(hitChance)) return false;
    Messages().ClearFrom(Messages().nextLine);
    const int32_t n = CappedAmount(amount);
    // HP alone does not raise the fallen; that takes the lifting of death. The hit draw has been
    // made by then all the same.
    if (target.hp == 0 || n == 0) return false;
    // The message gives what healHp reports rather than the amount offered. Any result counts as
    // an effect, where RaiseStat treats a change of 0 as a failure.
    const int32_t gained = target.healHp(n);
    const TLcfVocabulary& words = game_.database().vocabulary;
    Announce(StatText(target.name(), words.hitPoints, gained, words.hpRecovered), 20, 60);
    return true;
}

bool TLcfBattleRules::GainSp(TLcfgUnitItem& target, int32_t amount, int32_t hitChance) {
    if (!Hits(hitChance)) return false;
    // Unlike RecoverHp, this turns away neither a fallen target nor an amount of 0. The message
    // shares the HP recovery text.
    const int32_t gained = target.gainSp(CappedAmount(amount));
    const TLcfVocabulary& words = game_.database().vocabulary;
    Announce(StatText(target.name(), words.skillPoints, gained, words.hpRecovered), 20, 60);
    return true;
}

bool TLcfBattleRules::RaiseStat(TLcfgUnitItem& target, TBattleStat stat, int32_t amount,
                                int32_t hitChance) {
    if (!Hits(hitChance)) return false;
    const int32_t change = target.changeBonus(stat, CappedAmount(amount));
    // A stat that did not move counts as a failure, so ApplySkill can say so if nothing else
    // worked.
    if (change == 0) return false;
    const TLcfVocabulary& words = game_.database().vocabulary;
    Announce(StatText(target.name(), StatWord(stat), change, words.parameterRises), 20, 60);
    return true;
}

bool TLcfBattleRules::LowerStat(TLcfgUnitItem& target, TBattleStat stat, int32_t amount,
                                int32_t hitChance) {
    if (!Hits(hitChance)) return false;
    // Capped before the sign is turned, since the cap limits only the upper end. The bonus change
    // comes back negative, and the outer minus makes it a positive number for the message.
    const int32_t change = -target.changeBonus(stat, -CappedAmount(amount));
    if (change == 0) return false;
    const TLcfVocabulary& words = game_.database().vocabulary;
    Announce(StatText(target.name(), StatWord(stat), change, words.parameterFalls), 20, 60);
    return true;
}

bool TLcfBattleRules::LoseSp(TLcfgUnitItem& target, int32_t amount, int32_t hitChance) {
    if (!Hits(hitChance)) return false;
    const int32_t lost = target.loseSp(CappedAmount(amount));
    // A target with no SP to lose counts as unaffected.
    if (lost == 0) return false;
    const TLcfVocabulary& words = game_.database().vocabulary;
    Announce(StatText(target.name(), words.skillPoints, lost, words.parameterFalls), 20, 60);
    return true;
}

bool TLcfBattleRules::DrainHp(TLcfgUnitItem& user, TLcfgUnitItem& target, int32_t amount,
                              int32_t hitChance) {
    if (!Hits(hitChance)) return false;
    // Limited to what the target has: a drain of 80 from a target with 30 HP takes 30 and heals
    // the user by no more than that.
    const int32_t d =
        DrainAmount(amount, target.hp, IsDefending(target), target.hasStrongDefense());
    if (d <= 0) return false;
    const TLcfVocabulary& words = game_.database().vocabulary;
    const std::string& text = target.isMonster() ? words.enemyHpAbsorbed : words.actorHpAbsorbed;
    // Shown before the HP moves, so the defeat text, if there is one, follows it on the line
    // below.
    Announce(DrainText(target.name(), words.hitPoints, d, text), 20, 40);
    target.damageHp(d, true, upBattle);
    user.healHp(d);
    if (target.hp == 0) ShowDefeat(target, Messages().nextLine + 1);
    scene_.wait(0, 20);
    return true;
}

bool TLcfBattleRules::DrainSp(TLcfgUnitItem& user, TLcfgUnitItem& target, int32_t amount,
                              int32_t hitChance) {
    if (!Hits(hitChance)) return false;
    // Defending does not protect SP, hence the two false arguments; the cap and the target's own
    // SP still limit the amount.
    const int32_t d = DrainAmount(amount, target.sp, false, false);
    if (d <= 0) return false;
    target.loseSp(d);
    user.gainSp(d);
    const TLcfVocabulary& words = game_.database().vocabulary;
    // The SP drain borrows the HP drain's texts; only the word for the points differs.
    const std::string& text = target.isMonster() ? words.enemyHpAbsorbed : words.actorHpAbsorbed;
    Announce(DrainText(target.name(), words.skillPoints, d, text), 20, 60);
    return true;
}

bool TLcfBattleRules::Inflict(TLcfgUnitItem& target, int32_t conditionId, int32_t chance) {
    const TLcfStatusItem* c = game_.database().conditions.FindById(conditionId);
    if (!c) return false;
    if (target.hasCondition(conditionId)) {
        if (!c->alreadyText.empty()) Announce(target.name() + c->alreadyText, 20, 60);
        // Counts as an effect even without a text, so the skill does not report a failure on a
        // target that already has the condition.
        return true;
    }
    const int32_t rate = c->Chance(target.conditionRank(conditionId));
    const int32_t resist = target.armorConditionResist(conditionId);
    // The skill's or weapon's chance is scaled by the target's rank and armour in one draw; there
    // is no separate hit draw as in the other steps.
    if (game_.random().Next(100) >= InflictionChance(chance, rate, resist)) return false;
    target.addCondition(conditionId, upBattle);
    // Asked again because adding may leave the condition not held; that counts as a failure and
    // shows no infliction text.
    if (!target.hasCondition(conditionId)) return false;

    TLcfBattleMessageWindow& window = Messages();
    window.ClearFrom(window.nextLine);
    // When the condition brings the HP to 0, the defeat text takes the place of the infliction
    // text.
    if (target.hp == 0) ShowDefeat(target, window.nextLine);
    scene_.wait(4, 4);
    if (target.hp > 0) {
        window.ShowLine(window.nextLine,
                        target.name() + (target.isActor() ? c->actorText : c->monsterText));
    }
    scene_.wait(20, 60);
    return true;
}

bool TLcfBattleRules::Cure(TLcfgUnitItem& target, int32_t conditionId, int32_t hitChance) {
    if (!Hits(hitChance)) return false;
    // A condition that was not held cannot be cured, so a cure with nothing to do counts as having
    // no effect.
    if (!target.hasCondition(conditionId)) return false;
    target.removeCondition(conditionId, upBattle);
    const TLcfStatusItem* c = game_.database().conditions.FindById(conditionId);
    Announce(target.name() + (c ? c->recoveryText : std::string()), 20, 60);
    return true;
}

bool TLcfBattleRules::ShiftResistance(TLcfgUnitItem& target, int32_t attributeId, bool raise,
                                      int32_t hitChance) {
    if (!Hits(hitChance)) return false;
    const bool changed =
        raise ? target.raiseResistance(attributeId) : target.lowerResistance(attributeId);
    // A resistance that did not move counts as a failure and is not announced.
    if (!changed) return false;
    const TLcfVocabulary& words = game_.database().vocabulary;
    const TLcfAttribItem* a = game_.database().attributes.FindById(attributeId);
    Announce(target.name() + "--" + (a ? a->name : std::string()) +
                 (raise ? words.resistanceRises : words.resistanceFalls),
             20, 60);
    return true;
}

// --- Transform and items.

void TLcfBattleRules::Transform(TLcfgUnitItem& battler) {
    // The cast below depends on this test.
    if (!battler.isMonster()) return;
    TLcfBattleMessageWindow& window = Messages();
    window.ClearFrom(window.nextLine);
    scene_.wait(4, 4);
    // The name is read before the change, so the message names the monster as it was.
    window.ShowLine(0, battler.name() + game_.database().vocabulary.enemyTransforms);
    static_cast<TLcfgMonsterItem&>(battler).transform(battler.action.transformInto);
    scene_.wait(20, 60);
}

void TLcfBattleRules::UseItem(TLcfgUnitItem& user) {
    TLcfgUnitActItem& act = user.action;
    const TLcfItemItem& item = game_.database().items.ById(act.itemId);
    // Reported as used before its effect runs, so an item that turns out to do nothing is used all
    // the same.
    game_.state().partyInfo.useItem(item.id);
    const bool skillTexts = item.itemType == ikSkill && item.showSkillTexts;
    TLcfBattleMessageWindow& window = Messages();
    if (!skillTexts) {
        window.ShowLine(0, user.name() + "  " + item.name + game_.database().vocabulary.usesItem);
        window.nextLine = 1;
    }
    TLcfgSystem& system = game_.state().system;
    switch (item.itemType) {
        case ikSkill: {
            act.skillId = item.skillId;
            const TLcfSkillItem& skill = game_.database().skills.ById(item.skillId);
            if (skillTexts) {
                // True marks the skill as coming from an item, so no SP is paid.
                UseSkill(user, skill, true);
            } else {
                SkillEffect(user, skill);
            }
            break;
        }
        case ikMedicine:
            system.PlaySystemSound(skItemUse);
            scene_.wait(20, 60);
            for (TLcfgUnitItem* member : Targets(user)) {
                // Medicine works on actors only, and the cast relies on this test.
                if (member->isActor()) Medicine(item, static_cast<TLcfgPlayerItem&>(*member));
            }
            break;
        case ikSwitch:
            system.PlaySystemSound(skItemUse);
            system.SetSwitch(item.switchId, 1);
            scene_.wait(20, 60);
            break;
        default:
            break;
    }
}

void TLcfBattleRules::Medicine(const TLcfItemItem& item, TLcfgPlayerItem& member) {
    if (!item.ActorAllowed(member.id)) return;
    // A medicine for the fallen does nothing for a member still standing, not even its cures.
    if (item.fallenOnly && member.hp > 0) return;
    // Noted before the cures, as in SkillOnAlly.
    const bool wasDown = member.hp == 0;
    if (item.hpPercent > 0 || item.hpAmount > 0) {
        // A hit chance of 100 makes the step certain, but RecoverHp still turns a fallen member
        // away, so the share is not given twice.
        RecoverHp(member, PercentPlusAmount(member.maxHp(), item.hpPercent, item.hpAmount), 100);
    }
    if (item.spPercent > 0 || item.spAmount > 0) {
        GainSp(member, PercentPlusAmount(member.maxSp(), item.spPercent, item.spAmount), 100);
    }
    for (int32_t id : IdsOf(item.conditions)) Cure(member, id, 100);
    if (wasDown && member.hp > 0) {
        // Completes a revival: with a maximum of 200, 50 percent and 10 points come to 110, of
        // which 109 are added to the one HP already given.
        member.healHp(MedicineRevivalHp(member.maxHp(), item.hpPercent, item.hpAmount));
    }
}

}  // namespace zan
