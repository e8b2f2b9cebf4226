// The field scene.
#include "scenes/TLcfFieldScene.h"

#include "audio/Melvox.h"
#include "battle/TLcfBattleScene.h"
#include "context/TGameContext.h"
#include "core/TVeloraDraw.h"
#include "data/TLcfMusic.h"
#include "field/FieldWorld.h"
#include "field/TLcfgCommonEvent.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgPanorama.h"
#include "field/TLcfgParty.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "party/TScriptState.h"
#include "platform/IPlatform.h"
#include "platform/TKey.h"
#include "scenes/TLcfDebugScene.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// Nobody of the party can fight on; an empty party is not a fallen one.
bool PartyAllDown(const TLcfgPartyInfo& party) {
    for (int32_t i = 0; i < party.memberCount(); ++i) {
        if (party.memberAt(i)->isAlive()) return false;
    }
    return party.memberCount() > 0;
}

}  // namespace

TLcfFieldScene::TLcfFieldScene(TGameContext& game) : TLcfScene(game), renderer_(game) {
    // Map rows under the fully open, opaque message window are not drawn.
    renderer_.rowHidden = [this](int y) {
        TLcfMessageWindow& window = this->game().messageWindow();
        if (!window.IsOpenAndOpaque()) return false;
        if (window.y < 80) return y <= 64;
        if (window.y < 160) return y >= 80 && y <= 144;
        return y >= 160;
    };
}

void TLcfFieldScene::Reset() {
    TLcfScene::Reset();
    entered = false;
    // A teleport still pending is dropped, so it cannot fire in the next game.
    teleportRequested = false;
    teleportMap = teleportX = teleportY = 0;
    forceDrawNextFrame = false;
    renderer_.Reset();
}

std::pair<int, int> TLcfFieldScene::HeroScreenPosition() const {
    TLcfgParty& party = const_cast<TGameContext&>(game()).state().party;
    return {party.ScreenX(), party.ScreenY()};
}

void TLcfFieldScene::Update() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    // True only for the first update after the field becomes current: leaving clears the flag
    // below, and ArriveFromMenu sets it because it has already faded in.
    if (!entered) {
        FadeIn(10);
        entered = true;
    }
    TLcfMessageWindow& window = g.messageWindow();
    if (window.IsClosing()) window.reused = false;
    UpdateFieldCharacters(g);
    window.Update();
    g.state().partyInfo.tickTimer();
    g.state().screen.Update();
    g.state().pictures.UpdateAll();
    g.state().scripter.Step(g);
    g.state().panorama.Step();
    // Runs after the scripter, so a teleport requested by an event in this update is done in the
    // same update.
    ExecuteTeleport();
    if (window.closeCounter == 7) forceDrawNextFrame = true;
    // Any step above may have changed the scene. Fading out and clearing the flag here make the
    // field fade in again on return.
    if (system.sceneNumber != scField) {
        FadeOut(10);
        entered = false;
    } else if (g.testPlay() && g.platform().HeldKeys().Has(TKey::F9)) {
        // The scene number changes after the check above, so the debug scene opens without a fade,
        // and `entered` stays set for the way back.
        if (auto* debug = dynamic_cast<TLcfDebugScene*>(g.scene(scDebug))) debug->Open(scField);
    }
}

void TLcfFieldScene::Draw() {
    // The request counts for one frame, and this is that frame.
    forceDrawNextFrame = false;
    TGameContext& g = game();
    TLcfgScreen& screen = g.state().screen;
    // Tint and shake belong to the screen state and are copied to the renderer for each picture,
    // before it draws.
    renderer_.toneRed = screen.TintRed();
    renderer_.toneGreen = screen.TintGreen();
    renderer_.toneBlue = screen.TintBlue();
    renderer_.toneGray = screen.TintSaturation();
    renderer_.shakeX = screen.ShakeX();
    renderer_.shakeY = screen.ShakeY();
    renderer_.Draw();
    // The order makes the layers: weather over the map, pictures over the weather, then the
    // message window and the timer.
    screen.DrawWeather(g.board());
    g.state().pictures.DrawAll(g.board(), screen);
    TLcfMessageWindow& window = g.messageWindow();
    window.Draw();
    // At the top left, unless the message window stands at the top: then at the bottom left.
    const TLcfgPartyInfo& party = g.state().partyInfo;
    if (party.timerVisible) {
        const int y = window.effectivePosition == 0 ? 220 : 4;
        g.state().system.systemGraphic().DrawTimer(g.board(), 4, y, party.timerFrames);
    }
}

// Only notes the target. There is room for one request, so a second one before the move replaces
// the first.
void TLcfFieldScene::RequestTeleport(std::int32_t map, std::int32_t x, std::int32_t y) {
    teleportRequested = true;
    teleportMap = map;
    teleportX = x;
    teleportY = y;
}

