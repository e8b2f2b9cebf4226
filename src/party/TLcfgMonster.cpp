// The troop table: set-up from the database's troop, the summaries the battle reads, and the one
// battle animation run against the monsters or the party, frame by frame.
#include "party/TLcfgMonster.h"

#include <algorithm>
#include <vector>

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// The plain monster attack, without an animation of the database, lasts this many frames.
constexpr int32_t kPlainAttackFrames = 20;
// Bursting monsters are drawn over every other.
constexpr int32_t kBurstKey = 1000;
// An animation placed on the screen stands here.
constexpr int32_t kScreenAnimationX = 160;
constexpr int32_t kScreenAnimationY = 80;

// One monster in drawing order.
struct TMonsterOrder {
    int32_t index;
    int64_t key;  // wide: a troop may place a monster at any integer
};

}  // namespace

TLcfgMonster::TLcfgMonster(TGameContext& game)
    : TCatalogOf("Invalid Monster Chara"), game_(game), animation_(game) {}

void TLcfgMonster::Reset() {
    Clear();
    troopId = 0;
    animationId_ = 0;
    animationTarget_ = 0;
    animationCounter_ = 0;
    animationRunning_ = false;
}

void TLcfgMonster::setupTroop(int32_t id) {
    const TLcfMonGroupItem& troop = game_.database().troops.ById(id);
    Reset();
    troopId = id;
    for (int32_t i = 0; i < troop.members.Count(); ++i) {
        const TLcfMonGroupMonsterItem& member = *troop.members.ItemAt(i);
        TLcfgMonsterItem& m = FindOrCreate(i + 1);
        m.Bind(game_);
        m.setMonster(member.monsterId);
        m.x = member.x;
        m.y = member.y;
        m.present = member.hidden == 0;
    }
}

int32_t TLcfgMonster::averageAgility() const {
    if (Count() == 0) return 1;
    int64_t sum = 0;
    for (int32_t i = 0; i < Count(); ++i) sum += ItemAt(i)->agility();
    const int64_t average = sum / Count();
    return average == 0 ? 1 : static_cast<int32_t>(average);
}

int32_t TLcfgMonster::aliveCount() const {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i) n += ItemAt(i)->isAlive() ? 1 : 0;
    return n;
}

void TLcfgMonster::chooseActions() {
    for (int32_t i = 0; i < Count(); ++i) ItemAt(i)->chooseAutomaticAction();
}

void TLcfgMonster::startAnimation(int32_t id, int32_t target) {
    // Loaded first: an animation that cannot be loaded leaves nothing running.
    if (id != 0) {
        animation_.load(game_.database().battleAnimations.ById(id), target == kTargetParty);
    }
    animationId_ = id;
    animationTarget_ = target;
    animationCounter_ = 0;
    animationRunning_ = true;
}

void TLcfgMonster::Update() {
    for (int32_t i = 0; i < Count(); ++i) ItemAt(i)->AgeEffects();
    if (!animationRunning_) return;
    ++animationCounter_;

    if (animationId_ == 0) {
        if (animationCounter_ == 1) game_.state().system.PlaySystemSound(skEnemyAttack);
        if (animationCounter_ >= kPlainAttackFrames) animationRunning_ = false;
        return;
    }
    // Against the party nothing is drawn, so the animation lasts only as long as its sounds.
    if (animationCounter_ >= 2 * animation_.frameCount() ||
        (animationTarget_ == kTargetParty && animationCounter_ >= 2 * animation_.timingLength())) {
        animationRunning_ = false;
        return;
    }
    const int32_t n = animationCounter_ / 2;
    // Frames without a flash leave the flashes that other things started alone.
    const TAnimationFlash screen = animation_.screenFlash(n);
    if (screen.strength > 0) {
        game_.state().screen.Flash(screen.red, screen.green, screen.blue, screen.strength, 0);
    }
    const TAnimationFlash target = animation_.targetFlash(n);
    if (target.strength > 0) {
        for (int32_t i = 0; i < Count(); ++i) {
            if (animationTarget_ == kTargetAllMonsters || animationTarget_ == i) {
                ItemAt(i)->flash(target.red, target.green, target.blue, 0, target.strength);
            }
        }
    }
    if (animationCounter_ % 2 == 1) animation_.playSounds(n);
}

void TLcfgMonster::Draw() {
    std::vector<TMonsterOrder> order;
    for (int32_t i = 0; i < Count(); ++i) {
        const TLcfgMonsterItem& m = *ItemAt(i);
        if (!m.IsDrawn()) continue;
        order.push_back(
            {i, int64_t{m.y} + m.picture.height() / 2 + (m.burstFrames > 0 ? kBurstKey : 0)});
    }
    std::sort(order.begin(), order.end(), [](const TMonsterOrder& a, const TMonsterOrder& b) {
        return a.key != b.key ? a.key < b.key : a.index > b.index;
    });
    for (const TMonsterOrder& o : order) ItemAt(o.index)->Draw();

    const TLcfAnimationItem* animation = animation_.animation();
    if (!animationRunning_ || animationId_ == 0 || !animation || animationTarget_ == kTargetParty) {
        return;
    }
    const int32_t n = animationCounter_ / 2;
    TVeloraBoard& board = game_.board();
    auto onMonster = [&](const TLcfgMonsterItem& m) {
        animation_.drawFrame(board, m.x, n, m.AnimationY(animation->alignment));
    };
    if (animation->placement == 1) {
        animation_.drawFrame(board, kScreenAnimationX, n, kScreenAnimationY);
    } else if (animationTarget_ == kTargetAllMonsters) {
        for (const TMonsterOrder& o : order) onMonster(*ItemAt(o.index));
    } else if (const TLcfgMonsterItem* m = ItemAt(animationTarget_)) {
        onMonster(*m);
    }
}

}  // namespace zan
