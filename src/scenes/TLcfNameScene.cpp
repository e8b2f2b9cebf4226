// The name entry scene.
#include "scenes/TLcfNameScene.h"

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/TResourceLookup.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/TLcfSystemGraphic.h"

namespace zan {

namespace {

// Runs the entry of an actor's name from a grid of characters. The first Update calls Start, which
// loads the face and opens the windows; later ones move the cursor and handle a decision or cancel
// press. The text being typed lives in nameView and reaches the actor only on confirmation, after
// which Finish returns to the field. Set actor, page and startWithName after Reset and before that
// first Update, since Reset clears them and Start reads them.
constexpr int kFaceSize = 48;

}  // namespace

TLcfNameScene::TLcfNameScene(TGameContext& game)
    : TLcfScene(game), faceWindow(game), nameView(game), grid(game) {}

void TLcfNameScene::Sound(int kind) {
    game().state().system.PlaySystemSound(static_cast<TSystemSoundKind>(kind));
}

// Clearing started makes the next Update run Start again.
void TLcfNameScene::Reset() {
    TLcfScene::Reset();
    faceWindow.Hide();
    nameView.Hide();
    grid.Hide();
    face.FreePixels();
    actor = 0;
    page = 0;
    startWithName = false;
    started = false;
}

void TLcfNameScene::Start() {
    TGameContext& g = game();
    TLcfgPlayerItem& hero = g.state().actors.actorById(actor);
    started = true;
    face.SetSize(kFaceSize, kFaceSize);
    face.Clear();
    face.transparent = true;
    const TGraphicRef faceRef = hero.face();
    // Without a face name the square stays cleared.
    if (!faceRef.name.empty()) {
        const int index = faceRef.index;
        // Faces lie four to a row: index 5 is read from x 48, y 48.
        face.LoadFromFile(g.lookup().FindResourceFile(faceRef.name, "FaceSet", kPictureExtensions),
                          (index % 4) * kFaceSize, (index / 4) * kFaceSize, false);
    }
    g.board().Clear(0);
    faceWindow.SetupBox(32, 8, 64, 64);
    nameView.SetupView();
    grid.SetupGrid(page);
    nameView.SetName(startWithName ? hero.name() : std::string());
    FadeIn(20);
}

// The fade out comes before Reset, which hides the windows and frees the face.
void TLcfNameScene::Finish() {
    FadeOut(20);
    Reset();
    game().state().system.sceneNumber = scField;
}

// Rows wrap over 9, columns over 10; an empty cell is passed over in the direction pressed, and
// else left for the cell before it.
void TLcfNameScene::MoveCursor() {
    const std::uint16_t keys = game().input().repeatButtons;
    const int rows = TLcfNameInputWindow::kRows, columns = TLcfNameInputWindow::kColumns;
    int row = grid.row(), column = grid.column();
    if (keys & btDown) row = (row + 1) % rows;
    // Adding rows - 1 instead of subtracting 1 keeps the remainder from going negative: row 0
    // becomes 8 of 9.
    if (keys & btUp) row = (row + rows - 1) % rows;
    if (keys & btRight) column = (column + 1) % columns;
    if (keys & btLeft) column = (column + columns - 1) % columns;
    // Captures by reference, so each call tests the row and column as they stand by then.
    auto empty = [&] { return TLcfNameInputWindow::Cell(grid.page, row, column) == nullptr; };
    if (empty()) {
        if (keys & btRight) column = (column + 1) % columns;
        if (keys & btLeft) column = (column + columns - 1) % columns;
    }
    // Also catches up and down moves that land on an empty cell, where neither sideways step above
    // applies.
    if (empty()) column = (column + columns - 1) % columns;
    // Ending on the starting cell gives no sound.
    if (row == grid.row() && column == grid.column()) return;
    Sound(skCursor);
    grid.MoveTo(row, column);
}

void TLcfNameScene::Update() {
    if (!started) Start();
    TGameContext& g = game();
    faceWindow.Update();
    nameView.Update();
    grid.Update();
    // Runs before the buttons are read, so a direction and decision arriving together act on the
    // new cell.
    MoveCursor();
    const std::uint16_t pressed = g.input().pressedButtons;
    const std::string& name = nameView.name();
    if (pressed & btDecision) {
        const int row = grid.row(), column = grid.column();
        TLcfgPlayerItem& hero = g.state().actors.actorById(actor);
        if (row == TLcfNameInputWindow::kCommandRow &&
            column == TLcfNameInputWindow::kFinishColumn) {
            Sound(skDecision);
            // Confirming an empty name fills in the actor's current one and stays on the screen,
            // so it takes another press to accept it.
            if (!name.empty()) {
                hero.setName(name);
                Finish();
            } else {
                nameView.SetName(hero.name());
            }
        } else if (row == TLcfNameInputWindow::kCommandRow &&
                   column == TLcfNameInputWindow::kToggleColumn) {
            Sound(skDecision);
            // Swaps between pages 0 and 1.
            grid.SetPage(1 - grid.page);
        } else if (const char* cell = grid.CurrentCell()) {
            // Room is counted at two bytes a character, so another is taken only while two bytes
            // are still free.
            if (name.size() > TLcfNameViewWindow::kMaxBytes - 2) {
                Sound(skBuzzer);
            } else {
                Sound(skDecision);
                nameView.SetName(name + cell);
                // Once the name is exactly full the cursor jumps to the finish cell, and the next
                // decision press confirms.
                if (nameView.name().size() == TLcfNameViewWindow::kMaxBytes) {
                    grid.MoveTo(TLcfNameInputWindow::kCommandRow,
                                TLcfNameInputWindow::kFinishColumn);
                }
            }
        }
    } else if (pressed & btCancel) {
        Sound(skCancel);
        // Drops the last two bytes. The size test keeps the unsigned subtraction from wrapping on
        // an empty name.
        if (name.size() > 1) nameView.SetName(name.substr(0, name.size() - 2));
    }
}

void TLcfNameScene::Draw() {
    TGameContext& g = game();
    TVeloraBoard& board = g.board();
    board.FillRect({0, 0, 320, 240}, g.state().system.systemGraphic().BackdropColor());
    if (!started) return;
    faceWindow.Draw();
    nameView.Draw();
    grid.Draw();
    // Drawn last to lie over its window: the 64 pixel box at 32, 8 leaves 8 pixels on each side of
    // the 48 pixel face.
    if (face.width() > 0) board.DrawSheet(40, 16, face, face.Bounds());
}

}  // namespace zan
