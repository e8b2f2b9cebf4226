// One save slot on the save and load screen.
#include "scenes/TLcfSaveFileWindow.h"

#include <string>

#include "context/TGameContext.h"
#include "core/TResourceLookup.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfVocabulary.h"
#include "graphics/TVeloraBoard.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSaveHeader.h"
#include "state/TLcfgSystem.h"
#include "ui/window/TextFormat.h"

namespace zan {

// Turns the header of one save into a small panel with texts and faces. Build has to run first: it
// reads the slot into the game state's header, copies what must last into the window and writes
// the texts. Draw then repeats the finished window and lays the loaded faces over it without going
// back to the file.
TLcfSaveFileWindow::TLcfSaveFileWindow(TGameContext& game) : TLcfWindow(game) {}

void TLcfSaveFileWindow::Build(int slot, bool saveMode) {
    TGameContext& g = game();
    const TLcfVocabulary& words = g.database().vocabulary;
    Setup(0, 0, false, 64, 320);
    itemCount = 1;
    cursorWidth = 6 * static_cast<int>(words.file.size()) + 15;

    // This header belongs to the game state and is used for every slot in turn, so the window
    // keeps its own saveTime. HoldsSave rests on that value, which is why it is set before the
    // label chooses its colour.
    TLcfgSaveHeader& header = g.state().header;
    g.state().LoadHeader(slot);
    saveTime = header.saveTime;

    // Byte 1 is the narrow gap of the text drawing.
    const std::string label = words.file + '\x01' + FormatNumbers("%2d", slot);
    DrawText(8, 8, true, HoldsSave() || saveMode ? 0 : 3, label);

    // Clearing comes before the return for an empty slot; otherwise a window built again would
    // still show the faces of the save it held earlier.
    for (TVeloraSheet& face : faces) {
        face.SetSize(TLcfgSystem::kFaceSize, TLcfgSystem::kFaceSize);
        face.Clear();
        face.transparent = true;
    }
    if (!HoldsSave()) return;
    DrawText(8, 24, true, 0, header.leaderName);
    DrawText(8, 40, true, 1, words.levelShort);
    DrawText(20, 40, true, 0, FormatNumbers("%2d", header.leaderLevel));
    DrawText(50, 40, true, 1, words.hpShort);
    DrawText(62, 40, true, 0, FormatNumbers("%3d", header.leaderHp));
    for (int i = 0; i < 4; ++i) {
        const std::string& name = header.FaceName(i);
        if (name.empty()) continue;
        const int cell = header.FaceIndex(i);
        // A face set holds 16 cells; an index outside them (a damaged save) shows no face.
        if (cell < 0 || cell > 15) continue;
        // Cells are numbered row by row, four to a row: cell 6 is column 2, row 1, so it is read
        // from two face sizes across and one down.
        const std::string path = g.lookup().FindResourceFile(name, "FaceSet", kPictureExtensions);
        // A missing face file leaves the surface empty.
        faces[static_cast<std::size_t>(i)].LoadFromFile(path, (cell % 4) * TLcfgSystem::kFaceSize,
                                                        (cell / 4) * TLcfgSystem::kFaceSize, false);
    }
}

void TLcfSaveFileWindow::Draw() {
    TLcfWindow::Draw();
    if (!IsShown()) return;
    TVeloraBoard& board = game().board();
    for (int i = 0; i < 4; ++i) {
        TVeloraSheet& face = faces[static_cast<std::size_t>(i)];
        if (face.width() == 0) continue;
        // Each face keeps the place of its party position, so a skipped one leaves a gap: the
        // third is drawn at x + 208 with or without the second.
        board.DrawSheet(x + 96 + 56 * i, y + 8, face, face.Bounds());
    }
}

}  // namespace zan
