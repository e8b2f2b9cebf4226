// The party menu.
#include "scenes/TLcfMenuScene.h"

#include <algorithm>

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/VeloraExceptions.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "data/TLcfSkill.h"
#include "data/TLcfVocabulary.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgTeleport.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfMenuRules.h"
#include "scenes/TLcfSaveFileScene.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/TLcfSystemGraphic.h"
#include "ui/window/TextFormat.h"

namespace zan {

namespace {

// Runs the party menu as a set of states: Update moves the windows, then hands the keys to the
// handler of `menuState`, and SwitchTo changes state between two fades. The states pass their
// choices on through `member`, `itemInUse` and `skillInUse`. A nonzero `itemInUse` means an item
// is being used, even when `skillInUse` names the skill it invokes; at zero the member casts the
// skill and pays with SP. Item and skill handlers share the same target, teleport and payment
// steps, so both numbers must be set before any of those run.
constexpr int kSaveCommand = 3;

// Six pixels a byte plus 16 for the frame: a three-letter word takes 3 * 6 + 16 = 34.
int Width(const std::string& text) {
    return static_cast<int>(text.size()) * 6 + 16;
}

}  // namespace

TLcfMenuScene::TLcfMenuScene(TGameContext& game)
    : TLcfScene(game),
      commandWindow(game),
      goldWindow(game),
      overview(game, true),
      targets(game, false),
      itemWindow(game),
      skillWindow(game),
      teleportWindow(game),
      helpWindow(game),
      captionWindow(game),
      detailWindow(game),
      equipStats(game),
      equipSlots(game),
      equipChoices(game),
      endQuestion(game),
      endAnswers(game) {}

void TLcfMenuScene::Sound(int kind) {
    game().state().system.PlaySystemSound(static_cast<TSystemSoundKind>(kind));
}

// The one list by which windows are hidden, updated and drawn; a new window must be added here and
// the array size raised. The order is also the drawing order, later ones lying on top.
std::array<TLcfWindow*, 15> TLcfMenuScene::Windows() {
    return {&commandWindow, &goldWindow,     &overview,     &targets,       &itemWindow,
            &skillWindow,   &teleportWindow, &helpWindow,   &captionWindow, &detailWindow,
            &equipStats,    &equipSlots,     &equipChoices, &endQuestion,   &endAnswers};
}

void TLcfMenuScene::HideAll() {
    for (TLcfWindow* w : Windows()) w->Hide();
}

void TLcfMenuScene::Reset() {
    TLcfScene::Reset();
    HideAll();
    menuState = msCommands;
    // Makes the next Update enter the menu from the start.
    started = false;
    choosingMember = choosingEquipment = false;
    itemInUse = skillInUse = 0;
    member = 0;
    itemTopRow = itemIndex = 0;
    skillTopRow = skillIndex = 0;
}

void TLcfMenuScene::SetupCommands() {
    TGameContext& g = game();
    const TLcfVocabulary& words = g.database().vocabulary;
    const bool members = g.state().partyInfo.memberCount() > 0;
    // The row order is what UpdateCommands switches on: 0 items, 1 skills, 2 equipment, 3 saving
    // (kSaveCommand), and the last one ending the game. The conditions given here are tested again
    // there when a row is chosen.
    commandWindow.SetupCommands(0, 0, false, 96, 88,
                                {{words.item, members},
                                 {words.skill, members},
                                 {words.equipment, members},
                                 {words.save, g.state().system.saveAllowed != 0},
                                 {words.quitGame, true}});
    commandWindow.SetCursorActive(true);
    goldWindow.SetupAndRefresh(0, 208, false, 32, 88);
    overview.SetupMembers(88, 0, 232, 240);
}

void TLcfMenuScene::Enter() {
    TGameContext& g = game();
    started = true;
    HideAll();
    g.board().Clear(0);
    menuState = msCommands;
    choosingMember = false;
    SetupCommands();
    if (auto* saves = dynamic_cast<TLcfSaveFileScene*>(g.scene(scSaveFile));
        saves && saves->fromMenu) {
        // After a visit to the save scene from this menu the cursor stands on the save command
        // again. The flag is used up here, so a later opening starts without it.
        commandWindow.SetIndex(kSaveCommand);
        saves->fromMenu = false;
    }
    FadeIn(20);
}

// Windows are hidden only after the fade, so they darken with the picture. The field becomes the
// current scene; a caller that wants another one must set the number after this returns.
void TLcfMenuScene::Leave(double speed) {
    FadeOut(speed);
    game().board().Clear(0);
    HideAll();
    started = false;
    game().state().system.sceneNumber = scField;
}

// Callers set the member, item, skill and saved list positions first, since the setups below read
// them. The old windows stay up for the fade-out, and the new state gets its first keys at the
// next Update.
void TLcfMenuScene::SwitchTo(int state) {
    TGameContext& g = game();
    FadeOut(20);
    g.board().FillRect({0, 0, 320, 240}, g.state().system.systemGraphic().BackdropColor());
    HideAll();
    menuState = state;
    switch (state) {
        case msCommands:
            SetupCommands();
            break;
        case msItems:
            SetupItems();
            break;
        case msItemTarget:
        case msSkillTarget:
            SetupTarget();
            break;
        case msSkills:
            SetupSkills();
            break;
        case msTeleport:
            teleportWindow.SetupList();
            break;
        case msEquipment:
            SetupEquipment();
            break;
        case msEnd:
            SetupEnd();
            break;
        default:
            break;
    }
    FadeIn(20);
}

// Row and index put the list back where it was when an item was chosen; UpdateCommands zeroes both
// when the list is opened from the commands.
void TLcfMenuScene::SetupItems() {
    itemWindow.SetupFor(0, upMap);
    itemWindow.SetTopRow(itemTopRow);
    itemWindow.SetIndex(itemIndex);
}

void TLcfMenuScene::SetupSkills() {
    // Needs `member` to be a valid party position, which UpdateCommands checks before it switches
    // here.
    skillWindow.SetupFor(game().state().partyInfo.memberAt(member)->id, upMap);
    skillWindow.SetTopRow(skillTopRow);
    skillWindow.SetIndex(skillIndex);
}

void TLcfMenuScene::ShowTargetDetail() {
    TGameContext& g = game();
    const TLcfVocabulary& words = g.database().vocabulary;
    detailWindow.SetupRows(0, 32, 136, 32, 1, {});
    // The item is asked first: one that invokes a skill shows how many are left, not the skill's
    // SP cost. This runs again after each use, so the number keeps up.
    if (itemInUse != 0) {
        detailWindow.DrawText(8, 8, true, 1, words.itemsPossessed);
        detailWindow.DrawText(116, 8, true, 0,
                              FormatNumbers("%2d", g.state().partyInfo.itemCount(itemInUse)));
    } else {
        detailWindow.DrawText(8, 8, true, 1, words.spCost);
        detailWindow.DrawText(110, 8, true, 0,
                              FormatNumbers("%3d", g.database().skills.ById(skillInUse).spCost));
    }
}

// One member, every member at once, or fixed on the member chosen in the overview for a skill
// on its user.
void TLcfMenuScene::SetupTargetCursor() {
    TGameContext& g = game();
    // Set for a cast skill and also for an item that invokes one; in both cases the skill's scope
    // decides the cursor, not the item.
    const TLcfSkillItem* skill = skillInUse ? &g.database().skills.ById(skillInUse) : nullptr;
    if (itemInUse != 0 && !skill) {
        const TLcfItemItem& item = g.database().items.ById(itemInUse);
        // Only a medicine can cover the whole party; books and seeds go to one member.
        targets.coversAll = item.itemType == ikMedicine && item.entireParty;
    } else {
        targets.coversAll = skill && skill->scope == ssAllAllies;
    }
    if (skill && skill->scope == ssUser) {
        targets.SetIndex(member);
        // Shown but not active, so the cursor cannot be moved off this member.
        targets.SetCursorVisible(true);
    } else {
        targets.SetCursorActive(true);
    }
}

void TLcfMenuScene::SetupTarget() {
    TGameContext& g = game();
    const std::string& caption = itemInUse != 0 ? g.database().items.ById(itemInUse).name
                                                : g.database().skills.ById(skillInUse).name;
    captionWindow.SetupRows(0, 0, 136, 32, 1, {});
    captionWindow.DrawText(8, 8, true, 0, caption);
    ShowTargetDetail();
    targets.SetupMembers(136, 0, 184, 240);
    SetupTargetCursor();
}

// The item under the choice cursor. Zero stands for the empty choice, and is also given without a
// member or when the index lies past the slot's choices.
int32_t TLcfMenuScene::ChoiceItem() const {
    TGameContext& g = const_cast<TLcfMenuScene*>(this)->game();
    TLcfgPlayerItem* actor = g.state().partyInfo.memberAt(member);
    if (!actor || equipChoices.index >= actor->equipChoiceCount(equipSlots.index)) return 0;
    return actor->equipChoiceAt(equipSlots.index, equipChoices.index);
}

void TLcfMenuScene::RefreshEquipment() {
    TGameContext& g = game();
    TLcfgPlayerItem& actor = *g.state().partyInfo.memberAt(member);
    const TLcfVocabulary& words = g.database().vocabulary;
    const int slot = equipSlots.index;
    auto stats = [&actor] {
        return std::array<int32_t, 4>{actor.attack(), actor.defense(), actor.spirit(),
                                      actor.agility()};
    };
    // While choosing, the member wears the highlighted choice over the remembered slots, so the
    // box can show what it would give.
    std::array<int32_t, 4> before = stats();
    std::array<int32_t, 4> with = before;
    if (choosingEquipment) {
        // Each preview starts from the kept slots and not from the preview before it, so `before`
        // is what the member really wore when the choosing began.
        for (int s = 0; s < kEquipSlots; ++s)
            actor.setEquipmentDirect(s, keptEquipment[static_cast<std::size_t>(s)]);
        before = stats();
        // The member goes on wearing this choice after the method ends; UpdateEquipment puts the
        // kept slots back on decision or cancel.
        actor.setEquipmentDirect(slot, ChoiceItem());
        with = stats();
    }
    const std::string* statWords[] = {&words.attackStat, &words.defenseStat, &words.spiritStat,
                                      &words.agilityStat};
    equipStats.SetupRows(0, 32, 124, 96, 1, {});
    equipStats.DrawText(8, 8, true, 0, actor.name());
    for (std::size_t k = 0; k < 4; ++k) {
        const int ty = 24 + 16 * static_cast<int>(k);
        equipStats.DrawText(8, ty, true, 1, *statWords[k]);
        equipStats.DrawText(68, ty, true, 0, FormatNumbers("%3d", before[k]));
        equipStats.DrawText(86, ty, true, 1, "->");
        if (choosingEquipment) {
            // Color 2 marks a gain, 3 a loss and 0 no change: 40 becoming 45 is drawn in color 2.
            const int color = with[k] > before[k] ? 2 : with[k] < before[k] ? 3 : 0;
            equipStats.DrawText(98, ty, true, color, FormatNumbers("%3d", with[k]));
        }
    }
    previewStats = with;
    // The help line: the highlighted choice, or what the highlighted slot holds.
    const int32_t shownItem = choosingEquipment ? ChoiceItem() : actor.equippedItem(slot);
    // An empty slot or the empty choice finds no item here, and the help line is then cleared.
    const TLcfItemItem* item = g.database().items.FindById(shownItem);
    // Set up only once per visit, because this method runs again at each cursor move.
    if (!helpWindow.IsShown()) helpWindow.SetupAndRefresh(0, 0, false, 32, 320);
    helpWindow.SetText(item ? std::string_view(item->description) : std::string_view());
}

void TLcfMenuScene::SetupEquipment() {
    TGameContext& g = game();
    TLcfgPlayerItem& actor = *g.state().partyInfo.memberAt(member);
    const TLcfVocabulary& words = g.database().vocabulary;
    // A member with two weapons has the weapon's word on the second slot instead of the shield's.
    const std::string* slotWords[] = {&words.weaponSlot,
                                      actor.hasTwoWeapons() ? &words.weaponSlot : &words.shieldSlot,
                                      &words.armourSlot, &words.helmetSlot, &words.accessorySlot};
    std::vector<TLcfTextListWindow::TRow> slots;
    for (int s = 0; s < 5; ++s) {
        const TLcfItemItem* item = g.database().items.FindById(actor.equippedItem(s));
        slots.push_back({*slotWords[s], 1, item ? item->name : std::string(), 60});
    }
    // Read before SetupRows rebuilds the window. SwitchTo has hidden it, so a newly opened screen
    // starts at slot 0, while a rebuild on the open screen keeps the row.
    const int slotIndex = std::clamp(equipSlots.IsShown() ? equipSlots.index : 0, 0, 4);
    equipSlots.SetupRows(124, 32, 196, 96, 1, std::move(slots));
    equipSlots.SetIndex(slotIndex);
    equipSlots.SetCursorActive(!choosingEquipment);
    std::vector<TLcfTextListWindow::TRow> choices;
    // With locked equipment the list has no rows at all, not even the empty choice.
    if (!actor.record().equipmentLocked) {
        // The count of choices holds the empty one, which is the row added after the loop.
        for (int n = 0; n < actor.equipChoiceCount(slotIndex) - 1; ++n) {
            const int32_t id = actor.equipChoiceAt(slotIndex, n);
            const TLcfItemItem* item = g.database().items.FindById(id);
            choices.push_back({item ? item->name : std::string(), 0,
                               FormatNumbers(": %2d", g.state().partyInfo.itemCount(id)), 120});
        }
        // The empty choice comes last: a count of 4 gives three items and this row.
        choices.push_back({});
    }
    const int choiceIndex = choosingEquipment ? equipChoices.index : 0;
    equipChoices.SetupRows(0, 128, 320, 112, 2, std::move(choices));
    if (choosingEquipment) {
        equipChoices.SetIndex(choiceIndex);
        equipChoices.SetCursorActive(true);
    }
    // Comes last because it reads the cursor rows of both windows set up above.
    RefreshEquipment();
}

void TLcfMenuScene::SetupEnd() {
    const TLcfVocabulary& words = game().database().vocabulary;
    const int questionWidth = Width(words.quitConfirm);
    // Centers the box on the 320-pixel screen: a width of 34 starts at 160 - 17 = 143.
    endQuestion.SetupRows(160 - questionWidth / 2, 72, questionWidth, 32, 1, {});
    endQuestion.DrawText(8, 8, true, 0, words.quitConfirm);
    // The wider word sets the width, so both answers fit.
    const int answerWidth = std::max(Width(words.yes), Width(words.no));
    endAnswers.SetupCommands(160 - answerWidth / 2, 120, false, 48, answerWidth,
                             {{words.yes, true}, {words.no, true}});
    endAnswers.SetCursorActive(true);
}

void TLcfMenuScene::UpdateCommands() {
    TGameContext& g = game();
    const std::uint16_t pressed = g.input().pressedButtons;
    const bool members = g.state().partyInfo.memberCount() > 0;
    // While a member is being chosen the keys belong to the overview. This branch ends in a
    // return, so the same key press cannot also work a command.
    if (choosingMember) {
        if (pressed & btDecision) {
            TLcfgPlayerItem* chosen = g.state().partyInfo.memberAt(overview.index);
            if (!chosen) return;
            // A member who cannot act keeps the choice open.
            if (commandWindow.index == 1 && !chosen->canAct()) return Sound(skBuzzer);
            Sound(skDecision);
            // Copied now, as the overview is hidden by the switch and the later screens know the
            // member only by this number.
            member = overview.index;
            choosingMember = false;
            overview.SetCursorVisible(false);
            commandWindow.SetCursorActive(true);
            if (commandWindow.index == 1) {
                // Another member may have been chosen, so the skill list starts at the top.
                skillTopRow = skillIndex = 0;
                SwitchTo(msSkills);
                return;
            }
            choosingEquipment = false;
            equipSlots.Hide();
            // Matches the slot the equipment screen opens on; otherwise its first update would
            // take this for a cursor move and set everything up again.
            lastSlot_ = 0;
            SwitchTo(msEquipment);
        } else if (pressed & btCancel) {
            Sound(skCancel);
            choosingMember = false;
            overview.SetCursorVisible(false);
            commandWindow.SetCursorActive(true);
        }
        return;
    }
    if (pressed & btCancel) {
        Sound(skCancel);
        Leave(20);
        return;
    }
    if (!(pressed & btDecision)) return;
    switch (commandWindow.index) {
        case 0:
            // Sound returns nothing, so this form buzzes and ends the handler in one statement.
            if (!members) return Sound(skBuzzer);
            Sound(skDecision);
            itemTopRow = itemIndex = 0;
            SwitchTo(msItems);
            break;
        case 1:
        case 2:
            if (!members) return Sound(skBuzzer);
            Sound(skDecision);
            // Passive: the cursor stays on the command, still, while the overview takes the keys.
            commandWindow.SetCursorActive(false);
            choosingMember = true;
            overview.SetIndex(0);
            overview.SetCursorActive(true);
            break;
        case kSaveCommand:
            if (!g.state().system.saveAllowed) return Sound(skBuzzer);
            Sound(skDecision);
            // Must come before the scene number is set below, because Leave sets it to the field.
            Leave(20);
            if (auto* saves = dynamic_cast<TLcfSaveFileScene*>(g.scene(scSaveFile))) {
                saves->saveMode = true;
                // Tells Enter, on the way back, to put the cursor on the save command.
                saves->fromMenu = true;
            }
            g.state().system.sceneNumber = scSaveFile;
            break;
        default:
            Sound(skDecision);
            SwitchTo(msEnd);
            break;
    }
}

void TLcfMenuScene::UpdateItems() {
    TGameContext& g = game();
    const std::uint16_t pressed = g.input().pressedButtons;
    TLcfgPartyInfo& party = g.state().partyInfo;
    if (pressed & btCancel) {
        Sound(skCancel);
        SwitchTo(msCommands);
        return;
    }
    if (!(pressed & btDecision)) return;
    const int32_t id = itemWindow.CurrentItem();
    const TLcfItemItem* item = g.database().items.FindById(id);
    if (!item || !party.isItemUsableNow(id, upMap)) return Sound(skBuzzer);
    Sound(skDecision);
    // Kept for SetupItems, so that cancelling on the next screen returns to the same row.
    itemTopRow = itemWindow.topRow;
    itemIndex = itemWindow.index;
    itemInUse = id;
    // A skill left from an earlier use would make SetupTargetCursor follow that skill's scope
    // instead of the item.
    skillInUse = 0;
    if (item->itemType == ikSwitch) {
        // A switch item needs no target: one is used, the switch goes on, the map's pages are
        // refreshed to match, and the menu closes.
        party.useItem(id);
        g.state().system.SetSwitch(item->switchId, 1);
        g.state().map.RefreshPages();
        Leave(20);
        return;
    }
    if (item->itemType == ikSkill) {
        skillInUse = item->skillId;
        // An item with a teleport, escape or switch skill skips the target screen; one with a
        // normal skill goes on to it below.
        if (g.database().skills.ById(skillInUse).skillType != stNormal) {
            UseSkillByKind();
            return;
        }
    }
    SwitchTo(msItemTarget);
}

void TLcfMenuScene::UpdateItemTarget() {
    TGameContext& g = game();
    const std::uint16_t pressed = g.input().pressedButtons;
    TLcfgPartyInfo& party = g.state().partyInfo;
    if (pressed & btCancel) {
        Sound(skCancel);
        SwitchTo(msItems);
        return;
    }
    if (!(pressed & btDecision)) return;
    const TLcfItemItem& item = g.database().items.ById(itemInUse);
    // The screen stays open after each use, so the last one may already be gone.
    if (party.itemCount(itemInUse) <= 0) return Sound(skBuzzer);
    if (item.itemType == ikSkill) {
        UseSkillOnTargets();
        return;
    }
    bool effect = false;
    // Each member is treated, whatever the earlier ones gave, and one effect among them is enough
    // for the item to count as used.
    if (targets.coversAll) {
        for (int i = 0; i < party.memberCount(); ++i)
            effect |= ApplyMedicine(*party.memberAt(i), item);
    } else if (TLcfgPlayerItem* target = party.memberAt(targets.index)) {
        effect = ApplyItemToMember(*target, item);
    }
    // Without any effect nothing is taken from the party.
    if (!effect) return Sound(skBuzzer);
    Sound(skItemUse);
    party.useItem(itemInUse);
    ShowTargetDetail();
    targets.Refresh();
    // The rows have been redrawn with the new values, so the cursor is put back in the form the
    // item or skill asks for.
    SetupTargetCursor();
}

void TLcfMenuScene::UpdateSkills() {
    TGameContext& g = game();
    const std::uint16_t pressed = g.input().pressedButtons;
    if (pressed & btCancel) {
        Sound(skCancel);
        SwitchTo(msCommands);
        return;
    }
    if (!(pressed & btDecision)) return;
    const int32_t id = skillWindow.CurrentSkill();
    TLcfgPlayerItem* user = g.state().partyInfo.memberAt(member);
    // Covers an empty row and a skill that cannot be used now, such as after the SP has run low.
    if (!user || !g.database().skills.FindById(id) || !user->canUseSkill(id, upMap))
        return Sound(skBuzzer);
    Sound(skDecision);
    skillTopRow = skillWindow.topRow;
    skillIndex = skillWindow.index;
    // Zero marks the member as the one who pays, with SP.
    itemInUse = 0;
    skillInUse = id;
    UseSkillByKind();
}

// Takes up the skill in `skillInUse`, whether cast or invoked by an item. Escape and switch skills
// are paid and done at once; normal and teleport skills only open the next screen, and are paid
// there once a target or place is accepted.
void TLcfMenuScene::UseSkillByKind() {
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    const TLcfSkillItem& skill = g.database().skills.ById(skillInUse);
    switch (skill.skillType) {
        case stNormal:
            SwitchTo(itemInUse != 0 ? msItemTarget : msSkillTarget);
            break;
        case stTeleport:
            SwitchTo(msTeleport);
            break;
        case stEscape: {
            state.system.PlaySound(skill.sound);
            PaySource();
            MoveParty(state.teleports.EscapePosition());
            break;
        }
        case stSwitch:
            state.system.PlaySound(skill.sound);
            PaySource();
            // The switch is set before the refresh so that the pages are chosen with its new
            // value.
            state.system.SetSwitch(skill.switchId, 1);
            state.map.RefreshPages();
            Leave(20);
            break;
        default:
            Sound(skBuzzer);
            break;
    }
}

// Takes the price of one use: one item when an item is in use, otherwise the member's SP cost for
// the skill. Callers come here only once the use is accepted, so a buzzer costs nothing.
void TLcfMenuScene::PaySource() {
    TLcfgPartyInfo& party = game().state().partyInfo;
    if (itemInUse != 0) {
        party.useItem(itemInUse);
    } else if (TLcfgPlayerItem* user = party.memberAt(member)) {
        user->loseSp(user->skillCost(skillInUse));
    }
}

// The menu fades out before the party moves, and ArriveFromMenu readies the new place and fades it
// in, so the move itself is not seen. Leave has already made the field current by then.
void TLcfMenuScene::MoveParty(const TLcfgTeleportItem& entry) {
    TLcfgSaveData& state = game().state();
    Leave(4);
    state.teleports.TeleportTo(entry);
    if (auto* field = dynamic_cast<TLcfFieldScene*>(game().scene(scField))) field->ArriveFromMenu();
}

void TLcfMenuScene::UseSkillOnTargets() {
    TGameContext& g = game();
    TLcfgPartyInfo& party = g.state().partyInfo;
    const TLcfSkillItem& skill = g.database().skills.ById(skillInUse);
    // With an item the caster is picked from the party, so it need not be the member chosen in the
    // overview; nobody able to use it ends in the buzzer.
    TLcfgPlayerItem* user = itemInUse != 0
                                ? SkillItemUser(party, g.database().items.ById(itemInUse))
                                : party.memberAt(member);
    // SP is checked again at each use, since the screen stays open and every cast lowers it. An
    // item's skill skips this check, as it costs no SP.
    if (!user || (itemInUse == 0 && !user->canUseSkill(skillInUse, upMap))) return Sound(skBuzzer);
    std::vector<TLcfgPlayerItem*> chosen;
    switch (skill.scope) {
        case ssUser:
            chosen.push_back(user);
            break;
        case ssOneAlly:
            if (TLcfgPlayerItem* target = party.memberAt(targets.index)) chosen.push_back(target);
            break;
        case ssAllAllies:
            for (int i = 0; i < party.memberCount(); ++i) chosen.push_back(party.memberAt(i));
            break;
        // Other scopes choose nobody, so the effect stays false and the buzzer follows.
        default:
            break;
    }
    bool effect = false;
    // The skill is applied to all the chosen targets, even after one has shown an effect.
    for (TLcfgPlayerItem* target : chosen) effect |= ApplySkillToMember(*user, *target, skill);
    if (!effect) return Sound(skBuzzer);
    if (const TLcfSound* sound = FirstAnimationSound(g.database(), skill.animationId))
        g.state().system.PlaySound(*sound);
    // Paid once per use, however many targets there were.
    PaySource();
    ShowTargetDetail();
    targets.Refresh();
    SetupTargetCursor();
}

void TLcfMenuScene::UpdateSkillTarget() {
    const std::uint16_t pressed = game().input().pressedButtons;
    if (pressed & btCancel) {
        Sound(skCancel);
        SwitchTo(msSkills);
    } else if (pressed & btDecision) {
        UseSkillOnTargets();
    }
}

void TLcfMenuScene::UpdateTeleport() {
    TGameContext& g = game();
    const std::uint16_t pressed = g.input().pressedButtons;
    TLcfgSaveData& state = g.state();
    if (pressed & btCancel) {
        Sound(skCancel);
        // Goes back to the list the skill came from.
        SwitchTo(itemInUse != 0 ? msItems : msSkills);
        return;
    }
    if (!(pressed & btDecision)) return;
    const TLcfgTeleportItem* entry = state.teleports.FindById(teleportWindow.CurrentEntry());
    // An entry with id 0 is refused just like a missing one.
    if (!entry || entry->id == 0) return Sound(skBuzzer);
    state.system.PlaySound(g.database().skills.ById(skillInUse).sound);
    PaySource();
    MoveParty(*entry);
}

void TLcfMenuScene::UpdateEquipment() {
    TGameContext& g = game();
    const std::uint16_t pressed = g.input().pressedButtons;
    TLcfgPartyInfo& party = g.state().partyInfo;
    TLcfgPlayerItem& actor = *party.memberAt(member);
    if (choosingEquipment) {
        // The preview is worked out again only when the cursor has moved to another choice.
        if (equipChoices.index != lastChoice_) {
            lastChoice_ = equipChoices.index;
            RefreshEquipment();
        }
        if (pressed & (btDecision | btCancel)) {
            // Both keys first take the preview off. Cancel then leaves the member as before, and
            // decision lets `equip` start from what was really worn.
            for (int s = 0; s < 5; ++s)
                actor.setEquipmentDirect(s, keptEquipment[static_cast<std::size_t>(s)]);
            if (pressed & btDecision) {
                Sound(skDecision);
                actor.equip(equipSlots.index, ChoiceItem());
            } else {
                Sound(skCancel);
            }
            choosingEquipment = false;
            lastChoice_ = -1;
            // Called after `choosingEquipment` is cleared, so the slots take the cursor back and
            // show the new equipment.
            SetupEquipment();
        }
        return;
    }
    // The choices belong to one slot, so moving to another slot builds their list anew.
    if (equipSlots.index != lastSlot_) {
        lastSlot_ = equipSlots.index;
        SetupEquipment();
    }
    if (pressed & btDecision) {
        if (actor.record().equipmentLocked) return Sound(skBuzzer);
        Sound(skDecision);
        // The slots must be kept before the RefreshEquipment call below, which writes them back to
        // the member as the base of its preview.
        for (int s = 0; s < 5; ++s)
            keptEquipment[static_cast<std::size_t>(s)] = actor.equippedItem(s);
        choosingEquipment = true;
        equipSlots.SetCursorVisible(false);
        equipChoices.SetIndex(0);
        equipChoices.SetCursorActive(true);
        // Equal to the index just set, so the next update does not repeat the refresh made here.
        lastChoice_ = 0;
        RefreshEquipment();
    } else if (pressed & btCancel) {
        Sound(skCancel);
        lastSlot_ = -1;
        SwitchTo(msCommands);
    } else if ((pressed & (btLeft | btRight)) && party.memberCount() >= 2) {
        Sound(skCursor);
        const int count = party.memberCount();
        // Adding count - 1 steps back without going below zero: among four members, left from 0
        // gives 3 and right from 3 gives 0.
        member = (member + ((pressed & btRight) ? 1 : count - 1)) % count;
        equipSlots.Hide();
        lastSlot_ = 0;
        SwitchTo(msEquipment);
    }
}

void TLcfMenuScene::UpdateEnd() {
    TGameContext& g = game();
    const std::uint16_t pressed = g.input().pressedButtons;
    if (pressed & btCancel) {
        Sound(skCancel);
        SwitchTo(msCommands);
    } else if (pressed & btDecision) {
        Sound(skDecision);
        // Answer 1 is the refusal; answer 0 goes on to end the game.
        if (endAnswers.index == 1) {
            SwitchTo(msCommands);
            return;
        }
        g.state().system.FadeOutMusic(400);
        Leave(4);
        // Control leaves the scene here, so the fade, the hiding of the windows and the scene
        // number are all done before the throw.
        throw EVeloraDrawReset();
    }
}

void TLcfMenuScene::Update() {
    if (!started) Enter();
    // Windows move their cursors before the handler runs, so it reads this frame's index. Hidden
    // ones are passed over this way too, without a list per state.
    for (TLcfWindow* w : Windows()) w->Update();
    switch (menuState) {
        case msCommands:
            UpdateCommands();
            break;
        case msItems:
            UpdateItems();
            break;
        case msItemTarget:
            UpdateItemTarget();
            break;
        case msSkills:
            UpdateSkills();
            break;
        case msSkillTarget:
            UpdateSkillTarget();
            break;
        case msTeleport:
            UpdateTeleport();
            break;
        case msEquipment:
            UpdateEquipment();
            break;
        case msEnd:
            UpdateEnd();
            break;
        default:
            break;
    }
}

void TLcfMenuScene::Draw() {
    TGameContext& g = game();
    // The backdrop goes down first and covers the last frame, as the windows fill only part of the
    // screen.
    g.board().FillRect({0, 0, 320, 240}, g.state().system.systemGraphic().BackdropColor());
    for (TLcfWindow* w : Windows()) w->Draw();
}

}  // namespace zan
