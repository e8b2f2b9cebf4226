// The scene requests of a game whose scenes do not answer them: the state part is done here.
#include "script/commands/TSceneRequests.h"

#include "battle/TLcfBattleScene.h"
#include "context/TGameContext.h"
#include "field/TLcfgParty.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfSaveFileScene.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

void TSceneRequests::RequestTeleport(int32_t map, int32_t x, int32_t y) {
    if (TLcfFieldScene* field = Field()) {
        field->RequestTeleport(map, x, y);
        return;
    }
    teleportRequested = true;
    teleportMap = map;
    teleportX = x;
    teleportY = y;
}

TLcfFieldScene* TSceneRequests::Field() const {
    return dynamic_cast<TLcfFieldScene*>(game_.scene(scField));
}

void TSceneRequests::ExecuteTeleport() {
    if (TLcfFieldScene* field = Field()) {
        field->ExecuteTeleport();
        return;
    }
    if (!teleportRequested) return;
    teleportRequested = false;
    TLcfgSaveData& state = game_.state();
    game_.messageWindow().Hide();
    EraseScreen(-1);
    const bool mapChanged = teleportMap != state.party.mapId;
    state.party.SetPosition(teleportMap, teleportX, teleportY);
    state.screen.Flash(0, 0, 0, 0, 0);
    if (mapChanged) {
        state.pictures.EraseAll();
        state.screen.StopMapAnimation();
    }
    ShowScreen(-1);
}

void TSceneRequests::ArriveFromMenu() {
    TLcfFieldScene* field = Field();
    if (!field) return;
    field->RefreshAfterTeleport();
    field->FadeIn(2);
    field->entered = true;
}

void TSceneRequests::EraseScreen(int32_t type) {
    if (type < 0) type = game_.state().system.Transition(tkTeleportErase);
    if (TLcfScene* scene = game_.scene(game_.state().system.sceneNumber)) scene->EraseScreen(type);
    shown_ = false;
}

void TSceneRequests::ShowScreen(int32_t type) {
    if (type < 0) type = game_.state().system.Transition(tkTeleportShow);
    if (TLcfScene* scene = game_.scene(game_.state().system.sceneNumber)) scene->ShowScreen(type);
    shown_ = true;
}

void TSceneRequests::FadeOutScene(double speed) {
    if (TLcfScene* scene = game_.scene(game_.state().system.sceneNumber)) scene->FadeOut(speed);
}

void TSceneRequests::PlayMovie(const std::string& file, int32_t, int32_t, int32_t, int32_t) {
    // Movies need the display's player; without it the movie is looked up and passed over.
    movie = file;
}

// Until the battle, shop and name-entry scenes answer, each call ends at once as a scene left
// without acting does: the battle escaped, nothing traded, the name kept. The battle scene
// already holds the request it will fight by.
void TSceneRequests::StartBattle(const TLcfgBattleRequest& request) {
    if (auto* battle = dynamic_cast<TLcfBattleScene*>(game_.scene(scBattle))) {
        battle->Prepare(request);
    }
    request.result.Write(1);
}

void TSceneRequests::OpenShop(const TShopCall& call, const TBranchSlot& result) {
    shop = call;
    result.Write(1);
}

void TSceneRequests::OpenNameEntry(const TNameCall& call) {
    nameEntry = call;
}

// The save and menu calls go to their scenes when the game has them; without one the call ends
// at once, as a scene left without acting would. Neither asks the permission flags: those
// gate the player's own way in (the menu's save command, the cancel key on the field).
void TSceneRequests::OpenSaveScreen() {
    ++saveScreenCalls;
    auto* saves = dynamic_cast<TLcfSaveFileScene*>(game_.scene(scSaveFile));
    if (!saves) return;
    // Save mode, back to the field afterwards.
    saves->saveMode = true;
    saves->fromMenu = false;
    game_.state().system.sceneNumber = scSaveFile;
}

// The field scene runs the sequences; a game without one (a test) has none to run.
void TSceneRequests::InnSequence() {
    if (TLcfFieldScene* field = Field()) field->InnSequence();
}

void TSceneRequests::CheckGameOver() {
    if (TLcfFieldScene* field = Field()) field->CheckGameOver();
}

void TSceneRequests::OpenMenu() {
    ++menuCalls;
    if (!game_.scene(scMenu)) return;
    game_.state().system.sceneNumber = scMenu;
}

}  // namespace zan
