// The debug scene.
#include "scenes/TLcfDebugScene.h"

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfSwitch.h"
#include "field/TLcfgMap.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/TLcfSystemGraphic.h"

namespace zan {

namespace {

// Lets the switches and variables of the running game be looked through and changed by number.
// Update hands the keys to one handler per frame: the value editor while it is shown, else the
// right list while its cursor is active, else the left list. Decision moves inward from groups to
// entries to the editor, and cancel moves back out. One number per list, the group, holds both
// page and row of the left list, and the right list and the editor work from it. Open and Leave
// change the current scene through the system's scene number.
constexpr int kGroupsPerPage = 10;
constexpr int kEntriesPerPage = 100;

// The last page of a list of n entries.
int LastPage(int32_t n) {
    // Taking one off first keeps a full page from opening an empty one: 100 entries give 0, 101
    // give 1. An empty list gives -1 / 100, which truncates to 0.
    return (n - 1) / kEntriesPerPage;
}

}  // namespace

TLcfDebugScene::TLcfDebugScene(TGameContext& game)
    : TLcfScene(game), leftWindow(game), rightWindow(game), valueWindow(game) {}

void TLcfDebugScene::Sound(int kind) {
    game().state().system.PlaySystemSound(static_cast<TSystemSoundKind>(kind));
}

// Any kind but dkSwitches counts as variables. The cast only gets at the non-const context;
// nothing is changed through it.
int32_t TLcfDebugScene::EntryCount(int kind) const {
    TLcfDataBase& db = const_cast<TLcfDebugScene*>(this)->game().database();
    return kind == dkSwitches ? db.switches.Count() : db.variables.Count();
}

// Only the windows go: where the lists stood is kept for the next opening.
void TLcfDebugScene::Reset() {
    TLcfScene::Reset();
    leftWindow.Hide();
    rightWindow.Hide();
    valueWindow.Hide();
    // With this false the next Update opens the scene again, with the field as the place to return
    // to.
    started = false;
}

// Splits the group into page and row: group 37 is page 3, row 7, and the right list then shows
// entries 371 to 380.
void TLcfDebugScene::ShowLists() {
    const int group = Group();
    leftWindow.SetupGroups(listKind, group / kGroupsPerPage, group % kGroupsPerPage);
    rightWindow.SetupEntries(listKind, group, rightCursor);
}

void TLcfDebugScene::Open(int returnScene) {
    returnTo = returnScene;
    started = true;
    valueWindow.Hide();
    ShowLists();
    leftWindow.SetCursorActive(true);
    game().state().system.sceneNumber = scDebug;
}

void TLcfDebugScene::Leave() {
    // Read before Reset hides the windows; ShowLists puts the cursor back on this row at the next
    // opening.
    rightCursor = rightWindow.index;
    Reset();
    TGameContext& g = game();
    g.state().system.sceneNumber = static_cast<std::uint8_t>(returnTo);
    // Switches and variables may have changed here, so the map's pages are refreshed before the
    // other scene goes on.
    g.state().map.RefreshPages();
}

void TLcfDebugScene::UpdateLeft() {
    TGameContext& g = game();
    const std::uint16_t keys = g.input().repeatButtons;
    const std::uint16_t pressed = g.input().pressedButtons;
    const int page = Group() / kGroupsPerPage;
    const int row = leftWindow.index;
    // The left window has already moved its cursor in this Update, so the stored group catches up
    // here. On page 2, going from row 4 to 5 turns group 24 into 25, and the right list shows 251
    // to 260 with its cursor row kept.
    if (page * kGroupsPerPage + row != Group()) {
        Group() = page * kGroupsPerPage + row;
        rightWindow.SetupEntries(listKind, Group(), rightWindow.index);
    }
    if (keys & (btRight | btLeft)) {
        Sound(skCursor);
        int next = page;
        if (keys & btRight) {
            if (page < LastPage(EntryCount(listKind))) {
                ++next;
            } else {
                // Swaps the two kinds, 0 and 1. From here on Group() means the other list's
                // number, so the first list keeps the group it had.
                listKind = 1 - listKind;
                next = 0;
            }
        } else if (page > 0) {
            --next;
        } else {
            listKind = 1 - listKind;
            // The kind is swapped first, so this is the last page of the other list: with 250
            // entries, page 2.
            next = std::max(0, LastPage(EntryCount(listKind)));
        }
        Group() = next * kGroupsPerPage + row;
        ShowLists();
        leftWindow.SetCursorActive(true);
    } else if (pressed & btDecision) {
        Sound(skDecision);
        leftWindow.SetCursorActive(false);
        rightWindow.SetCursorActive(true);
    } else if (pressed & btCancel) {
        Sound(skCancel);
        Leave();
    }
}

void TLcfDebugScene::UpdateRight() {
    TGameContext& g = game();
    const std::uint16_t pressed = g.input().pressedButtons;
    const int32_t entry = rightWindow.CurrentEntry();
    if (pressed & btDecision) {
        // The database may end inside a group; decision on such a blank row does nothing and makes
        // no sound.
        if (!rightWindow.Exists(entry)) return;
        Sound(skDecision);
        TLcfgSystem& system = g.state().system;
        if (listKind == dkSwitches) {
            // Flips 0 to 1 and 1 to 0.
            system.SetSwitch(entry, system.Switch(entry) ^ 1);
            rightWindow.Refresh();
            rightWindow.SetCursorActive(true);
        } else {
            rightWindow.SetCursorActive(false);
            valueWindow.SetupValue(system.Variable(entry));
        }
    } else if (pressed & btCancel) {
        Sound(skCancel);
        rightWindow.SetCursorVisible(false);
        leftWindow.SetCursorActive(true);
    }
}

void TLcfDebugScene::UpdateValue() {
    TGameContext& g = game();
    const std::uint16_t keys = g.input().repeatButtons;
    const std::uint16_t pressed = g.input().pressedButtons;
    if (keys & (btUp | btDown)) {
        Sound(skCursor);
        // Only the editor's copy turns; the variable is written on decision, so cancel leaves it
        // as it was.
        valueWindow.value =
            TLcfDebugValueWindow::Turned(valueWindow.value, valueWindow.index, keys & btUp);
        valueWindow.Refresh();
        valueWindow.SetCursorActive(true);
    }
    // Not an else of the turn above: with both keys in one frame the digit turns first and the
    // turned value is stored.
    if (pressed & btDecision) {
        Sound(skDecision);
        g.state().system.SetVariable(rightWindow.CurrentEntry(), valueWindow.value);
        valueWindow.Hide();
        rightWindow.Refresh();
        rightWindow.SetCursorActive(true);
    } else if (pressed & btCancel) {
        Sound(skCancel);
        valueWindow.Hide();
        rightWindow.SetCursorActive(true);
    }
}

void TLcfDebugScene::Update() {
    if (!started) Open(scField);
    leftWindow.Update();
    rightWindow.Update();
    valueWindow.Update();
    // Must be tested first: the right list's cursor is inactive while the editor is up, so
    // otherwise the left list would take the keys.
    if (valueWindow.IsShown()) {
        UpdateValue();
    } else if (rightWindow.cursorActive) {
        UpdateRight();
    } else {
        UpdateLeft();
    }
}

void TLcfDebugScene::Draw() {
    TGameContext& g = game();
    g.board().FillRect({0, 0, 320, 240}, g.state().system.systemGraphic().BackdropColor());
    leftWindow.Draw();
    rightWindow.Draw();
    // Drawn last, since the editor lies over the right list.
    valueWindow.Draw();
}

}  // namespace zan
