// The skill list: an actor's skills in two columns, name and SP cost, in the disabled colour when
// the actor cannot use them now; with a help window for the current skill's description and, in
// the menu, a one-line status of the actor.
#pragma once

#include <cstdint>

#include "party/TUsePlace.h"
#include "ui/window/TLcfHelpWindow.h"

namespace zan {

class TLcfgPlayerItem;

// Name, level, condition, HP and SP of one actor on one line.
class TLcfSkillStatusWindow : public TLcfWindow {
public:
    using TLcfWindow::TLcfWindow;
    void SetupFor(std::int32_t actorId);
    void DrawItem(int n, int ix, int iy) override;

    std::int32_t actor = 0;
};

class TLcfSkillWindow : public TLcfHelpedListWindow {
public:
    explicit TLcfSkillWindow(TGameContext& game) : TLcfHelpedListWindow(game), status(game) {}

    // The place decides the layout and which skills can be used.
    void SetupFor(std::int32_t actorId, TUsePlace where);
    void DrawItem(int n, int ix, int iy) override;
    void Update() override;
    void Draw() override;
    void Hide() override;
    // The skill id at the cursor, or 0 past the list.
    std::int32_t CurrentSkill() const;
    // Puts the cursor on the list position of the skill, when the actor knows it.
    void SelectSkill(std::int32_t skillId);

    TLcfSkillStatusWindow status;
    std::int32_t actor = 0;
    TUsePlace place = upMap;

protected:
    std::string_view CurrentHelp() const override;

private:
    TLcfgPlayerItem& Actor() const;
};

}  // namespace zan
