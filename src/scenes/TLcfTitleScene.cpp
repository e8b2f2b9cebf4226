// The title scene.
#include "scenes/TLcfTitleScene.h"

#include <stdexcept>

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/TResourceLookup.h"
#include "core/TVeloraDraw.h"
#include "core/VeloraExceptions.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMapTree.h"
#include "data/TLcfVocabulary.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfSaveFileScene.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSaveHeader.h"
#include "state/TLcfgSystem.h"

namespace zan {

// Runs the title in two stages. The first Update calls Prepare, which goes through logos, picture,
// music and fades before it returns; later updates run the command window and act on a decision.
// New game and continue both pass through Leave, which resets the scene but keeps firstVisit
// false, so a return to the title prepares it again without logos and with the cursor on continue.
TLcfTitleScene::TLcfTitleScene(TGameContext& game) : TLcfScene(game), window(game) {}

void TLcfTitleScene::Reset() {
    TLcfScene::Reset();
    prepared = false;
    firstVisit = true;
    picture.FreePixels();
    window.Hide();
}

bool TLcfTitleScene::AnySaveFile() {
    // The header alone is read; the game state is fresh at the title, so its header may change.
    TLcfgSaveData& state = game().state();
    // Slots 1 to 15 are tried until one header loads with a save time above 0; a header that loads
    // with time 0 does not count.
    bool found = false;
    for (int slot = 1; slot <= 15 && !found; ++slot) {
        found = state.LoadHeader(slot) && state.header.saveTime > 0;
    }
    // The loop leaves the last header it read in the game state, so it is cleared whether or not a
    // save was found.
    state.header.Reset();
    return found;
}

void TLcfTitleScene::ShowLogo(const char* name) {
    TGameContext& g = game();
    picture.LoadFromXyzResource(name, false);
    FadeIn(10);
    g.draw().ResetSchedule();
    // These 20 frames cannot be skipped; the 60 after them can, so a logo stands for 20 to 80
    // frames between its fades.
    for (int i = 0; i < 20; ++i) FrameStep();
    for (int i = 0; i < 60; ++i) {
        g.input().Poll();
        // The held state is tested, so a button already down when the fixed frames end cuts the
        // logo short at once.
        if (g.input().heldButtons & btDecision) break;
        FrameStep();
    }
    g.input().ClearInput();
    FadeOut(10);
}

void TLcfTitleScene::Prepare() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    // Set before the fades and frame steps below, because Draw returns at once while it is false.
    prepared = true;
    picture.SetSize(320, 240);
    if (firstVisit && g.showLogos()) {
        for (int i = 0; i < 10; ++i) FrameStep();
        for (const char* logo : {"LOGO1", "LOGO2", "LOGO3"}) ShowLogo(logo);
        g.showLogos() = false;
    }
    continueEnabled = AnySaveFile();
    const std::string& title = g.database().system.titleGraphic;
    // The sheet may still hold the last logo, which must not stay behind when the game names no
    // title picture.
    picture.FreePixels();
    picture.SetSize(320, 240);
    if (!title.empty()) {
        picture.LoadFromFile(g.lookup().FindResourceFile(title, "Title", kPictureExtensions),
                             false);
        picture.SetSize(320, 240);
    }
    if (g.showTitle()) system.PlayMusic(system.SystemMusic(mkTitle));

    const TLcfVocabulary& words = g.database().vocabulary;
    const std::size_t longest =
        std::max({words.newGame.size(), words.continueGame.size(), words.exitGame.size()});
    // Six pixels for each byte of the longest word, plus 16: 8 bytes give a width of 64 and x =
    // 128, which centres the window on 160.
    const int width = 6 * static_cast<int>(longest) + 16;
    const int x = 160 - width / 2;
    if (g.showTitle() && firstVisit) FadeIn(3);
    std::vector<TLcfCommandWindow::TCommand> commands = {
        {words.newGame, true}, {words.continueGame, continueEnabled}, {words.exitGame, true}};
    if (g.showTitle()) {
        window.SetupCommands(x, 148, firstVisit, 64, width, std::move(commands));
    } else {
        window.SetupCommands(x, 88, false, 64, width, std::move(commands));
    }
    window.SetCursorActive(true);
    if (!firstVisit) window.SetIndex(1);
    FadeIn(20);
}

void TLcfTitleScene::Leave() {
    FadeOut(20);
    game().board().Clear(0);
    game().draw().Present();
    Reset();
    // This has to follow Reset, which sets firstVisit back to true.
    firstVisit = false;
}

void TLcfTitleScene::NewGame() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    system.PlaySystemSound(skDecision);
    system.FadeOutMusic(800);
    Leave();
    for (int i = 0; i < 48; ++i) g.draw().WaitFrame();
    system.StopMusic();
    for (int i = 0; i < 16; ++i) g.draw().WaitFrame();
    system.sceneNumber = scField;
    g.state().Reset(g.database());
    // Written again because the reset of the whole state can take the scene number with it.
    g.state().system.sceneNumber = scField;
    const TLcfMapStartPosition& start = g.mapTree().start;
    // Map id 0 means that the map tree gives the party no starting place.
    if (start.partyMapId == 0) throw std::runtime_error("Create Start Party Position");
    auto* field = dynamic_cast<TLcfFieldScene*>(g.scene(scField));
    if (!field) return;
    field->RequestTeleport(start.partyMapId, start.partyX, start.partyY);
    // Carried out here instead of being left as a request, so the start map is in place before the
    // fade-in.
    field->ExecuteTeleport();
    field->FadeIn(3);
}

void TLcfTitleScene::Update() {
    TGameContext& g = game();
    if (!prepared) Prepare();
    window.Update();
    // A decision pressed before the window is fully open is ignored.
    if (!window.IsOpen() || !(g.input().pressedButtons & btDecision)) return;
    TLcfgSystem& system = g.state().system;
    switch (window.index) {
        case 0:
            NewGame();
            break;
        case 1:
            if (continueEnabled) {
                system.PlaySystemSound(skDecision);
                Leave();
                if (auto* load = dynamic_cast<TLcfSaveFileScene*>(g.scene(scSaveFile))) {
                    // The save file scene serves several purposes, so both flags are set before
                    // the scene number switches to it.
                    load->saveMode = false;
                    load->fromMenu = false;
                }
                g.state().system.sceneNumber = scSaveFile;
            } else {
                system.PlaySystemSound(skBuzzer);
            }
            break;
        default:
            system.PlaySystemSound(skDecision);
            system.FadeOutMusic(400);
            FadeOut(4);
            // Shutdown leaves the update by an exception, without passing through Leave.
            throw EVeloraDrawAbort();
    }
}

void TLcfTitleScene::Draw() {
    if (!prepared) return;
    TGameContext& g = game();
    TVeloraBoard& board = g.board();
    board.FillRect({0, 0, 320, 240}, g.state().system.systemGraphic().BackdropColor());
    // Prepare clears showLogos only after the last logo, so logos pass this test even when
    // showTitle is off; afterwards showTitle alone lets the picture through.
    if ((g.showLogos() || g.showTitle()) && picture.width() > 0) {
        board.DrawSheet(0, 0, picture, picture.Bounds());
    }
    window.Draw();
}

}  // namespace zan
