// The save and load scene.
#include "scenes/TLcfSaveFileScene.h"

#include <cstdio>
#include <exception>

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/TVeloraDraw.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMusic.h"
#include "data/TLcfVocabulary.h"
#include "field/TLcfgMap.h"
#include "scenes/TLcfFieldScene.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/TLcfSystemGraphic.h"

namespace zan {

// Lets the player pick one of the save slots and then writes it or continues the game from it. The
// opened flag drives the flow: the first Update after Reset or Leave runs Open, which rebuilds the
// slot windows and picks the starting slot, and later updates scroll, move the cursor and act on
// the keys. Reset clears saveMode and fromMenu, so a caller has to set them after it and before
// that first Update. Every way out runs Leave first and sets the next scene number afterwards.
TLcfSaveFileScene::TLcfSaveFileScene(TGameContext& game) : TLcfScene(game), helpWindow(game) {
    for (int n = 1; n <= kSlots; ++n)
        slotWindows.push_back(std::make_unique<TLcfSaveFileWindow>(game));
}

void TLcfSaveFileScene::Reset() {
    TLcfScene::Reset();
    opened = false;
    helpWindow.Hide();
    saveMode = false;
    fromMenu = false;
    cursor = 1;
    topSlot = 1;
    frameCount = 0;
    scrollOffset = 0;
}

void TLcfSaveFileScene::Open() {
    TGameContext& g = game();
    g.board().Clear(0);
    g.draw().Present();
    opened = true;

    const TLcfVocabulary& words = g.database().vocabulary;
    helpWindow.Setup(0, 0, false, 32, 320);
    helpWindow.DrawText(8, 8, true, 0, saveMode ? words.saveChooseFile : words.loadChooseFile);

    // Build reads each slot's saveTime, which the search for the newest save below depends on.
    for (int n = 1; n <= kSlots; ++n) Slot(n).Build(n, saveMode);

    if (saveMode) {
        cursor = g.state().system.lastSaveSlot;
        // The remembered slot can lie outside the list, for instance when it is 0, and Slot does
        // not check its argument.
        if (cursor < 1 || cursor > kSlots) cursor = 1;
    } else {
        // The newest save; the first of equal times wins, slot 1 when none holds a save.
        double best = -1;
        cursor = 1;
        for (int n = 1; n <= kSlots; ++n) {
            if (Slot(n).saveTime > best) {
                best = Slot(n).saveTime;
                cursor = n;
            }
        }
    }
    // Puts the chosen slot third of the three in view where it can: cursor 7 gives top slot 5,
    // cursor 2 gives 1. The largest result is 13, so the view does not run past slot 15.
    topSlot = std::max(1, cursor - 2);
    Slot(cursor).SetCursorActive(true);
    frameCount = 0;
    FadeIn(20);
}

void TLcfSaveFileScene::Leave() {
    FadeOut(20);
    game().board().Clear(0);
    game().draw().Present();
    // Makes the next Update open the scene afresh, and Draw do nothing until then.
    opened = false;
    helpWindow.Hide();
    frameCount = 0;
    scrollOffset = 0;
}

// Expects a step of 1 or -1 that stays within the slots; Update checks that. When the cursor
// leaves the three visible slots, topSlot changes at once and scrollOffset cancels the jump: from
// slot 3 to 4 the top becomes 2, and the offset of -64 draws the windows where they were, from
// where Update slides them into place.
void TLcfSaveFileScene::MoveCursor(int step) {
    game().state().system.PlaySystemSound(skCursor);
    Slot(cursor).SetCursorVisible(false);
    cursor += step;
    Slot(cursor).SetCursorActive(true);
    if (step > 0 && cursor - 3 >= topSlot) {
        ++topSlot;
        scrollOffset = -64;
    } else if (step < 0 && cursor < topSlot) {
        --topSlot;
        scrollOffset = 64;
    }
}

void TLcfSaveFileScene::ContinueFromSlot() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    system.PlaySystemSound(skDecision);
    system.FadeOutMusic(800);
    Leave();
    // These waits run inside the call, so the scene takes no input until the music has been
    // stopped and the load has been tried.
    for (int i = 0; i < 48; ++i) g.draw().WaitFrame();
    g.state().system.StopMusic();
    for (int i = 0; i < 16; ++i) g.draw().WaitFrame();
    // The file may have gone since the slots were read: back to the title then.
    try {
        if (!g.state().Load(cursor)) {
            g.state().system.sceneNumber = scTitle;
            return;
        }
    } catch (const std::exception& e) {
        // A file that cannot be read has given the game back as it was: it goes on here, with
        // its music, and the player chooses again.
        TLcfgSystem& restored = g.state().system;
        restored.PlaySystemSound(skBuzzer);
        std::fprintf(stderr, "zanplay: %s cannot be loaded: %s\n",
                     g.state().SavePath(cursor).c_str(), e.what());
        // Leave has already cleared opened, so the next Update opens the list again and rereads
        // the headers.
        restored.sceneNumber = scSaveFile;
        TLcfMusic music;
        music.Assign(restored.currentMusic);
        restored.PlayMusic(music, true);
        return;
    }
    // The system is fetched again after the load, and its scene number is overwritten so that play
    // goes on from the field.
    TLcfgSystem& loaded = g.state().system;
    loaded.sceneNumber = scField;
    TLcfMusic music;
    music.Assign(loaded.currentMusic);
    // Changes the local music alone, so the track starts without a fade while the loaded state
    // keeps its own setting.
    music.fadeIn = 0;
    loaded.PlayMusic(music, true);
    g.state().map.RefreshPages();
    // Leave faded the screen out, so the field has to be faded in again.
    if (TLcfScene* field = g.scene(scField)) field->FadeIn(3);
}

