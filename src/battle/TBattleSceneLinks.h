// What the battle asks of the scenes above it: the field that takes the screen back when a battle
// ends, and the debug scene that test play opens inside a battle.
#pragma once

namespace zan {

class TBattleSceneLinks {
public:
    virtual ~TBattleSceneLinks() = default;

    // The field is the scene again: brought on with transition `type` unless `show` is false,
    // and marked as already shown.
    virtual void ReturnToField(bool show, int type) = 0;
    // The debug scene runs its own frames inside the battle until it hands back.
    virtual void RunDebugScene() = 0;
};

}  // namespace zan
