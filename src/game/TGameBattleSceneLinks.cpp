// The scenes' answers to the battle.
#include "game/TGameBattleSceneLinks.h"

#include <stdexcept>

#include "context/TGameContext.h"
#include "scenes/TLcfFieldScene.h"
#include "state/TLcfgSystem.h"

namespace zan {

void TGameBattleSceneLinks::ReturnToField(bool show, int type) {
    auto* field = dynamic_cast<TLcfFieldScene*>(game_.scene(scField));
    if (!field) throw std::logic_error("scene 0 is not the field scene");
    if (show) field->ShowScreen(type);
    field->entered = true;
}

void TGameBattleSceneLinks::RunDebugScene() {
    throw std::logic_error("the debug scene is not built yet");
}

}  // namespace zan