void TLcfSaveFileScene::Decide() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    if (saveMode) {
        // The slot and the raised count are set before Save so that the state being written
        // already holds them. The old values are kept for a failed write: a count of 7 goes to 8
        // and returns to 7.
        const int32_t slotBefore = system.lastSaveSlot;
        const int32_t countBefore = system.gameSaveCount;
        system.lastSaveSlot = cursor;
        ++system.gameSaveCount;
        try {
            g.state().Save(cursor);
        } catch (const std::exception& e) {
            // A save that cannot be written costs nothing of the game: it is said, and the
            // player may choose another slot or leave.
            system.lastSaveSlot = slotBefore;
            system.gameSaveCount = countBefore;
            system.PlaySystemSound(skBuzzer);
            std::fprintf(stderr, "zanplay: %s\n", e.what());
            // Setting the window up again removes the prompt. The error text then stays until the
            // scene opens again or another save fails.
            helpWindow.Setup(0, 0, false, 32, 320);
            helpWindow.DrawText(8, 8, true, 0, e.what());
            return;
        }
        system.PlaySystemSound(skDecision);
        Leave();
        g.state().system.sceneNumber = fromMenu ? scMenu : scField;
    } else if (Slot(cursor).HoldsSave()) {
        ContinueFromSlot();
    } else {
        system.PlaySystemSound(skBuzzer);
    }
}

void TLcfSaveFileScene::Update() {
    TGameContext& g = game();
    if (!opened) Open();
    helpWindow.Update();
    for (auto& window : slotWindows) window->Update();
    ++frameCount;

    if (scrollOffset > 0) scrollOffset = std::max(0, scrollOffset - 8);
    if (scrollOffset < 0) scrollOffset = std::min(0, scrollOffset + 8);
    // A scroll of 64 pixels takes eight updates at 8 each, and keys pressed before the last of
    // them are ignored. Without this return a second move could replace the offset halfway.
    if (scrollOffset != 0) return;

    const TMultiInput& input = g.input();
    if ((input.repeatButtons & btDown) && cursor < kSlots) {
        MoveCursor(1);
    } else if ((input.repeatButtons & btUp) && cursor > 1) {
        MoveCursor(-1);
    }
    // Tested apart from the movement, so a decision in the same update applies to the slot just
    // reached.
    if (input.pressedButtons & btDecision) {
        Decide();
    } else if (input.pressedButtons & btCancel) {
        g.state().system.PlaySystemSound(skCancel);
        Leave();
        // Load mode goes to the title whatever fromMenu says; that flag matters for saving alone.
        g.state().system.sceneNumber = !saveMode ? scTitle : fromMenu ? scMenu : scField;
    }
}

void TLcfSaveFileScene::Draw() {
    if (!opened) return;
    TGameContext& g = game();
    for (int n = 1; n <= kSlots; ++n) {
        TLcfSaveFileWindow& window = Slot(n);
        // At rest the top slot lies at 40 and the next two at 104 and 168, which fills the space
        // between the bars.
        window.y = (n - topSlot) * 64 + 40 - scrollOffset;
        window.Draw();
    }
    // The help window and the two bars are drawn after the slots, because a scrolling slot reaches
    // into their areas and has to be covered there.
    helpWindow.Draw();
    TLcfSystemGraphic& graphic = g.state().system.systemGraphic();
    TVeloraBoard& board = g.board();
    board.FillRect(RectOfSize(0, 32, 320, 8), graphic.BackdropColor());
    board.FillRect(RectOfSize(0, 232, 320, 8), graphic.BackdropColor());
    // The arrows show for 20 frames and hide for 20. The lower one stops at top slot 13, when slot
    // 15 is in view.
    if ((frameCount / 20) % 2 == 0) {
        if (topSlot > 1) graphic.DrawMoreAboveArrow(board, 152, 32);
        if (topSlot < kSlots - 2) graphic.DrawMoreBelowArrow(board, 152, 232);
    }
}

}  // namespace zan
