// The rule book of a battle: what happens when one battler acts, from the effects of its
// conditions at the start of its turn through the action to every number and message it brings.
#pragma once

#include <cstdint>

namespace zan {

class TGameContext;
class TLcfBattleScene;
class TLcfgUnitItem;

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
    TGameContext& game_;
    TLcfBattleScene& scene_;
};

}  // namespace zan
