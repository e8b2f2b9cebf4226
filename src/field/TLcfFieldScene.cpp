// The field scene.
#include "field/TLcfFieldScene.h"

#include "battle/TLcfBattleScene.h"
#include "battle/TLcfgPartyInfo.h"
#include "battle/TLcfgPlayerItem.h"
#include "field/FieldWorld.h"
#include "script/TGameContext.h"
#include "script/TScriptState.h"
#include "script/audio/Melvox.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// The field's frame meets the message window, the interpreter, the timer, the screen effects and
// the pictures here.
struct TFieldSeams {
    static TLcfMessageWindow& Message(TGameContext& g) { return g.messageWindow(); }
    static bool MessageWindowClosing(TGameContext& g) { return Message(g).IsClosing(); }
    static void ClearMessageReuse(TGameContext& g) { Message(g).reused = false; }
    static void CloseMessageWindow(TGameContext& g) { Message(g).Close(); }
    static bool MessageWindowShown(TGameContext& g) { return Message(g).IsShown(); }
    static bool MessageWindowAtSeventhClosingFrame(TGameContext& g) {
        return Message(g).closeCounter == 7;
    }
    static void UpdateMessageWindow(TGameContext& g) { Message(g).Update(); }
    static void UpdateTimer(TGameContext& g) { g.state().partyInfo.tickTimer(); }
    static void UpdateScreenEffects(TGameContext& g) { g.state().screen.Update(); }
    static void UpdatePictures(TGameContext& g) { g.state().pictures.UpdateAll(); }
    static void StepInterpreter(TGameContext& g) { g.state().scripter.Step(g); }
    static void DrawEffectsPicturesAndMessage(TGameContext& g) {
        // Drawing order sets what covers what: weather lies under the pictures, and the message
        // window comes over both.
        TLcfgScreen& screen = g.state().screen;
        screen.DrawWeather(g.board());
        g.state().pictures.DrawAll(g.board(), screen);
        Message(g).Draw();
    }
    // At the top left, unless the message window stands at the top: then at the bottom left.
    static void DrawTimer(TGameContext& g) {
        const TLcfgPartyInfo& party = g.state().partyInfo;
        if (!party.timerVisible) return;
        const int y = Message(g).effectivePosition == 0 ? 220 : 4;
        g.state().system.systemGraphic().DrawTimer(g.board(), 4, y, party.timerFrames);
    }
    // ExecuteTeleport calls this only when the map number has changed, so pictures stay up through
    // a teleport within the same map.
    static void MapChanged(TGameContext& g) {
        g.state().screen.Flash(0, 0, 0, 0, 0);
        g.state().screen.StopMapAnimation();
        g.state().pictures.EraseAll();
    }
    static void RecoverParty(TGameContext& g) {
        TLcfgPartyInfo& party = g.state().partyInfo;
        for (int32_t i = 0; i < party.memberCount(); ++i) party.memberAt(i)->fullRecovery();
    }
    // An empty party is not a fallen one.
    static bool PartyAllDown(TGameContext& g) {
        const TLcfgPartyInfo& party = g.state().partyInfo;
        for (int32_t i = 0; i < party.memberCount(); ++i) {
            if (party.memberAt(i)->isAlive()) return false;
        }
        return party.memberCount() > 0;
    }
    // The zan:: is needed: the plain name would find this method itself and recurse without end.
    static void ClearFace(TGameContext& g) { zan::ClearFace(g); }
};

}  // namespace

TLcfFieldScene::TLcfFieldScene(TGameContext& game) : TLcfScene(game), renderer_(game) {
    // Map rows under the fully open, opaque message window are not drawn.
    renderer_.rowHidden = [this](int y) {
        // this-> is needed because the constructor's parameter of the same name hides the method.
        TLcfMessageWindow& window = this->game().messageWindow();
        if (!window.IsOpenAndOpaque()) return false;
        // A row counts as hidden only when its full 16 pixels lie under the window. With the
        // window at the top, a row at y 64 ends at 79 and is skipped, while one at 70 reaches past
        // 80 and is still drawn.
        if (window.y < 80) return y <= 64;
        if (window.y < 160) return y >= 80 && y <= 144;
        return y >= 160;
    };
}

