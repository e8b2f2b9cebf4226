// A monster of the running battle: its answers from the database record, its picture and effects,
// and how it chooses its action from its patterns.
#include "party/TLcfgMonsterItem.h"

#include <algorithm>
#include <vector>

#include "context/TGameContext.h"
#include "core/TRandom.h"
#include "core/TResourceLookup.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfSkill.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/VeloraBlit.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// The tone level that leaves a channel as it is. It also fills the flash colours at reset, where
// they have no effect while the strength is 0.
constexpr int32_t kNeutral = 100;
// A monster that attacks a random party member draws again until one lives; the party is known
// to hold a living member, so this many draws practically never run out.
constexpr int kMemberDraws = 1000;
// The troop positions a skill on one ally tries before it gives up on finding a use.
constexpr int kAllyDraws = 100;
// Only patterns rated within this much of the best stay in the draw; the best weighs this.
constexpr int32_t kRatingWindow = 10;

enum TPatternKind : uint8_t { pkBasic = 0, pkSkill = 1, pkTransform = 2 };

// pcAlways has no case of its own in the choice below; it and unlisted values qualify through the
// default branch.
enum TPatternCondition : uint8_t {
    pcAlways = 0,
    pcSwitch = 1,
    pcTurn = 2,
    pcLivingMonsters = 3,
    pcOwnHp = 4,
    pcOwnSp = 5,
    pcPartyLevel = 6,
    pcPartyFatigue = 7,
};

// Both ends count, and a range with low above high holds nothing.
bool Within(int64_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

}  // namespace

void TLcfgMonsterItem::Reset() {
    TLcfgUnitItem::Reset();
    monsterId = 0;
    x = y = 0;
    picture = TVeloraSheet();
    flashRed = flashGreen = flashBlue = kNeutral;
    flashStrength = 0;
    flashFrames = blinkFrames = fadeFrames = burstFrames = 0;
}

// Looked up on each call and never kept, so changing monsterId is enough to change all the answers
// below.
const TLcfMonsterItem& TLcfgMonsterItem::record() const {
    return game().database().monsters.ById(monsterId);
}

std::string TLcfgMonsterItem::name() const {
    return record().name;
}
int32_t TLcfgMonsterItem::maxHp() const {
    return record().maxHp;
}
int32_t TLcfgMonsterItem::maxSp() const {
    return record().maxSp;
}
int32_t TLcfgMonsterItem::baseAttack() const {
    return record().attack;
}
int32_t TLcfgMonsterItem::baseDefense() const {
    return record().defense;
}
int32_t TLcfgMonsterItem::baseSpirit() const {
    return record().spirit;
}
int32_t TLcfgMonsterItem::baseAgility() const {
    return record().agility;
}
int32_t TLcfgMonsterItem::attributeRank(int32_t attributeId) const {
    return record().AttributeRank(attributeId);
}
int32_t TLcfgMonsterItem::conditionRank(int32_t conditionId) const {
    return record().ConditionRank(conditionId);
}

// In percent: a figure of 25 gives 4.
double TLcfgMonsterItem::criticalChance() const {
    const TLcfMonsterItem& r = record();
    // A figure of 0 would divide by zero; such a monster gets no chance.
    return r.criticalAllowed && r.criticalFigure != 0 ? 100.0 / r.criticalFigure : 0;
}

int32_t TLcfgMonsterItem::hitRate() const {
    return record().missesOften ? 70 : 90;
}

void TLcfgMonsterItem::LoadPicture() {
    const TLcfMonsterItem& r = record();
    // Starting from a fresh sheet drops the tones, opacity and other settings left by the previous
    // picture.
    picture = TVeloraSheet();
    picture.autoSize = true;
    picture.LoadFromFile(
        game().lookup().FindResourceFile(r.graphicName, "Monster", kPictureExtensions), false);
    picture.transparent = true;
    // The remainder of a negative hue is negative, so 360 is added before the second one: -30
    // becomes 330, and 390 becomes 30.
    picture.ShiftHue((r.hue % 360 + 360) % 360);
}

