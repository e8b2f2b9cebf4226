// The battle scene: the party against a troop of monsters, turn by turn.
#pragma once

#include <vector>
#include "scene/TLcfScene.h"
#include "state/TLcfgBattleRequest.h"

namespace zan {

class TLcfgUnitItem;

class TLcfBattleScene : public TLcfIdleScene {
public:
    explicit TLcfBattleScene(TGameContext& game) : TLcfIdleScene(game, "battle") {}

    void Reset() override {
        TLcfIdleScene::Reset();
        request_ = {};
    }

    // The next battle's troop and settings, handed over before the scene number becomes 2.
    void Prepare(const TLcfgBattleRequest& request) { request_ = request; }
    const TLcfgBattleRequest& request() const { return request_; }
    // The field tells whether the screen was dark as the battle began.
    void SetSkipReturnFade(bool skip) { request_.skipReturnFade = skip; }

private:
    TLcfgBattleRequest request_;
};

}  // namespace zan
