// The screen family: erase and show, tint, flash, shake, weather, pictures, the battle
// animation on the map, and the wait.
#include "script/commands/ScreenCommands.h"

#include <algorithm>

#include "context/TGameContext.h"
#include "party/TScriptState.h"
#include "script/TCharacterReference.h"
#include "script/TLcfgBaseScripter.h"
#include "script/commands/StateCommands.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// Tenths of a second in frames.
int32_t Frames(int32_t tenths) {
    // The product is formed in 64 bits so that a large count cannot overflow before the clamp. 10
    // tenths give 60 frames, a negative count gives 0, and 400000000 tenths stop at 1 << 30
    // instead of wrapping.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{tenths} * 6, 0, 1 << 30));
}

// The wait of a command with `frames` when its wait parameter is set.
void WaitWith(TScriptCall& call, int32_t waitParam, int32_t frames) {
    // A zero-length effect with its wait parameter set still holds the script for one frame. With
    // the parameter clear, waitCounter keeps its old value.
    if (call.P(waitParam) != 0) call.scripter.waitCounter = std::max(1, frames);
}

// Reads the parameters that showing and moving a picture have in common. When parameter 1 is set,
// parameters 2 and 3 are variable numbers instead of coordinates. Parameters 4 and 7 are left out
// because CmdShowPicture passes them on separately as flags.
TPictureValues PictureValues(TScriptCall& call) {
    TPictureValues v;
    const bool fromVariables = call.P(1) != 0;
    v.x = fromVariables ? Variable(call.game, call.P(2)) : call.P(2);
    v.y = fromVariables ? Variable(call.game, call.P(3)) : call.P(3);
    v.magnification = call.P(5);
    v.transparency = call.P(6);
    v.red = call.P(8);
    v.green = call.P(9);
    v.blue = call.P(10);
    v.saturation = call.P(11);
    v.effect = call.P(12);
    v.effectStrength = call.P(13);
    return v;
}

}  // namespace

void CmdEraseScreen(TScriptCall& call) {
    call.game.messageWindow().Hide();
    TSceneRequests& scenes = call.game.state().scenes();
    // The erase request is made only while the screen is shown, so a second erase in a row does
    // not start another one.
    if (scenes.ScreenShown()) scenes.EraseScreen(call.P(0));
}

void CmdShowScreen(TScriptCall& call) {
    call.game.messageWindow().Hide();
    call.game.state().scenes().ShowScreen(call.P(0));
}

void CmdTintScreen(TScriptCall& call) {
    const int32_t frames = Frames(call.P(4));
    call.game.state().screen.Tint(call.P(0), call.P(1), call.P(2), call.P(3), frames);
    WaitWith(call, 5, frames);
}

void CmdFlashScreen(TScriptCall& call) {
    const int32_t frames = Frames(call.P(4));
    call.game.state().screen.Flash(call.P(0), call.P(1), call.P(2), call.P(3), frames);
    WaitWith(call, 5, frames);
}

void CmdShakeScreen(TScriptCall& call) {
    const int32_t frames = Frames(call.P(2));
    call.game.state().screen.Shake(call.P(0), call.P(1), frames);
    WaitWith(call, 3, frames);
}

void CmdWeather(TScriptCall& call) {
    call.game.state().screen.SetWeather(call.P(0), call.P(1));
}

void CmdShowPicture(TScriptCall& call) {
    TLcfgPictureItem* p = call.game.state().pictures.Slot(call.P(0));
    // Slot gives null for a number it has no picture for, and the command then does nothing.
    if (!p) return;
    p->Show(call.line.text, PictureValues(call), call.P(4) != 0, call.P(7) != 0);
}

void CmdMovePicture(TScriptCall& call) {
    TLcfgPictureItem* p = call.game.state().pictures.Slot(call.P(0));
    if (!p) return;
    const int32_t frames = Frames(call.P(14));
    p->Move(PictureValues(call), frames);
    // The wait uses the same frame count as the move, so the script resumes as the move's time
    // runs out.
    WaitWith(call, 15, frames);
}

void CmdErasePicture(TScriptCall& call) {
    if (TLcfgPictureItem* p = call.game.state().pictures.Slot(call.P(0))) p->Erase();
}

void CmdMapAnimation(TScriptCall& call) {
    TLcfgScreen& screen = call.game.state().screen;
    // kThisEvent stands for the event that owns the running frame, so it is replaced by that
    // event's number here.
    const int32_t target = call.P(1) == kThisEvent ? call.frame.ownerEventId : call.P(1);
    screen.ShowMapAnimation(call.P(0), target, call.P(3) != 0);
    if (call.P(2) != 0) call.scripter.waitCounter = screen.MapAnimationFrames(call.P(0));
}

void CmdWait(TScriptCall& call) {
    // A wait of 0 still lasts one frame.
    call.scripter.waitCounter = std::max(1, Frames(call.P(0)));
}

}  // namespace zan
