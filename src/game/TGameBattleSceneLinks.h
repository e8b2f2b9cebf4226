// The scenes' answers to the battle.
#pragma once

#include "battle/TBattleSceneLinks.h"

namespace zan {

class TGameContext;

class TGameBattleSceneLinks : public TBattleSceneLinks {
public:
    explicit TGameBattleSceneLinks(TGameContext& game) : game_(game) {}

    void ReturnToField(bool show, int type) override;
    void RunDebugScene() override;

private:
    TGameContext& game_;
};

}  // namespace zan
