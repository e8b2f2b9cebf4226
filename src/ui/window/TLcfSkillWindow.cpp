// The skill list and the actor's status line above it.
#include "ui/window/TLcfSkillWindow.h"

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfSkill.h"
#include "data/TLcfVocabulary.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/window/TextFormat.h"

namespace zan {

// Shows an actor's skills with a help line and, on the map, a status line between the two.
// TLcfSkillWindow owns the status window and passes Update, Draw and Hide on to it, while SetupFor
// decides whether it appears. The actor is looked up by id at each use, so a draw reflects its
// current values, but the item count is taken only in SetupFor.
void TLcfSkillStatusWindow::SetupFor(std::int32_t actorId) {
    actor = actorId;
    Setup(0, 32, false, 32, 320);
    Refresh();
}

void TLcfSkillStatusWindow::DrawItem(int n, int, int) {
    // A height of 32 leaves one row, so the whole line is item 0, written at fixed places instead
    // of the cell position passed in.
    if (n != 0) return;
    TGameContext& g = game();
    const TLcfgPlayerItem& a = g.state().actors.actorById(actor);
    const TLcfVocabulary& words = g.database().vocabulary;
    DrawText(8, 8, false, 0, a.name());
    DrawText(88, 8, false, 1, words.levelShort);
    DrawText(100, 8, false, 0, FormatNumbers("%2d", a.level));
    DrawText(132, 8, false, a.topConditionColor(), a.topConditionName());
    DrawText(192, 8, false, 1, words.hpShort);
    // Three digits of 6 pixels fill 204 to 222, where the slash and maximum start; SP likewise
    // runs from 270 to 288.
    DrawText(204, 8, false, a.hpColor(), FormatNumbers("%3d", a.hp));
    DrawText(222, 8, false, 0, FormatNumbers("/%3d", a.maxHp()));
    DrawText(258, 8, false, 1, words.spShort);
    DrawText(270, 8, false, a.spColor(), FormatNumbers("%3d", a.sp));
    DrawText(288, 8, false, 0, FormatNumbers("/%3d", a.maxSp()));
}

TLcfgPlayerItem& TLcfSkillWindow::Actor() const {
    return const_cast<TLcfSkillWindow*>(this)->game().state().actors.actorById(actor);
}

void TLcfSkillWindow::SetupFor(std::int32_t actorId, TUsePlace where) {
    actor = actorId;
    place = where;
    // Must precede Setup, which derives the column width from it.
    columns = 2;
    help.SetupAndRefresh(0, 0, false, 32, 320);
    if (place == upMap) {
        status.SetupFor(actorId);
        Setup(0, 64, false, 176, 320);
    } else {
        // The status may still be up from an earlier map setup, and Update and Draw would go on
        // serving it.
        status.Hide();
        Setup(0, 160, false, 80, 320);
    }
    // Setup has just put the number of visible rows here, so the real count has to follow it.
    itemCount = Actor().skillCount();
    SetCursorActive(true);
    Refresh();
    ShowHelp();
}

std::int32_t TLcfSkillWindow::CurrentSkill() const {
    return Actor().skillAt(index);
}

// Searches from the start and takes the first match; an unknown skill leaves the cursor where it
// was. Call it after SetupFor, which puts the index back to 0 and sets the count SetIndex clamps
// to.
void TLcfSkillWindow::SelectSkill(std::int32_t skillId) {
    const TLcfgPlayerItem& a = Actor();
    for (std::int32_t i = 0; i < a.skillCount(); ++i) {
        if (a.skillAt(i) == skillId) {
            SetIndex(i);
            return;
        }
    }
}

void TLcfSkillWindow::DrawItem(int n, int ix, int iy) {
    const TLcfgPlayerItem& a = Actor();
    const std::int32_t id = a.skillAt(n);
    const TLcfSkillItem* skill = game().database().skills.FindById(id);
    // Without a skill record the entry stays blank, cost included.
    if (!skill) return;
    const int color = a.canUseSkill(id, place) ? 0 : 3;
    DrawText(ix, iy, false, color, skill->name);
    DrawText(ix + 120, iy, false, color, FormatNumbers("-%3d", a.skillCost(id)));
}

std::string_view TLcfSkillWindow::CurrentHelp() const {
    const TLcfSkillItem* skill =
        const_cast<TLcfSkillWindow*>(this)->game().database().skills.FindById(CurrentSkill());
    return skill ? std::string_view(skill->description) : std::string_view();
}

void TLcfSkillWindow::Update() {
    TLcfHelpedListWindow::Update();
    status.Update();
}

void TLcfSkillWindow::Draw() {
    status.Draw();
    TLcfHelpedListWindow::Draw();
}

void TLcfSkillWindow::Hide() {
    TLcfHelpedListWindow::Hide();
    status.Hide();
}

}  // namespace zan
