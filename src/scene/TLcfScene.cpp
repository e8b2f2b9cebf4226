// The scene base: frame step, fades, flash and screen transitions.
#include "scene/TLcfScene.h"

#include <algorithm>
#include <cmath>

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/TVeloraDraw.h"
#include "scene/TScreenTransition.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

// Plays the screen effects by ramping the board's brightness or by moving between two pictures.
// ShowScreen and EraseScreen capture the before and after states in oldPicture and newPicture, and
// RunTransition then presents at once, fades, or steps a TScreenTransition. These calls block
// until the effect has ended. Brightness stays on the shared board between calls, and it decides
// how a later fade runs.
TLcfScene::TLcfScene(TGameContext& game) : game_(game) {}

void TLcfScene::Reset() {
    oldPicture.Clear(0);
    newPicture.Clear(0);
}

void TLcfScene::FrameStep() {
    TVeloraDraw& draw = game_.draw();
    if (draw.ShouldDraw()) DrawAndPresent();
    draw.WaitFrame();
}

void TLcfScene::DrawAndPresent() {
    Draw();
    game_.draw().Present();
}

void TLcfScene::ClearInput() {
    game_.input().ClearInput();
}

void TLcfScene::FadeIn(double speed) {
    TVeloraBoard& board = game_.board();
    // The sum is kept as a double because the board is given whole units; at speed 0.5 a value
    // read back from it would never leave 0. The speed must be above 0 or the loop does not end.
    double value = board.brightness();
    while (board.brightness() < 100) {
        value += speed;
        board.SetBrightness(std::min(static_cast<int>(value), 100));
        FrameStep();
    }
    // FrameStep may have skipped drawing the last step, so the final brightness is presented here
    // in any case.
    DrawAndPresent();
    ClearInput();
}

void TLcfScene::FadeOut(double speed) {
    TVeloraBoard& board = game_.board();
    double value = board.brightness();
    while (board.brightness() > 0) {
        value -= speed;
        board.SetBrightness(std::max(static_cast<int>(value), 0));
        FrameStep();
    }
    DrawAndPresent();
    ClearInput();
}

void TLcfScene::Flash() {
    TVeloraBoard& board = game_.board();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 10; ++i) {
            board.SetBrightness(200 - 10 * i);
            FrameStep();
        }
    }
    board.SetBrightness(100);
    DrawAndPresent();
    ClearInput();
}

void TLcfScene::ShowScreen(int type) {
    TVeloraBoard& board = game_.board();
    // A fade keeps the current brightness, since RunTransition chooses between FadeIn and
    // CrossFade by it.
    if (type != ttFade) board.SetBrightness(100);
    // The old screen must be saved before Draw overwrites the board. It is put back afterwards
    // because the piece types paint the new picture over it bit by bit.
    oldPicture.CopyFromBoard(0, 0, {0, 0, 320, 240}, board);
    Draw();
    newPicture.CopyFromBoard(0, 0, {0, 0, 320, 240}, board);
    board.CopyFromBoard(0, 0, {0, 0, 320, 240}, oldPicture);
    RunTransition(true, type);
    ClearInput();
}

void TLcfScene::EraseScreen(int type) {
    TVeloraBoard& board = game_.board();
    Draw();
    oldPicture.CopyFromBoard(0, 0, {0, 0, 320, 240}, board);
    newPicture.Clear(0);
    RunTransition(false, type);
    board.SetBrightness(0);
    Draw();
    ClearInput();
}

void TLcfScene::RunTransition(bool show, int type) {
    TVeloraDraw& draw = game_.draw();
    TVeloraBoard& board = game_.board();
    if (type == ttInstant) {
        board.CopyFromBoard(0, 0, {0, 0, 320, 240}, newPicture);
        draw.Present();
        return;
    }
    if (type == ttFade) {
        if (!show) {
            FadeOut(3);
        } else if (board.brightness() < 100) {
            FadeIn(3);
        } else {
            CrossFade();
        }
        return;
    }
    std::pair<int, int> focus{160, 120};
    if (game_.state().system.sceneNumber == scField) {
        if (const TLcfScene* field = game_.scene(scField)) focus = field->HeroScreenPosition();
    }
    TScreenTransition transition(show, type, oldPicture, newPicture, game_.random());
    for (int i = 0; i < TScreenTransition::kSteps; ++i) {
        // Pieces add up on the board, so a step left out when the program is behind would leave
        // holes. Compose rebuilds the whole screen and can be skipped.
        if (transition.PaintsPieces()) transition.PaintPieces(i, board);
        if (draw.ShouldDraw()) {
            if (transition.Composes()) transition.Compose(i, board, focus.first, focus.second);
            draw.Present();
        }
        draw.WaitFrame();
    }
}

void TLcfScene::CrossFade() {
    TVeloraDraw& draw = game_.draw();
    for (int i = 0; i < TScreenTransition::kSteps; ++i) {
        if (draw.ShouldDraw()) {
            // The weight falls from 256 at step 0 through 128 at step 20 to 0 at step 40.
            const int w = 256 - static_cast<int>(6.4 * i);
            CrossFadeBoards(game_.board(), oldPicture, newPicture, w);
            draw.Present();
        }
        draw.WaitFrame();
    }
    ClearInput();
}

}  // namespace zan
