// The scene requests of a game whose scenes do not answer them: the state part is done here.
#include "script/commands/TSceneRequests.h"

#include "field/TLcfFieldScene.h"
#include "script/TGameContext.h"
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

// Until the battle, shop, name-entry and save scenes answer, each call ends at once as a
// scene left without acting does: the battle escaped, nothing traded, the name kept, no save.
void TSceneRequests::StartBattle(const TBattleCall& call, const TBranchSlot& result) {
    battle = call;
    result.Write(1);
}

void TSceneRequests::OpenShop(const TShopCall& call, const TBranchSlot& result) {
    shop = call;
    result.Write(1);
}

void TSceneRequests::OpenNameEntry(const TNameCall& call) {
    nameEntry = call;
}

void TSceneRequests::OpenSaveScreen() {}

void TSceneRequests::OpenMenu() {}

}  // namespace zan
