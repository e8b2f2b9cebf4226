// The scene requests, carried out by the game's scenes.
#include "game/TGameSceneRequests.h"

#include <stdexcept>
#include <string>

#include "audio/TMelvox.h"
#include "battle/TLcfBattleScene.h"
#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/TVeloraDraw.h"
#include "graphics/TVeloraBoard.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfNameScene.h"
#include "scenes/TLcfSaveFileScene.h"
#include "scenes/TLcfShopScene.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

// Turns the commands' requests into work for the registered scenes. Teleports, the inn and the
// game-over check go to the field scene, while erasing, showing and fading go to whichever scene
// is current. The screen openers fill in the target scene's fields and then switch
// system.sceneNumber to it. Lookups go through Scene(), which throws for an unregistered number;
// callers that need a particular scene class cast its result and throw std::logic_error when it is
// another class.
TLcfScene& TGameSceneRequests::Scene(int number) const {
    TLcfScene* scene = game_.scene(number);
    if (!scene) throw std::logic_error("scene " + std::to_string(number) + " is not registered");
    return *scene;
}

TLcfFieldScene& TGameSceneRequests::Field() const {
    auto* field = dynamic_cast<TLcfFieldScene*>(&Scene(scField));
    if (!field) throw std::logic_error("scene 0 is not the field scene");
    return *field;
}

void TGameSceneRequests::RequestTeleport(int32_t map, int32_t x, int32_t y) {
    Field().RequestTeleport(map, x, y);
}

void TGameSceneRequests::ExecuteTeleport() {
    Field().ExecuteTeleport();
}

void TGameSceneRequests::EraseScreen(int32_t type) {
    // A negative type asks for the transition set in the system state: -1 is replaced by the
    // tkTeleportErase setting, while 0 and above are used as given.
    if (type < 0) type = game_.state().system.Transition(tkTeleportErase);
    Scene(game_.state().system.sceneNumber).EraseScreen(type);
}

void TGameSceneRequests::ShowScreen(int32_t type) {
    // The same rule as in EraseScreen, with the separate setting for showing.
    if (type < 0) type = game_.state().system.Transition(tkTeleportShow);
    Scene(game_.state().system.sceneNumber).ShowScreen(type);
}

bool TGameSceneRequests::ScreenShown() const {
    return game_.board().brightness() > 0;
}

void TGameSceneRequests::FadeOutScene(double speed) {
    Scene(game_.state().system.sceneNumber).FadeOut(speed);
}

// The movie's sound goes to the mixer beside any MIDI music; the decision and cancel keys are
// read as the field reads them, once a frame.
void TGameSceneRequests::PlayMovie(const std::string& file, int32_t x, int32_t y, int32_t w,
                                   int32_t h) {
    TMelvox& audio = game_.audio();
    // Stops the movie sound on every way out, an exception from the playback included. It is set
    // up before the sound starts, so a failure while starting is covered too.
    struct TSoundEnd {
        TMelvox& audio;
        ~TSoundEnd() { audio.StopMovieSound(); }
    } soundEnd{audio};
    TMovieCall call;
    call.audio = audio.StartMovieSound();
    call.sampleRate = audio.Output().SampleRate();
    // Polling here is what refreshes the buttons: without it the test would keep seeing the state
    // from before the movie. Either key is enough to make this true.
    call.skipPressed = [&input = game_.input()] {
        input.Poll();
        return (input.pressedButtons & (btDecision | btCancel)) != 0;
    };
    game_.draw().PlayMovie(file, x, y, w, h, call);
}

// The battle scene takes the request; the field begins the battle.
void TGameSceneRequests::StartBattle(const TLcfgBattleRequest& request) {
    // The request must be in place before the field begins the battle. Battle() also throws first
    // if its scene is wrong, leaving the field untouched.
    Battle().Prepare(request);
    Field().StartBattle();
}

TLcfBattleScene& TGameSceneRequests::Battle() const {
    auto* battle = dynamic_cast<TLcfBattleScene*>(&Scene(scBattle));
    if (!battle) throw std::logic_error("scene 2 is not the battle scene");
    return *battle;
}

void TGameSceneRequests::ChangeBattleBackdrop(const std::string& name) {
    Battle().ChangeBackdrop(name);
}

void TGameSceneRequests::EndBattleByEvent() {
    // The battle ends with the result brAborted, whatever its state.
    Battle().endBattle(brAborted);
}

void TGameSceneRequests::OpenShop(const TShopCall& call, const TBranchSlot& result) {
    auto* shop = dynamic_cast<TLcfShopScene*>(&Scene(scShop));
    if (!shop) throw std::logic_error("scene 3 is not the shop scene");
    shop->shopMode = call.kind;
    shop->shopTexts = call.wording;
    shop->goods = call.items;
    shop->result = result;
    // The scene number changes last, once the shop holds its whole call; a failed cast above
    // leaves the current scene as it was.
    game_.state().system.sceneNumber = scShop;
}

void TGameSceneRequests::OpenNameEntry(const TNameCall& call) {
    auto* entry = dynamic_cast<TLcfNameScene*>(&Scene(scName));
    if (!entry) throw std::logic_error("scene 4 is not the name entry scene");
    entry->actor = call.actor;
    entry->page = call.page;
    // Any nonzero start value counts as yes.
    entry->startWithName = call.start != 0;
    game_.state().system.sceneNumber = scName;
}

// Neither call asks the permission flags: those gate the player's own way in (the menu's save
// command, the cancel key on the field).
void TGameSceneRequests::OpenSaveScreen() {
    auto* saves = dynamic_cast<TLcfSaveFileScene*>(&Scene(scSaveFile));
    if (!saves) throw std::logic_error("scene 5 is not the save scene");
    // Save mode, back to the field afterwards.
    saves->saveMode = true;
    saves->fromMenu = false;
    game_.state().system.sceneNumber = scSaveFile;
}

void TGameSceneRequests::OpenMenu() {
    // The menu takes no parameters, so its scene is not looked up here and an unregistered one
    // would not be noticed at this point.
    game_.state().system.sceneNumber = scMenu;
}

void TGameSceneRequests::InnSequence() {
    Field().InnSequence();
}

void TGameSceneRequests::CheckGameOver() {
    Field().CheckGameOver();
}

}  // namespace zan