// The reset also clears the monster id and the position, so the id is set after it, and a caller
// that places the monster must do so after this call, as setupTroop does.
void TLcfgMonsterItem::setMonster(int32_t monster) {
    Reset();
    monsterId = monster;
    const TLcfMonsterItem& r = record();
    hp = r.maxHp;
    sp = r.maxSp;
    LoadPicture();
}

// Unlike setMonster this does not reset, so the position and any running fade or blink carry over.
// HP is only capped: 80 HP stays 80 under a maximum of 200 and becomes 50 under a maximum of 50.
// The new picture appears under a white flash that dies away over 20 frames.
void TLcfgMonsterItem::transform(int32_t monster) {
    const TLcfMonsterItem& r = game().database().monsters.ById(monster);
    monsterId = monster;
    hp = std::min(hp, r.maxHp);
    sp = std::max(sp, r.maxSp);
    LoadPicture();
    flash(31, 31, 31, 20, 31);
}

void TLcfgMonsterItem::flash(int32_t red, int32_t green, int32_t blue, int32_t frames,
                             double strength) {
    flashRed = red;
    flashGreen = green;
    flashBlue = blue;
    // AgeEffects divides by the frame count plus 1, so the count must not go below 0. With 0
    // frames the flash lasts until the next ageing, which is how the battle animation renews its
    // flashes frame by frame.
    flashFrames = std::max(frames, 0);
    flashStrength = strength;
}

void TLcfgMonsterItem::AgeEffects() {
    if (flashFrames > 0) --flashFrames;
    // Taking an equal share of what is left makes the fade linear. Strength 31 over 20 frames
    // loses 31 / 20 = 1.55 each time and reaches 0 as the counter does; this relies on the counter
    // being lowered first.
    flashStrength -= flashStrength / (flashFrames + 1);
    if (blinkFrames > 0) --blinkFrames;
    if (fadeFrames > 0) --fadeFrames;
    if (burstFrames > 0) --burstFrames;
}

void TLcfgMonsterItem::Draw() {
    // A blinking monster is hidden in the upper half of every ten counts, at remainders 5 to 9.
    if (blinkFrames % 10 >= 5 || picture.width() < 1 || picture.height() < 1) return;
    // A fade takes precedence over a burst. Above 36 frames a fade is still opaque, as 7 * 37
    // passes 255. With both counters at 0 the picture is opaque again, so hiding a monster that
    // has faded out is left to the IsDrawn check in TLcfgMonster::Draw.
    int opacity = fadeFrames > 0 ? 7 * fadeFrames : burstFrames > 0 ? 12 * burstFrames : 255;
    // Scaled after the fade, so a translucent monster fades from its own level: 255 becomes 160,
    // and 140 becomes 87.
    if (record().transparent) opacity = opacity * 160 / 255;
    picture.opacity = std::clamp(opacity, 0, 255);
    const TLcfgScreen& screen = game().state().screen;
    // The monster's own flash goes into one control and the screen's tint into the other.
    // MakeTableEntry adds the two tones and subtracts 100, so the neutral tone here leaves the
    // tint unchanged.
    picture.toneA.SetAll(kNeutral, kNeutral, kNeutral, kNeutral, flashRed, flashGreen, flashBlue,
                         RoundInt(flashStrength), true);
    picture.toneB.SetTone(screen.TintRed(), screen.TintGreen(), screen.TintBlue(),
                          screen.TintSaturation(), true);
    // The burst counter runs down, so the picture grows: 1 at 20 frames, 1.5 at 10 and 1.95 at 1.
    const double zoom = burstFrames > 0 ? (20 - burstFrames) / 20.0 + 1 : 1;
    // The pivot is the middle of the picture, so x and y name the monster's centre. The sum with
    // the shake is made in double, where it cannot overflow an int.
    game().board().DrawSheetZoomed(
        static_cast<double>(x) + screen.ShakeX(), static_cast<double>(y) + screen.ShakeY(), picture,
        picture.Bounds(), picture.width() / 2, picture.height() / 2, zoom);
}