// Clearing entered makes the next Update fade in, and a teleport still waiting is dropped.
void TLcfFieldScene::Reset() {
    TLcfScene::Reset();
    entered = false;
    teleportRequested = false;
    teleportMap = teleportX = teleportY = 0;
    forceDrawNextFrame = false;
    renderer_.Reset();
}

std::pair<int, int> TLcfFieldScene::HeroScreenPosition() const {
    TLcfgParty& party = const_cast<TGameContext&>(game()).state().party;
    return {party.ScreenX(), party.ScreenY()};
}

// Runs one field frame in a fixed order. The interpreter steps after characters, window, timer and
// effects, and ExecuteTeleport follows it, so a teleport requested in that step can happen within
// the same frame. The scene number is looked at last, when everything that may change it has run.
void TLcfFieldScene::Update() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    if (!entered) {
        FadeIn(10);
        entered = true;
    }
    if (TFieldSeams::MessageWindowClosing(g)) TFieldSeams::ClearMessageReuse(g);
    UpdateFieldCharacters(g);
    TFieldSeams::UpdateMessageWindow(g);
    TFieldSeams::UpdateTimer(g);
    TFieldSeams::UpdateScreenEffects(g);
    TFieldSeams::UpdatePictures(g);
    TFieldSeams::StepInterpreter(g);
    g.state().panorama.Step();
    ExecuteTeleport();
    if (TFieldSeams::MessageWindowAtSeventhClosingFrame(g)) forceDrawNextFrame = true;
    if (system.sceneNumber != scField) {
        FadeOut(10);
        // Makes the field fade in again when it is next updated after the other scene.
        entered = false;
    } else if (g.testPlay() && g.platform().HeldKeys().Has(TKey::F9)) {
        // Set after the check above, so this pass neither fades out nor clears entered.
        system.sceneNumber = scDebug;
    }
}

// Tone and shake are handed over before the renderer draws, so the map matches this frame's screen
// state. The timer is drawn last and stays on top of pictures and message window.
void TLcfFieldScene::Draw() {
    forceDrawNextFrame = false;
    const TLcfgScreen& screen = game().state().screen;
    renderer_.toneRed = screen.TintRed();
    renderer_.toneGreen = screen.TintGreen();
    renderer_.toneBlue = screen.TintBlue();
    renderer_.toneGray = screen.TintSaturation();
    renderer_.shakeX = screen.ShakeX();
    renderer_.shakeY = screen.ShakeY();
    renderer_.Draw();
    TFieldSeams::DrawEffectsPicturesAndMessage(game());
    TFieldSeams::DrawTimer(game());
}

// Only notes the target; ExecuteTeleport moves the party later. A second request before then
// replaces the first.
void TLcfFieldScene::RequestTeleport(std::int32_t map, std::int32_t x, std::int32_t y) {
    teleportRequested = true;
    teleportMap = map;
    teleportX = x;
    teleportY = y;
}

void TLcfFieldScene::ExecuteTeleport() {
    TGameContext& g = game();
    TLcfgParty& party = g.state().party;
    // While the party is leaving, the request stays set and is tried again on the next Update.
    if (!teleportRequested || party.leaving) return;
    TFieldSeams::CloseMessageWindow(g);
    // Read before the erase below, which would make a lit screen look dark. A screen that was dark
    // already gets neither erase nor show and stays dark.
    const bool dark = g.board().brightness() == 0;
    TLcfgSystem& system = g.state().system;
    const int erase = system.Transition(tkTeleportErase);
    if (!dark && erase != 20) {
        party.ResetAnimation();
        EraseScreen(erase);
    }
    while (teleportRequested) {
        // Cleared before the move, so a request made during the refresh sets it again and the loop
        // runs once more. The screen is shown only after the last move.
        teleportRequested = false;
        const std::int32_t oldMap = party.mapId;
        party.SetPosition(teleportMap, teleportX, teleportY);
        if (party.mapId != oldMap) TFieldSeams::MapChanged(g);
        if (g.board().brightness() == 0) party.ResetAnimation();
        RefreshAfterTeleport();
        g.draw().PumpMessages();
    }
    if (!dark) ShowScreen(system.Transition(tkTeleportShow));
}

