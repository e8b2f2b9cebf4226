// The scenes' answers to the battle.
#include "game/TGameBattleSceneLinks.h"

#include <stdexcept>

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "scenes/TLcfDebugScene.h"
#include "scenes/TLcfFieldScene.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

void TGameBattleSceneLinks::ReturnToField(bool show, int type) {
    auto* field = dynamic_cast<TLcfFieldScene*>(game_.scene(scField));
    if (!field) throw std::logic_error("scene 0 is not the field scene");
    if (show) field->ShowScreen(type);
    field->entered = true;
}

// The debug scene runs its own frames, and draws itself, until it hands the battle back.
void TGameBattleSceneLinks::RunDebugScene() {
    auto* debug = dynamic_cast<TLcfDebugScene*>(game_.scene(scDebug));
    if (!debug) return;
    TLcfgSystem& system = game_.state().system;
    debug->Open(scBattle);
    while (system.sceneNumber == scDebug) {
        game_.input().Poll();
        debug->Update();
        if (system.sceneNumber == scDebug) debug->FrameStep();
    }
}

}  // namespace zan
