// The party menu: the command list with the gold and party overview, items used on members or
// the whole party, skills used outside battle (healing, curing, teleport, escape, switches),
// switch and skill-invoking items, equipment with a preview of the stats, save and end of game.
#pragma once

#include <array>
#include <cstdint>

#include "scene/TLcfScene.h"
#include "scenes/TLcfMenuWindows.h"
#include "ui/window/TLcfCommandWindow.h"
#include "ui/window/TLcfGoldWindow.h"
#include "ui/window/TLcfHelpWindow.h"
#include "ui/window/TLcfItemWindow.h"
#include "ui/window/TLcfSkillWindow.h"

namespace zan {

class TLcfgTeleportItem;

class TLcfMenuScene : public TLcfScene {
public:
    explicit TLcfMenuScene(TGameContext& game);

    void Update() override;
    void Draw() override;
    void Reset() override;

    enum TMenuState : std::uint8_t {
        msCommands,
        msItems,
        msItemTarget,
        msSkills,
        msSkillTarget,
        msTeleport,
        msEquipment,
        msEnd,
    };

    int menuState = msCommands;
    bool started = false;
    // Choosing a member in the overview for the skill or equipment command.
    bool choosingMember = false;
    // The item in use (0 when a skill is used directly) and the skill in use.
    int32_t itemInUse = 0;
    int32_t skillInUse = 0;
    // The member last chosen in the overview.
    int member = 0;
    int itemTopRow = 0, itemIndex = 0;
    int skillTopRow = 0, skillIndex = 0;
    // The equipment screen: the choice list is active, the slots as they were before previews.
    bool choosingEquipment = false;
    std::array<int32_t, 5> keptEquipment{};
    // Attack, defense, spirit and agility as the stats box shows them on its right.
    std::array<int32_t, 4> previewStats{};

    TLcfCommandWindow commandWindow;
    TLcfGoldWindow goldWindow;
    TLcfMenuStatusWindow1 overview;
    TLcfMenuStatusWindow2 targets;
    TLcfItemWindow itemWindow;
    TLcfSkillWindow skillWindow;
    TLcfTeleportWindow teleportWindow;
    // The equipment screen's help line.
    TLcfHelpWindow helpWindow;
    TLcfTextListWindow captionWindow, detailWindow;
    TLcfTextListWindow equipStats, equipSlots, equipChoices;
    TLcfTextListWindow endQuestion;
    TLcfCommandWindow endAnswers;

private:
    std::array<TLcfWindow*, 15> Windows();
    void Enter();
    void Leave(double speed);
    void HideAll();
    // Out to black, the new screen's windows, back in.
    void SwitchTo(int state);
    void SetupCommands();
    void SetupItems();
    void SetupSkills();
    void SetupTarget();
    void ShowTargetDetail();
    void SetupTargetCursor();
    void SetupEquipment();
    void RefreshEquipment();
    void SetupEnd();
    void UpdateCommands();
    void UpdateItems();
    void UpdateItemTarget();
    void UpdateSkills();
    void UpdateSkillTarget();
    void UpdateTeleport();
    void UpdateEquipment();
    void UpdateEnd();
    // The skill in use by its kind: the target list, the teleport list, or used at once.
    void UseSkillByKind();
    // A normal skill on the targets of its scope, from the skill list or an item.
    void UseSkillOnTargets();
    // The item is used up by one, or the user pays the skill's SP.
    void PaySource();
    // Leaves the menu slowly and moves the party to the teleport entry.
    void MoveParty(const TLcfgTeleportItem& entry);
    int32_t ChoiceItem() const;
    void Sound(int kind);

    int lastChoice_ = -1;
    int lastSlot_ = -1;
};

}  // namespace zan