// Goes through the events twice: the marks of all are cleared before the parallel common events
// run, and only then is each event updated on its new map.
void TLcfFieldScene::RefreshAfterTeleport() {
    TLcfgSaveData& state = game().state();
    for (int32_t i = 0; i < state.map.events.Count(); ++i)
        state.map.events.ItemAt(i)->updatedThisFrame = 0;
    for (int32_t i = 0; i < state.commonEvents.Count(); ++i) {
        state.commonEvents.RunParallel(*state.commonEvents.ItemAt(i));
    }
    for (int32_t i = 0; i < state.map.events.Count(); ++i)
        state.map.events.ItemAt(i)->FrameUpdate();
}

void TLcfFieldScene::StartBattle() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    TFieldSeams::CloseMessageWindow(g);
    if (system.Transition(tkTeleportErase) != 20) g.state().party.ResetAnimation();
    FrameStep();
    // Saved before the battle music starts, as currentMusic would no longer name the field's tune
    // afterwards.
    system.preBattleMusic.Assign(system.currentMusic);
    MelvoxStopSound(g.audio());
    system.PlaySystemSound(skBattleStart);
    system.PlayMusic(system.SystemMusic(mkBattle));
    TFieldSeams::ClearFace(g);
    // A battle begun on a dark screen leaves it dark when it ends; the flash shows only on a lit
    // screen.
    const bool dark = g.board().brightness() == 0;
    // When the battle scene is absent or of another type the cast gives null and the setting is
    // skipped.
    if (auto* battle = dynamic_cast<TLcfBattleScene*>(g.scene(scBattle))) {
        battle->SetSkipReturnFade(dark);
    }
    if (!dark) Flash();
    EraseScreen(system.Transition(tkBattleStartErase));
    system.sceneNumber = scBattle;
}

void TLcfFieldScene::InnSequence() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    TLcfMusic kept;
    // A copy, taken before the fade-out and the inn tune change the current music; it is played
    // again at the end.
    kept.Assign(system.currentMusic);
    system.FadeOutMusic(800);
    TFieldSeams::CloseMessageWindow(g);
    g.state().party.ResetAnimation();
    FadeOut(3);
    system.PlayMusic(system.SystemMusic(mkInn));
    TFieldSeams::RecoverParty(g);
    for (int frame = 0; frame < 600; ++frame) {
        // Waits for the inn tune to end, at most 600 frames. A looping tune would never end, so it
        // stops the wait at once, as does silence.
        if (!MelvoxGetMusicPlaying(g.audio()) || MelvoxGetMusicLooping(g.audio())) break;
        g.draw().Present();
        g.draw().WaitFrame();
    }
    system.PlayMusic(kept);
    FadeIn(3);
}

void TLcfFieldScene::CheckGameOver() {
    TGameContext& g = game();
    if (!TFieldSeams::PartyAllDown(g)) return;
    TLcfgSystem& system = g.state().system;
    // Only the field waits for its message window to finish closing. Update and FrameStep run by
    // hand here because closing needs further frames; other scenes go straight to the music and
    // the switch.
    if (system.sceneNumber == scField) {
        TFieldSeams::CloseMessageWindow(g);
        while (TFieldSeams::MessageWindowShown(g)) {
            Update();
            FrameStep();
        }
    }
    system.PlayMusic(system.SystemMusic(mkGameOver));
    system.sceneNumber = scGameOver;
    FadeOut(3);
}

}  // namespace zan
