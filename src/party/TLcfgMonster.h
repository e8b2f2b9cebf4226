// The troop table: the monsters of the running battle by troop position, and the one battle
// animation player of the battle, run against a monster, every monster or the party. Emptied at
// every battle start and game reset; never saved.
#pragma once

#include <cstdint>

#include "data/TCatalog.h"
#include "party/TLcfgMonsterItem.h"
#include "state/TLcfAnimationGraphic.h"

namespace zan {

class TGameContext;

// Animation targets besides a troop index 0..
inline constexpr int32_t kTargetAllMonsters = -1;
inline constexpr int32_t kTargetParty = -2;

class TLcfgMonster : public TCatalogOf<TLcfgMonsterItem> {
public:
    explicit TLcfgMonster(TGameContext& game);

    // Empties the table and stops the animation.
    void Reset();

    // 0-based; "Invalid Monster Chara" when missing.
    TLcfgMonsterItem& monsterAt(int32_t index) const { return ByIndex(index); }
    int32_t monsterCount() const { return Count(); }

    // Empties the table, then one entry per troop member in order ("Invalid Monsters Group" for a
    // troop the database lacks).
    void setupTroop(int32_t troopId);
    int32_t averageAgility() const;
    int32_t aliveCount() const;
    void chooseActions();

    // Animation 0: the plain monster-attack effect (its sound, 20 frames).
    void startAnimation(int32_t animationId, int32_t target);
    bool animationRunning() const { return animationRunning_; }
    int32_t animationId() const { return animationId_; }
    int32_t animationTarget() const { return animationTarget_; }
    int32_t animationCounter() const { return animationCounter_; }

    // One frame: every monster's effects age, the animation advances with its flashes and
    // sounds.
    void Update();
    // The monsters in drawing order, then the running animation over them.
    void Draw();

    int32_t troopId = 0;

private:
    TGameContext& game_;
    TLcfAnimationGraphic animation_;
    int32_t animationId_ = 0;
    int32_t animationTarget_ = 0;
    int32_t animationCounter_ = 0;
    bool animationRunning_ = false;
};

}  // namespace zan