void TLcfFieldScene::ExecuteTeleport() {
    TGameContext& g = game();
    TLcfgParty& party = g.state().party;
    // While the party is still leaving, the request stays pending and is tried again at the next
    // update.
    if (!teleportRequested || party.leaving) return;
    g.messageWindow().Close();
    // Taken before the erase, so it tells whether the screen was already dark when the teleport
    // came. If so, neither transition runs and the screen stays dark.
    const bool dark = g.board().brightness() == 0;
    TLcfgSystem& system = g.state().system;
    const int erase = system.Transition(tkTeleportErase);
    // The value 20 skips the erase and its animation reset, while the show transition at the end
    // still runs.
    if (!dark && erase != 20) {
        party.ResetAnimation();
        EraseScreen(erase);
    }
    // A teleport asked for by the refresh is done here too, but only one: a parallel process that
    // does nothing but teleport would otherwise keep this frame from ever ending. A further one
    // stays pending for the next update.
    for (int moved = 0; teleportRequested && moved < 2; ++moved) {
        // Cleared before the refresh, so that a set flag afterwards means a new request made by
        // the events of the new place.
        teleportRequested = false;
        const std::int32_t oldMap = party.mapId;
        party.SetPosition(teleportMap, teleportX, teleportY);
        // A move within one map keeps the flash, the map animation and the pictures going.
        if (party.mapId != oldMap) {
            g.state().screen.Flash(0, 0, 0, 0, 0);
            g.state().screen.StopMapAnimation();
            g.state().pictures.EraseAll();
        }
        // Brightness is read afresh rather than taken from `dark`, so this also holds when the
        // erase above has blackened the board.
        if (g.board().brightness() == 0) party.ResetAnimation();
        RefreshAfterTeleport();
        g.draw().PumpMessages();
    }
    if (!dark) ShowScreen(system.Transition(tkTeleportShow));
}

void TLcfFieldScene::RefreshAfterTeleport() {
    TLcfgSaveData& state = game().state();
    // Every mark is cleared in a pass of its own, before any common event or map event runs.
    for (int32_t i = 0; i < state.map.events.Count(); ++i)
        state.map.events.ItemAt(i)->updatedThisFrame = 0;
    for (int32_t i = 0; i < state.commonEvents.Count(); ++i) {
        state.commonEvents.RunParallel(*state.commonEvents.ItemAt(i));
    }
    for (int32_t i = 0; i < state.map.events.Count(); ++i)
        state.map.events.ItemAt(i)->FrameUpdate();
}

void TLcfFieldScene::ArriveFromMenu() {
    RefreshAfterTeleport();
    FadeIn(2);
    // Keeps the next Update from adding its own fade-in.
    entered = true;
}

void TLcfFieldScene::StartBattle() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    g.messageWindow().Close();
    if (system.Transition(tkTeleportErase) != 20) g.state().party.ResetAnimation();
    FrameStep();
    // Has to come before the battle music starts, while the current music is still the field's.
    system.preBattleMusic.Assign(system.currentMusic);
    MelvoxStopSound(g.audio());
    system.PlaySystemSound(skBattleStart);
    system.PlayMusic(system.SystemMusic(mkBattle));
    ClearFace(g);
    // A battle begun on a dark screen leaves it dark when it ends; the flash shows only on a lit
    // screen.
    const bool dark = g.board().brightness() == 0;
    if (auto* battle = dynamic_cast<TLcfBattleScene*>(g.scene(scBattle))) {
        battle->SetSkipReturnFade(dark);
    }
    if (!dark) Flash();
    EraseScreen(system.Transition(tkBattleStartErase));
    // Set last, once the erase is over. When this runs within Update, the check at its end sees
    // the new number and clears `entered`.
    system.sceneNumber = scBattle;
}

void TLcfFieldScene::InnSequence() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    TLcfMusic kept;
    // A copy of the field's music, put by before the inn's is played and started again at the end.
    kept.Assign(system.currentMusic);
    system.FadeOutMusic(800);
    g.messageWindow().Close();
    g.state().party.ResetAnimation();
    FadeOut(3);
    system.PlayMusic(system.SystemMusic(mkInn));
    TLcfgPartyInfo& party = g.state().partyInfo;
    // The party recovers while the screen is dark.
    for (int32_t i = 0; i < party.memberCount(); ++i) party.memberAt(i)->fullRecovery();
    // Waits for the inn's music to end or to start over, but for no more than 600 frames, so a
    // long piece cannot hold the game.
    for (int frame = 0; frame < 600; ++frame) {
        if (!MelvoxGetMusicPlaying(g.audio()) || MelvoxGetMusicLooping(g.audio())) break;
        g.draw().Present();
        g.draw().WaitFrame();
    }
    system.PlayMusic(kept);
    FadeIn(3);
}

void TLcfFieldScene::CheckGameOver() {
    TGameContext& g = game();
    if (!PartyAllDown(g.state().partyInfo)) return;
    TLcfgSystem& system = g.state().system;
    if (system.sceneNumber == scField) {
        g.messageWindow().Close();
        // The window needs updates to finish closing, so whole field updates are run here by hand;
        // characters and events go on moving meanwhile.
        while (g.messageWindow().IsShown()) {
            Update();
            FrameStep();
        }
    }
    system.PlayMusic(system.SystemMusic(mkGameOver));
    // Comes after the loop above: with another scene number set, each Update in it would fade the
    // field out.
    system.sceneNumber = scGameOver;
    FadeOut(3);
}

}  // namespace zan