// Returns the top edge, the centre or the bottom edge: for y 100 and height 80 that is 60, 100 or
// 140. The result is 64-bit because a troop may place a monster at any integer.
int64_t TLcfgMonsterItem::AnimationY(int32_t alignment) const {
    switch (alignment) {
        case 0:
            return int64_t{y} - picture.height() / 2;
        case 1:
            return y;
        default:
            return int64_t{y} + picture.height() / 2;
    }
}

namespace {

// A living party member drawn uniformly among the party positions.
int32_t RandomLivingMember(TGameContext& game) {
    const TLcfgPartyInfo& party = game.state().partyInfo;
    // Drawing again over all positions, instead of moving on to the next living member, keeps the
    // chances of the living equal.
    for (int i = 0; i < kMemberDraws; ++i) {
        const int32_t index = game.random().Next(party.memberCount());
        const TLcfgPlayerItem* member = party.memberAt(index);
        if (member && member->isAlive()) return index;
    }
    // Reached only when every draw missed: the first living member is taken, or position 0 when
    // none lives.
    for (int32_t index = 0; index < party.memberCount(); ++index) {
        if (party.memberAt(index)->isAlive()) return index;
    }
    return 0;
}

}  // namespace

// Conditions that force an attack are settled first. Otherwise the patterns are filtered by
// condition and skill use, weighted by rating, drawn from, and the chosen one is turned into an
// action with a target. Each early return before the draw leaves the action as its reset made it.
void TLcfgMonsterItem::chooseAutomaticAction() {
    action.Reset();
    if (!canAct()) return;
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    const TLcfgMonster& troop = state.troop;

    // Being charged forces the same attack on the party as the condition does. Since this comes
    // first, it also wins over attacking allies, and neither case reads the patterns or sets a
    // switch.
    if (attacksEnemiesRandomly() || charged) {
        action.kind = akBasic;
        action.basicType = baAttack;
        action.targetKind = tgOneMember;
        action.targetIndex = RandomLivingMember(g);
        return;
    }
    if (attacksAlliesRandomly()) {
        action.kind = akBasic;
        action.basicType = baAttack;
        action.targetKind = tgOneMonster;
        action.targetIndex = g.random().Next(troop.monsterCount());
        return;
    }

    const TLcfMonsterAct& patterns = record().actions;
    auto qualifies = [&](const TLcfMonsterActItem& p) {
        const int32_t a = p.conditionA, b = p.conditionB;
        switch (p.conditionType) {
            case pcSwitch:
                return state.system.Switch(p.conditionSwitchId) != 0;
            case pcTurn:
                return state.partyInfo.isBattleTurn(a, b);
            case pcLivingMonsters:
                return Within(troop.aliveCount(), a, b);
            // The check of the maximum avoids a division by zero, so without one the pattern does
            // not qualify. The percentage is truncated: 1 HP of 300 counts as 0.
            case pcOwnHp:
                return maxHp() > 0 && Within(int64_t{hp} * 100 / maxHp(), a, b);
            case pcOwnSp:
                return maxSp() > 0 && Within(int64_t{sp} * 100 / maxSp(), a, b);
            case pcPartyLevel:
                return Within(state.partyInfo.averageLevel(), a, b);
            case pcPartyFatigue:
                return Within(state.partyInfo.fatigue(), a, b);
            default:
                return true;
        }
    };
    // One weight per pattern at the same index; patterns that fail a test keep 0 and so drop out
    // of the draw.
    std::vector<int64_t> weights(static_cast<size_t>(patterns.Count()), 0);
    int64_t best = 0;
    for (int32_t i = 0; i < patterns.Count(); ++i) {
        const TLcfMonsterActItem& p = *patterns.ItemAt(i);
        if (!qualifies(p)) continue;
        if (p.actionKind == pkSkill && !canUseSkill(p.skillId, upBattle)) continue;
        weights[static_cast<size_t>(i)] = p.rating;
        best = std::max(best, int64_t{p.rating});
    }
    if (best <= 0) return;

    auto anyAllyWouldBeAffected = [&](int32_t skillId) {
        for (int32_t i = 0; i < troop.monsterCount(); ++i) {
            if (troop.monsterAt(i).skillWouldAffect(skillId)) return true;
        }
        return false;
    };
    int64_t sum = 0;
    for (int32_t i = 0; i < patterns.Count(); ++i) {
        int64_t& w = weights[static_cast<size_t>(i)];
        if (w <= 0) continue;
        // With a best rating of 50, ratings of 50, 45 and 40 weigh 10, 5 and 0. The best was taken
        // before the usefulness test below, so a top-rated skill that proves useless still keeps
        // the patterns 10 or more beneath it out.
        w = std::max<int64_t>(0, w + kRatingWindow - best);
        const TLcfMonsterActItem& p = *patterns.ItemAt(i);
        if (w > 0 && p.actionKind == pkSkill) {
            const TLcfSkillItem& skill = g.database().skills.ById(p.skillId);
            if (skill.skillType == stNormal) {
                // Only skills for the user's own side are tested for an effect; those aimed at the
                // party count as useful, and skills of other types skip this test.
                const bool useful = skill.scope == ssUser ? skillWouldAffect(p.skillId)
                                    : skill.scope == ssOneAlly || skill.scope == ssAllAllies
                                        ? anyAllyWouldBeAffected(p.skillId)
                                        : true;
                if (!useful) w = 0;
            }
        }
        sum += w;
    }
    if (sum <= 0) return;

    // The draw walks the weights, taking each off until r falls inside one. With weights 10, 5 and
    // 0, r = 12 passes the first, becomes 2 and picks the second. A weight of 0 cannot be picked,
    // because the comparison is strict.
    int64_t r = g.random().Next(static_cast<int>(std::min<int64_t>(sum, INT32_MAX)));
    const TLcfMonsterActItem* chosen = nullptr;
    for (int32_t i = 0; i < patterns.Count() && !chosen; ++i) {
        const int64_t w = weights[static_cast<size_t>(i)];
        if (r < w) chosen = patterns.ItemAt(i);
        r -= w;
    }
    if (!chosen) return;

    const TLcfMonsterActItem& p = *chosen;
    switch (p.actionKind) {
        case pkBasic:
            action.kind = akBasic;
            action.basicType = p.basicAction;
            // Other basic actions keep the target that the action's reset left.
            if (p.basicAction == baAttack || p.basicAction == baDoubleAttack) {
                action.targetKind = tgOneMember;
                action.targetIndex = RandomLivingMember(g);
            } else if (p.basicAction == baSelfDestruct) {
                action.targetKind = tgParty;
            }
            break;
        case pkSkill: {
            action.kind = akSkill;
            action.skillId = p.skillId;
            const TLcfSkillItem& skill = g.database().skills.ById(p.skillId);
            // Skills of other types carry only their id, without a target.
            if (skill.skillType != stNormal) break;
            switch (skill.scope) {
                case ssOneEnemy:
                    action.targetKind = tgOneMember;
                    action.targetIndex = RandomLivingMember(g);
                    break;
                case ssAllEnemies:
                    action.targetKind = tgParty;
                    break;
                case ssUser:
                    action.targetKind = tgOneMonster;
                    // Ids in the troop table start at 1, as setupTroop creates them, while target
                    // indexes start at 0.
                    action.targetIndex = id - 1;
                    break;
                case ssOneAlly:
                    action.targetKind = tgOneMonster;
                    // The weighting already found at least one ally the skill would affect, so a
                    // miss in all draws is rare: about 1.6 in a million for one such ally among 8.
                    // The target index then stays as the reset left it.
                    for (int i = 0; i < kAllyDraws; ++i) {
                        const int32_t index = g.random().Next(troop.monsterCount());
                        if (troop.monsterAt(index).skillWouldAffect(p.skillId)) {
                            action.targetIndex = index;
                            break;
                        }
                    }
                    break;
                default:
                    action.targetKind = tgTroop;
                    break;
            }
            break;
        }
        case pkTransform:
            action.kind = akTransform;
            action.transformInto = p.transformInto;
            break;
        default:
            break;
    }
    // The switches are only noted in the action here, not set in the game state.
    if (p.switchOnAfter) action.switchOn = p.switchOnId;
    if (p.switchOffAfter) action.switchOff = p.switchOffId;
}

}  // namespace zan
