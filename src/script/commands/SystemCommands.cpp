// The system family: system music, sounds, graphic and transitions, saving and menu access, key
// input, and the commands that hand control to another scene.
#include "script/commands/SystemCommands.h"

#include "audio/Melvox.h"
#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/VeloraExceptions.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfGround.h"
#include "data/TLcfMusic.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "party/TScriptState.h"
#include "script/TLcfgBaseScripter.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgBattleRequest.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// The system music kinds of the command, in its parameter's order (the title has none).
constexpr TSystemMusicKind kMusicKinds[] = {mkBattle, mkBattleEnd, mkInn,     mkBoat,
                                            mkShip,   mkAirship,   mkGameOver};

}  // namespace

void CmdSystemMusic(TScriptCall& call) {
    const int32_t kind = call.P(0);
    // The kind is an index into kMusicKinds, not a TSystemMusicKind value: 2 selects mkInn, and 7
    // is already out of range. The check must come before the lookup, and a bad kind leaves the
    // settings unchanged.
    if (kind < 0 || kind >= static_cast<int32_t>(std::size(kMusicKinds))) return;
    TLcfMusic music;
    music.fileName = call.line.text;
    music.fadeIn = call.P(1);
    music.volume = call.P(2);
    music.tempo = call.P(3);
    music.balance = call.P(4);
    call.game.state().system.SetSystemMusic(kMusicKinds[kind], music);
}

void CmdSystemSound(TScriptCall& call) {
    const int32_t kind = call.P(0);
    // Unlike the music kinds, this number is cast straight to the enum, so the command's order and
    // TSystemSoundKind's order have to agree. The check keeps the cast within the known kinds.
    if (kind < 0 || kind >= kSystemSoundKinds) return;
    TLcfSound sound;
    sound.fileName = call.line.text;
    sound.volume = call.P(1);
    sound.tempo = call.P(2);
    sound.balance = call.P(3);
    call.game.state().system.SetSystemSound(static_cast<TSystemSoundKind>(kind), sound);
}

void CmdSystemGraphic(TScriptCall& call) {
    call.game.state().system.SetSystemGraphic(call.line.text, call.P(0), call.P(1));
}

void CmdScreenTransition(TScriptCall& call) {
    const int32_t kind = call.P(0);
    if (kind < 0 || kind >= kTransitionKinds) return;
    call.game.state().system.SetTransition(static_cast<TTransitionKind>(kind), call.P(1));
}

void CmdStartBattle(TScriptCall& call) {
    TGameContext& game = call.game;
    TLcfgSaveData& state = game.state();
    TLcfgBattleRequest battle;
    // Mode 0 takes the troop number from the parameter, mode 1 from a variable, and other modes
    // give troop 0.
    battle.troopId = call.P(0) == 0 ? call.P(1) : call.P(0) == 1 ? Variable(game, call.P(1)) : 0;
    // The backdrop comes from the first source that applies: the name in the command, then the
    // override held by the system state, then the terrain under the party. If the terrain is not
    // found either, the request keeps its default backdrop.
    if (call.P(2) == 1) {
        battle.backdrop = call.line.text;
    } else if (!state.system.battleBackgroundOverride.empty()) {
        battle.backdrop = state.system.battleBackgroundOverride;
    } else if (const TLcfGroundItem* t =
                   game.database().terrains.FindById(state.party.TerrainId())) {
        battle.backdrop = t->battleBackground;
    }
    battle.canEscape = call.P(3) > 0;
    battle.defeatContinues = call.P(4) > 0;
    battle.firstStrike = call.P(5) != 0;
    // The request and the lines after this command share the frame's slot for this indent, so
    // nested battles at different indents do not have to share one result.
    battle.result = call.frame.SlotOf(call.line.indent);
    // Only an escape mode of exactly 1 sets endOnEscape. Mode 2 also allows escape through
    // canEscape above but leaves this flag at 0. It is written for each battle, so an earlier
    // battle's setting does not linger.
    call.scripter.endOnEscape = call.P(3) == 1 ? 1 : 0;
    state.scenes().StartBattle(battle);
}

void CmdOpenShop(TScriptCall& call) {
    SetEventMessage(call.game, true);
    TShopCall shop;
    shop.kind = call.P(0);
    shop.wording = call.P(1);
    // The goods start at parameter 4 and run to the end of the line, so a line with seven
    // parameters offers three items, and one with four or fewer offers none.
    for (int32_t i = 4; i < call.line.ParamCount(); ++i) shop.items.push_back(call.P(i));
    call.game.messageWindow().Hide();
    call.game.state().scenes().OpenShop(shop, call.frame.SlotOf(call.line.indent));
}

void CmdNameEntry(TScriptCall& call) {
    call.game.messageWindow().Hide();
    call.game.state().scenes().OpenNameEntry({call.P(0), call.P(1), call.P(2)});
}

void CmdKeyInput(TScriptCall& call) {
    TLcfgBaseScripter& s = call.scripter;
    const bool directions = call.P(2) != 0;
    const bool decision = call.P(3) != 0;
    const bool cancel = call.P(4) != 0;
    // In the waiting form the handler only records what to wait for and which keys count. The
    // variable is not written here and pages are not refreshed, so code after this command must
    // not rely on a result until the wait is over.
    if (call.P(1) != 0) {
        s.awaitingKey = 1;
        s.keyInputVariable = call.P(0);
        s.keyInputDirections = directions ? 1 : 0;
        s.keyInputDecision = decision ? 1 : 0;
        s.keyInputCancel = cancel ? 1 : 0;
        call.game.input().Poll();
        return;
    }
    // Without waiting, the buttons held at this moment are turned into a code at once, and the
    // refresh after it lets pages react to the new value.
    SetVariable(call.game, call.P(0),
                KeyInputCode(call.game.input().heldButtons, directions, decision, cancel, false));
    call.game.state().map.RefreshPages();
}

void CmdOpenSaveScreen(TScriptCall& call) {
    call.game.state().scenes().OpenSaveScreen();
}

void CmdSaveAccess(TScriptCall& call) {
    // Stored as exactly 1 or 0, whatever nonzero value the parameter has.
    call.game.state().system.saveAllowed = call.P(0) != 0 ? 1 : 0;
}

void CmdOpenMenu(TScriptCall& call) {
    call.game.state().scenes().OpenMenu();
}

void CmdMenuAccess(TScriptCall& call) {
    call.game.state().system.menuAllowed = call.P(0) != 0 ? 1 : 0;
}

void CmdGameOver(TScriptCall& call) {
    TLcfgSystem& system = call.game.state().system;
    // The music is looked up in the system settings, so a script that replaced the game over music
    // with CmdSystemMusic hears its own choice.
    system.PlayMusic(system.SystemMusic(mkGameOver));
    call.game.state().scenes().FadeOutScene(3);
    system.sceneNumber = scGameOver;
}

void CmdReturnToTitle(TScriptCall& call) {
    MelvoxStopMusic(call.game.audio());
    MelvoxStopSound(call.game.audio());
    // The exception leaves the handler and unwinds through its callers, so nothing placed after it
    // would run. Music and sound have to be stopped before it.
    throw EVeloraDrawReset();
}

}  // namespace zan
