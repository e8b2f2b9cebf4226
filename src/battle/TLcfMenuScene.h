// The party menu: the command list with the gold and party overview, items used on members or
// the whole party, switch items, equipment with a preview of the stats, save and end of game.
#pragma once

#include <array>
#include <cstdint>

#include "battle/TLcfMenuWindows.h"
#include "field/TLcfScene.h"
#include "ui/window/TLcfCommandWindow.h"

namespace zan {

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
    int32_t itemInUse = 0;
    int member = 0;
    int itemTopRow = 0, itemIndex = 0;
    // The equipment screen: the choice list is active, the slots as they were before previews.
    bool choosingEquipment = false;
    std::array<int32_t, 5> keptEquipment{};
    // Attack, defense, spirit and agility as the stats box shows them on its right.
    std::array<int32_t, 4> previewStats{};

    TLcfCommandWindow commandWindow;
    TLcfTextListWindow goldWindow;
    TLcfMenuStatusWindow1 overview;
    TLcfMenuStatusWindow2 targets;
    TLcfTextListWindow helpWindow, itemWindow, captionWindow, detailWindow;
    TLcfTextListWindow equipStats, equipSlots, equipChoices;
    TLcfTextListWindow endQuestion, endAnswers;

private:
    void Enter();
    void Leave(double speed);
    void HideAll();
    // Out to black, the new screen's windows, back in.
    void SwitchTo(int state);
    void SetupCommands();
    void SetupItems();
    void SetupTarget();
    void SetupEquipment();
    void RefreshEquipment();
    void SetupEnd();
    void UpdateCommands();
    void UpdateItems();
    void UpdateItemTarget();
    void UpdateEquipment();
    void UpdateEnd();
    int32_t ChoiceItem() const;
    void Sound(int kind);

    int lastChoice_ = -1;
    int lastSlot_ = -1;
};

}  // namespace zan
