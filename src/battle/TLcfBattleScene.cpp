// The battle scene's flow: the start, the commands, the turns and the three endings.
#include "battle/TLcfBattleScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/TBattleSceneLinks.h"
#include "battle/TLcfBattleRules.h"
#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/TRandom.h"
#include "core/TResourceLookup.h"
#include "core/TVeloraDraw.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "data/TLcfMonGroup.h"
#include "data/TLcfMonster.h"
#include "data/TLcfSkill.h"
#include "data/TLcfVocabulary.h"
#include "field/TLcfgMap.h"
#include "graphics/TVeloraBoard.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "party/TScriptState.h"
#include "platform/IPlatform.h"
#include "state/TLcfMessagePool.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"
#include "ui/TLcfSystemGraphic.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// Nine steps of 8 pixels carry the windows between the party layout and the actor layout. The
// offsets in the two slide loops are worked out for this count: at step 9 the status window lands
// on 72 - 72 = 0 and the actor window on 316 - 72 = 244, the places ShowActorCommands gives them.
// A change here needs new offsets there.
constexpr int kSlideFrames = 9;
// The actor command rows.
enum TActorCommand : int { acAttack, acSkill, acDefend, acItem };
// The values are compared with the index of the party command window, so their order must match
// the list given to SetupCommands in PartyCommandPhaseStart. The actor rows above are tied to
// ShowActorCommands in the same way.
enum TPartyCommand : int { pcFight, pcAuto, pcEscape };

}  // namespace

// The rules object takes *this before the scene is fully built. That works because its constructor
// only stores the two references and calls nothing on the scene.
TLcfBattleScene::TLcfBattleScene(TGameContext& game)
    : TLcfScene(game),
      statusWindow(game),
      partyCommandWindow(game),
      actorCommandWindow(game),
      skillWindow(game),
      itemWindow(game),
      allyWindow(game),
      monsterWindow(game),
      messageWindow(game),
      rules_(std::make_unique<TLcfBattleRules>(game, *this)) {}

// Defined here, where TLcfBattleRules is a complete type, because the owning pointer in rules_
// needs the full type to delete it.
TLcfBattleScene::~TLcfBattleScene() = default;

// Brings the scene back to its state before a battle. The turn list holds plain pointers to party
// members and monsters, so it is emptied together with the troop. The outcome of the last battle
// is left alone and can still be read afterwards. Clearing started makes the next Update run
// StartSequence again.
void TLcfBattleScene::Reset() {
    TLcfScene::Reset();
    HideAllWindows();
    started = false;
    phase = bpPartyCommand;
    actorIndex = 0;
    escapeChance = 0;
    turnList_.clear();
    itemTopRow_ = itemIndex_ = 0;
    scripter.Reset();
    game().state().troop.Reset();
}

// Only stores the request. The troop, backdrop and escape chance are set up by StartSequence in
// the next Update, which sees that started is false.
void TLcfBattleScene::Prepare(const TLcfgBattleRequest& request) {
    request_ = request;
    started = false;
}

void TLcfBattleScene::HideAllWindows() {
    statusWindow.Hide();
    partyCommandWindow.Hide();
    actorCommandWindow.Hide();
    skillWindow.Hide();
    itemWindow.Hide();
    allyWindow.Hide();
    monsterWindow.Hide();
    messageWindow.Hide();
}

// One call can last many frames: the start, the choices, the waits and the turns run their own
// frame loops inside it. endBattle leaves those nested loops by throwing ELcfBattleEnd, which is
// caught here, so code on the way must not swallow that exception.
void TLcfBattleScene::Update() {
    try {
        if (!started) StartSequence();
        frameUpdate();
        switch (phase) {
            case bpPartyCommand:
                UpdatePartyCommand();
                break;
            case bpActorCommand:
                UpdateActorCommand();
                break;
            default:
                UpdateExecuting();
                break;
        }
    } catch (const ELcfBattleEnd&) {
        // The battle is over; the scene number says where the game goes on.
    }
}

// --- Frames.

void TLcfBattleScene::wait(int minimum, int maximum) {
    TGameContext& g = game();
    TMultiInput& input = g.input();
    g.draw().ResetSchedule();
    for (int i = 0; i < maximum; ++i) {
        if (i >= minimum && (input.heldButtons & (btDecision | btShift)) != 0) break;
        input.Poll();
        frameUpdate();
        FrameStep();
    }
    // Holding cancel freezes the battle beyond the maximum until it is released. The frames go on
    // meanwhile, so animations, scripts and the timer still advance.
    while ((input.heldButtons & btCancel) != 0) {
        input.Poll();
        frameUpdate();
        FrameStep();
    }
    // Drops the input left from the wait, so that a button used to hurry a text does not also
    // choose a command in the next window.
    input.ClearInput();
}

void TLcfBattleScene::PumpFrame() {
    game().input().Poll();
    frameUpdate();
    FrameStep();
}

void TLcfBattleScene::WaitForAnimation() {
    while (game().state().troop.animationRunning()) PumpFrame();
}

// Advances everything by one frame without drawing or pacing it, which FrameStep does for the
// callers. It may not return: when the timer runs out, endBattle throws from here through
// whichever loop asked for the frame.
void TLcfBattleScene::frameUpdate() {
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    state.screen.Update();
    state.troop.Update();
    statusWindow.Update();
    partyCommandWindow.Update();
    actorCommandWindow.Update();
    skillWindow.Update();
    itemWindow.Update();
    allyWindow.Update();
    monsterWindow.Update();
    messageWindow.Update();
    g.messageWindow().Update();
    scripter.Step(g);
    TLcfgPartyInfo& party = state.partyInfo;
    if (party.timerInBattle) {
        // The state before the tick is kept so that only the change from running to stopped ends
        // the battle. A timer that had already stopped, or had no frames left, does not end it
        // again on every frame.
        const bool running = party.timerRunning && party.timerFrames > 0;
        party.tickTimer();
        if (running && !party.timerRunning) endBattle(brAborted);
    }
    if (g.testPlay() && g.platform().HeldKeys().Has(TKey::F9)) {
        state.battleSceneLinks().RunDebugScene();
    }
}

// --- Drawing.

void TLcfBattleScene::Draw() {
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    TVeloraBoard& board = g.board();
    board.Clear();
    // An empty backdrop has no width, so the cleared board stays visible behind the monsters.
    if (backdrop_.width() > 0) {
        state.screen.ApplyColors(backdrop_);
        board.DrawSheet(state.screen.ShakeX(), state.screen.ShakeY(), backdrop_,
                        backdrop_.Bounds());
    }
    state.troop.Draw();
    state.screen.DrawWeather(board);
    statusWindow.Draw();
    partyCommandWindow.Draw();
    actorCommandWindow.Draw();
    skillWindow.Draw();
    itemWindow.Draw();
    allyWindow.Draw();
    monsterWindow.Draw();
    messageWindow.Draw();
    g.messageWindow().Draw();
    const TLcfgPartyInfo& party = state.partyInfo;
    if (party.timerVisible && party.timerInBattle) {
        state.system.systemGraphic().DrawTimer(board, 4, 140, party.timerFrames);
    }
}

void TLcfBattleScene::LoadBackdrop(const std::string& name) {
    backdropName = name;
    // A battle with no backdrop named (a terrain without one, say) is fought on black rather
    // than ended by the missing file.
    if (name.empty()) {
        backdrop_ = TVeloraSheet();
        return;
    }
    TVeloraSheet picture;
    picture.autoSize = true;
    picture.LoadFromFile(game().lookup().FindResourceFile(name, "Backdrop", kPictureExtensions),
                         true);
    // The picture can have any size, but the battle uses a fixed 320 by 160 sheet, which leaves
    // the rows from 160 down to the command windows. The palette is carried over entry by entry
    // because the new sheet does not share the one of the picture, and it has to be in place
    // before RecomputeColors.
    backdrop_ = TVeloraSheet(320, 160);
    backdrop_.transparent = false;
    for (int i = 0; i < 256; ++i) {
        const auto& c = picture.palette()[static_cast<std::size_t>(i)];
        backdrop_.SetPaletteEntry(i, c.red, c.green, c.blue);
    }
    backdrop_.RecomputeColors();
    backdrop_.CopyFrom(0, 0, picture.Bounds(), picture);
}

void TLcfBattleScene::ChangeBackdrop(const std::string& name) {
    LoadBackdrop(name);
}

// --- The start.

void TLcfBattleScene::StartSequence() {
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    const TLcfgBattleRequest request = request_;
    Reset();
    request_ = request;
    started = true;
    LoadBackdrop(request_.backdrop);
    state.troop.setupTroop(request_.troopId);
    state.partyInfo.resetBattleTurn();
    state.screen.Flash(0, 0, 0, 0, 0);

    // The escape chance falls as the monsters get faster than the party. With averages of 80
    // against 100 the ratio is 0.8 and the chance 150 - 80 = 70. At 160 against 100 it would be
    // -10 and is held at 0; at 40 against 100 it would be 110 and is held at 100.
    const double ratio = static_cast<double>(state.troop.averageAgility()) /
                         static_cast<double>(state.partyInfo.averageAgility());
    // Round to nearest, ties to even: the default floating-point rounding.
    const double chance = 150.0 - std::nearbyint(100.0 * ratio);
    escapeChance = static_cast<int32_t>(std::clamp(chance, 0.0, 100.0));

    ShowScreen(state.system.Transition(tkBattleStartShow));
    ShowEnemiesAppear();
    if (request_.firstStrike) {
        messageWindow.ClearAll();
        messageWindow.ShowLine(0, g.database().vocabulary.firstStrike);
        wait(30, 90);
    }
    messageWindow.Hide();
    PartyCommandPhaseStart();
}

// Queues one text for each monster present, then shows them in pages of kLines lines. Lines of a
// page follow each other after 8 frames; a full page, or the last text, stays for 30 to 90 frames.
// With one text more than kLines, the last one gets a page of its own.
void TLcfBattleScene::ShowEnemiesAppear() {
    TGameContext& g = game();
    const TLcfgMonster& troop = g.state().troop;
    TLcfMessagePool& pool = g.messagePool();
    for (int32_t i = 0; i < troop.monsterCount(); ++i) {
        const TLcfgMonsterItem& monster = troop.monsterAt(i);
        if (monster.present) pool.Add(monster.name() + g.database().vocabulary.enemiesAppear);
    }
    messageWindow.Open();
    int line = 0;
    while (pool.Count() > 0) {
        if (line == 0) {
            messageWindow.ClearAll();
            wait(4, 4);
        }
        messageWindow.ShowLine(line, pool.Take());
        ++line;
        if (line < TLcfBattleMessageWindow::kLines && pool.Count() > 0) {
            wait(8, 8);
        } else {
            wait(30, 90);
            line = 0;
        }
    }
}

// --- The party command.

void TLcfBattleScene::PartyCommandPhaseStart() {
    TGameContext& g = game();
    phase = bpPartyCommand;
    RunBattleEvents();
    messageWindow.Hide();
    if (!g.state().partyInfo.anyMemberCommandable()) {
        // With nobody to command, NextActor is started before the first member. It gives each one
        // an automatic or empty action, reaches the end of the party and starts the turn without
        // showing a menu.
        actorIndex = -1;
        NextActor();
        return;
    }
    const TLcfVocabulary& words = g.database().vocabulary;
    statusWindow.Open(76);
    partyCommandWindow.SetupCommands(
        0, 160, false, 80, 76,
        {{words.fight, true}, {words.autoBattle, true}, {words.escape, request_.canEscape}});
    partyCommandWindow.SetCursorVisible(true);
    partyCommandWindow.SetCursorActive(true);
}

void TLcfBattleScene::UpdatePartyCommand() {
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    if ((g.input().pressedButtons & btDecision) == 0 || !partyCommandWindow.IsOpen()) return;
    switch (partyCommandWindow.index) {
        case pcFight:
            state.system.PlaySystemSound(skDecision);
            partyCommandWindow.SetCursorActive(false);
            actorIndex = -1;
            NextActor();
            // NextActor may have found no member to command and started the turn, which hides
            // these windows. The slide is only right if an actor menu was really opened.
            if (phase == bpActorCommand) SlideToActorCommands();
            break;
        case pcAuto:
            state.system.PlaySystemSound(skDecision);
            // Only the kind is set here. StartTurn turns each automatic entry into a real action
            // when it builds the turn list.
            for (int32_t i = 0; i < state.partyInfo.memberCount(); ++i) {
                state.partyInfo.memberAt(i)->action.kind = akAutomatic;
            }
            StartTurn();
            break;
        default:
            if (request_.canEscape) {
                state.system.PlaySystemSound(skDecision);
                Escape();
            } else {
                state.system.PlaySystemSound(skBuzzer);
            }
            break;
    }
}

void TLcfBattleScene::Escape() {
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    // Trying to escape costs the party its turn: the actions are emptied before the roll, so after
    // a failure StartTurn lets the monsters act against members without orders.
    for (int32_t i = 0; i < state.partyInfo.memberCount(); ++i) {
        state.partyInfo.memberAt(i)->action.Reset();
    }
    messageWindow.Open();
    const TLcfVocabulary& words = g.database().vocabulary;
    // A first strike makes the escape certain, but the random number is drawn before that test, so
    // the random sequence moves on by one in either case. On success endBattle throws, and the
    // failure text below is not reached.
    if (g.random().Next(100) < escapeChance || request_.firstStrike) {
        messageWindow.ShowLine(0, words.escapeSuccess);
        wait(10, 40);
        state.system.PlaySystemSound(skEscape);
        endBattle(brEscape);
    }
    messageWindow.ShowLine(0, words.escapeFailure);
    wait(10, 40);
    // Each failure makes the next try easier: a chance of 70 becomes 80, then 90. The sum is not
    // limited again, since a value above 100 just keeps passing the test.
    escapeChance += 10;
    StartTurn();
}

void TLcfBattleScene::PlaceCommandWindows(int partyX, int statusX, int actorX) {
    partyCommandWindow.x = partyX;
    statusWindow.x = statusX;
    actorCommandWindow.x = actorX;
}

// Called after NextActor has opened the actor window at its final place. The first step puts the
// windows at -12, 64 and 308, and the last at -76, 0 and 244, so the party window leaves to the
// left while the actor window comes in from the right.
void TLcfBattleScene::SlideToActorCommands() {
    game().draw().ResetSchedule();
    for (int i = 1; i <= kSlideFrames; ++i) {
        PlaceCommandWindows(-8 * i - 4, 72 - 8 * i, 316 - 8 * i);
        frameUpdate();
        FrameStep();
    }
    game().input().ClearInput();
}

// The way back, counted down so that the last step, n = 0, lands exactly on 0, 76 and 320. The
// first step is at -64, 12 and 256. The actor window ends at the right edge of the 320 pixel
// screen, and PreviousActor hides it only after that.
void TLcfBattleScene::SlideToPartyCommand() {
    game().draw().ResetSchedule();
    for (int n = kSlideFrames - 1; n >= 0; --n) {
        PlaceCommandWindows(-8 * n, 76 - 8 * n, 320 - 8 * n);
        frameUpdate();
        FrameStep();
    }
    game().input().ClearInput();
}

// --- The actor commands.

void TLcfBattleScene::NextActor() {
    TLcfgPartyInfo& party = game().state().partyInfo;
    for (int32_t i = actorIndex + 1; i < party.memberCount(); ++i) {
        TLcfgPlayerItem& member = *party.memberAt(i);
        if (member.isCommandable()) {
            actorIndex = i;
            phase = bpActorCommand;
            ShowActorCommands();
            return;
        }
        member.action.Reset();
        member.action.kind = member.fightsAutomatically() ? akAutomatic : akNone;
    }
    actorIndex = party.memberCount();
    StartTurn();
}

// Steps back to the nearest earlier member who takes commands, whose action is then chosen anew.
// From the first such member it goes back to the party command instead.
void TLcfBattleScene::PreviousActor() {
    TLcfgPartyInfo& party = game().state().partyInfo;
    for (int32_t i = actorIndex - 1; i >= 0; --i) {
        if (party.memberAt(i)->isCommandable()) {
            actorIndex = i;
            ShowActorCommands();
            return;
        }
    }
    actorIndex = -1;
    actorCommandWindow.SetCursorActive(false);
    statusWindow.SetCursorVisible(false);
    PartyCommandPhaseStart();
    // PartyCommandPhaseStart runs events and may have gone straight on to a turn. The party menu
    // is then not open, and sliding the windows would be wrong.
    if (phase != bpPartyCommand) return;
    SlideToPartyCommand();
    actorCommandWindow.Hide();
}

void TLcfBattleScene::ShowActorCommands() {
    TGameContext& g = game();
    const TLcfVocabulary& words = g.database().vocabulary;
    TLcfgPlayerItem& actor = *g.state().partyInfo.memberAt(actorIndex);
    if (!statusWindow.IsShown()) statusWindow.Open(0);
    statusWindow.SetIndex(actorIndex);
    statusWindow.SetCursorVisible(true);
    statusWindow.SetCursorActive(false);
    actorCommandWindow.SetupCommands(244, 160, false, 80, 76,
                                     {{words.attack, true},
                                      {actor.skillCommandName(), true},
                                      {words.defend, true},
                                      {words.item, true}});
    actorCommandWindow.SetCursorVisible(true);
    actorCommandWindow.SetCursorActive(true);
}

// Cancel is tested before decision, so it wins if both are pressed in one frame. The kind of
// action is set before its target or skill is chosen; if that choice is cancelled, the half-filled
// action does no harm, because the same actor stays in this menu and NextActor is not called.
void TLcfBattleScene::UpdateActorCommand() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    TMultiInput& input = g.input();
    if (!actorCommandWindow.IsOpen()) return;
    if ((input.pressedButtons & btCancel) != 0) {
        system.PlaySystemSound(skCancel);
        PreviousActor();
        return;
    }
    if ((input.pressedButtons & btDecision) == 0) return;
    system.PlaySystemSound(skDecision);
    actorCommandWindow.SetCursorActive(false);
    TLcfgPlayerItem& actor = *g.state().partyInfo.memberAt(actorIndex);
    TLcfgUnitActItem& action = actor.action;
    bool chosen = true;
    switch (actorCommandWindow.index) {
        case acAttack:
            action.kind = akBasic;
            action.basicType = baAttack;
            if (actor.attacksAll()) {
                action.targetKind = tgTroop;
            } else {
                chosen = ChooseMonster(actor);
            }
            break;
        case acSkill:
            action.kind = akSkill;
            chosen = ChooseSkill(actor);
            break;
        case acDefend:
            action.kind = akBasic;
            action.basicType = baDefend;
            break;
        default:
            action.kind = akItem;
            chosen = ChooseItem(actor);
            break;
    }
    if (chosen) {
        NextActor();
    } else {
        actorCommandWindow.SetCursorActive(true);
    }
}

// --- Choices.

void TLcfBattleScene::ChoiceFrame(TLcfWindow&) {
    game().input().Poll();
    frameUpdate();
    FrameStep();
}

bool TLcfBattleScene::ChooseMonster(TLcfgPlayerItem& actor) {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    monsterWindow.Open();
    bool chosen = false;
    for (;;) {
        ChoiceFrame(monsterWindow);
        const std::uint16_t pressed = g.input().pressedButtons;
        // A decision with no monster under the cursor is ignored without a sound, so a negative
        // index does not become a target.
        if ((pressed & btDecision) != 0 && monsterWindow.CurrentMonster() >= 0) {
            system.PlaySystemSound(skDecision);
            actor.action.targetKind = tgOneMonster;
            actor.action.targetIndex = monsterWindow.CurrentMonster();
            chosen = true;
            break;
        }
        if ((pressed & btCancel) != 0) {
            system.PlaySystemSound(skCancel);
            break;
        }
    }
    monsterWindow.Hide();
    return chosen;
}

bool TLcfBattleScene::ChooseAlly(TLcfgPlayerItem& actor) {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    allyWindow.Open(0);
    allyWindow.SetCursorVisible(true);
    allyWindow.SetCursorActive(true);
    bool chosen = false;
    for (;;) {
        ChoiceFrame(allyWindow);
        const std::uint16_t pressed = g.input().pressedButtons;
        if ((pressed & btDecision) != 0) {
            system.PlaySystemSound(skDecision);
            actor.action.targetKind = tgOneMember;
            actor.action.targetIndex = allyWindow.index;
            chosen = true;
            break;
        }
        if ((pressed & btCancel) != 0) {
            system.PlaySystemSound(skCancel);
            break;
        }
    }
    allyWindow.Hide();
    return chosen;
}

// Sets the target of a skill, opening a window only for one enemy or one ally. It returns false
// only when that window was cancelled. Items that work through a skill use it too, with the skill
// number of the item.
bool TLcfBattleScene::ChooseSkillTargets(TLcfgPlayerItem& actor, int32_t skillId) {
    const TLcfSkillItem& skill = game().database().skills.ById(skillId);
    TLcfgUnitActItem& action = actor.action;
    if (skill.skillType != stNormal) {
        action.targetKind = tgNone;
        return true;
    }
    switch (skill.scope) {
        case ssOneEnemy:
            return ChooseMonster(actor);
        case ssAllEnemies:
            action.targetKind = tgTroop;
            return true;
        case ssUser:
            action.targetKind = tgOneMember;
            action.targetIndex = actorIndex;
            return true;
        case ssOneAlly:
            return ChooseAlly(actor);
        default:
            action.targetKind = tgParty;
            return true;
    }
}

bool TLcfBattleScene::ChooseSkill(TLcfgPlayerItem& actor) {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    TLcfgUnitActItem& action = actor.action;
    skillWindow.SetupFor(actor.id, upBattle);
    skillWindow.SetCursorVisible(true);
    // Each member's own action remembers the last skill and the scroll position, so the list
    // reopens where that member left it. Zero means no skill was chosen yet.
    if (action.skillId > 0) {
        skillWindow.SetTopRow(action.skillListTop);
        skillWindow.SelectSkill(action.skillId);
    }
    bool chosen = false;
    for (;;) {
        ChoiceFrame(skillWindow);
        const std::uint16_t pressed = g.input().pressedButtons;
        if ((pressed & btCancel) != 0) {
            system.PlaySystemSound(skCancel);
            break;
        }
        if ((pressed & btDecision) == 0) continue;
        const int32_t skillId = skillWindow.CurrentSkill();
        // Stored before the check, so a skill that cannot be used now is remembered as well.
        // Cancelling stores nothing.
        action.skillListTop = skillWindow.topRow;
        action.skillId = skillId;
        if (skillId <= 0 || !actor.canUseSkill(skillId, upBattle)) {
            system.PlaySystemSound(skBuzzer);
            continue;
        }
        system.PlaySystemSound(skDecision);
        skillWindow.SetCursorActive(false);
        // Cancelling the target leads back to this list, not to the actor commands. The cursor was
        // stopped for the target window and has to be set going again.
        if (ChooseSkillTargets(actor, skillId)) {
            chosen = true;
            break;
        }
        skillWindow.SetCursorActive(true);
    }
    skillWindow.Hide();
    return chosen;
}

bool TLcfBattleScene::ChooseItem(TLcfgPlayerItem& actor) {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    TLcfgUnitActItem& action = actor.action;
    itemWindow.SetupFor(actor.id, upBattle);
    itemWindow.SetCursorVisible(true);
    // Unlike the skill list, the item position belongs to the scene: all members share it, and it
    // goes back to the top with Reset.
    itemWindow.SetTopRow(itemTopRow_);
    itemWindow.SetIndex(itemIndex_);
    bool chosen = false;
    for (;;) {
        ChoiceFrame(itemWindow);
        const std::uint16_t pressed = g.input().pressedButtons;
        if ((pressed & btCancel) != 0) {
            system.PlaySystemSound(skCancel);
            break;
        }
        if ((pressed & btDecision) == 0) continue;
        const int32_t itemId = itemWindow.CurrentItem();
        itemTopRow_ = itemWindow.topRow;
        itemIndex_ = itemWindow.index;
        action.itemId = itemId;
        if (itemId <= 0 || !actor.canUseItem(itemId, upBattle)) {
            system.PlaySystemSound(skBuzzer);
            continue;
        }
        system.PlaySystemSound(skDecision);
        itemWindow.SetCursorActive(false);
        const TLcfItemItem& item = g.database().items.ById(itemId);
        bool done = true;
        if (item.itemType == ikMedicine) {
            if (item.entireParty) {
                action.targetKind = tgParty;
            } else {
                done = ChooseAlly(actor);
            }
        } else if (item.itemType == ikSkill) {
            done = ChooseSkillTargets(actor, item.skillId);
        } else {
            action.targetKind = tgNone;
        }
        if (done) {
            chosen = true;
            break;
        }
        itemWindow.SetCursorActive(true);
    }
    itemWindow.Hide();
    return chosen;
}

// --- The turn.

void TLcfBattleScene::StartTurn() {
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    state.partyInfo.nextBattleTurn();
    TLcfgMonster& troop = state.troop;
    if (request_.firstStrike) {
        for (int32_t i = 0; i < troop.monsterCount(); ++i) {
            TLcfgMonsterItem& monster = troop.monsterAt(i);
            monster.action.Reset();
            monster.action.kind = akNone;
        }
    } else {
        troop.chooseActions();
    }
    partyCommandWindow.Hide();
    actorCommandWindow.Hide();
    statusWindow.Hide();
    messageWindow.Open();

    turnList_.clear();
    for (int32_t i = 0; i < state.partyInfo.memberCount(); ++i) {
        TLcfgPlayerItem& member = *state.partyInfo.memberAt(i);
        if (member.action.kind == akAutomatic) member.chooseAutomaticAction();
        turnList_.push_back(&member);
    }
    for (int32_t i = 0; i < troop.monsterCount(); ++i) {
        TLcfgMonsterItem& monster = troop.monsterAt(i);
        if (monster.present) turnList_.push_back(&monster);
    }
    // The order is rolled once for each battler and stored before the sort. Rolling inside the
    // comparison would give changing answers, which std::stable_sort does not allow.
    for (TLcfgUnitItem* battler : turnList_) battler->rollTurnOrder();
    // Highest first, and equal rolls keep the order of the list, so members come before monsters.
    // With members at 40 and 55 and a monster at 55, the second member acts first, then the
    // monster, then the first member.
    std::stable_sort(
        turnList_.begin(), turnList_.end(),
        [](const TLcfgUnitItem* a, const TLcfgUnitItem* b) { return a->turnOrder > b->turnOrder; });
    scripter.ClearTurnFlags();
    phase = bpExecuting;
}

// Handles one battler per call, with the battle events before each. When the list is empty the
// events have run once more after the last action, and the next party command follows.
void TLcfBattleScene::UpdateExecuting() {
    RunBattleEvents();
    if (turnList_.empty()) {
        // The first strike lasts one turn. From now on the monsters choose actions and an escape
        // depends on escapeChance.
        request_.firstStrike = false;
        PartyCommandPhaseStart();
        return;
    }
    // Taken off the list before it acts, because the battle may end during the action and Reset
    // then clears the list. The reference stays valid after the erase, since the list holds only
    // pointers.
    TLcfgUnitItem& battler = *turnList_.front();
    turnList_.erase(turnList_.begin());
    rules_->RunTurn(battler);
}

// --- Events and endings.

void TLcfBattleScene::RunBattleEvents() {
    TGameContext& g = game();
    TLcfgSystem& system = g.state().system;
    CheckEndConditions();
    if (messageWindow.IsShown()) messageWindow.ClearAll();
    for (;;) {
        while (scripter.IsRunning()) {
            g.input().Poll();
            frameUpdate();
            // Once the script has finished, no further frame is shown for it, so a page that ends
            // at once costs no visible delay.
            if (scripter.IsRunning()) FrameStep();
        }
        // This way out does not go through endBattle: no result is written, no battle is counted
        // and the scene number set by the event stays.
        if (system.sceneNumber == scGameOver) {
            // An event ended the game: the battle is left as it stands.
            const TLcfgBattleRequest request = request_;
            Reset();
            request_ = request;
            throw ELcfBattleEnd();
        }
        CheckEndConditions();
        if (!scripter.StartNextPage(g, request_.troopId)) return;
    }
}

// Defeat comes before victory. If both sides fall together, Defeat throws through endBattle and
// Victory is not reached. A party without members also counts as beaten, since nothing in the loop
// clears allDown.
void TLcfBattleScene::CheckEndConditions() {
    TLcfgSaveData& state = game().state();
    const TLcfgPartyInfo& party = state.partyInfo;
    bool allDown = true;
    for (int32_t i = 0; i < party.memberCount(); ++i) {
        if (!party.memberAt(i)->isDownForGood()) allDown = false;
    }
    if (allDown) Defeat();
    if (state.troop.aliveCount() == 0) Victory();
}

// Shows the queued texts page by page in the event message window and returns when the window is
// gone. A new page waits until the last one begins to close. If no page can be taken, the window
// is closed so that the final wait can end.
void TLcfBattleScene::ShowPool() {
    TGameContext& g = game();
    TLcfMessagePool& pool = g.messagePool();
    TLcfMessageWindow& window = g.messageWindow();
    while (pool.Count() > 0) {
        SetEventMessage(g, false);
        if (!window.TakePoolPage(pool)) {
            window.Close();
            break;
        }
        while (window.IsShown() && !window.IsClosing()) PumpFrame();
    }
    while (window.IsShown()) PumpFrame();
    window.Hide();
}

void TLcfBattleScene::Victory() {
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    const TLcfDataBase& db = g.database();
    const TLcfVocabulary& words = db.vocabulary;
    state.system.PlayMusic(state.system.SystemMusic(mkBattleEnd));
    messageWindow.Hide();
    int32_t exp = 0;
    int32_t gold = 0;
    std::vector<int32_t> drops;
    const TLcfgMonster& troop = state.troop;
    for (int32_t i = 0; i < troop.monsterCount(); ++i) {
        const TLcfgMonsterItem& monster = troop.monsterAt(i);
        // Monsters that are not present at the end, such as those that never appeared, bring
        // neither experience nor gold nor items.
        if (!monster.present) continue;
        const TLcfMonsterItem& record = monster.record();
        exp += record.exp;
        gold += record.gold;
        if (record.dropItemId > 0 && record.dropChance >= g.random().Next(100)) {
            drops.push_back(record.dropItemId);
        }
    }
    TLcfMessagePool& pool = g.messagePool();
    pool.Add(words.victory + "\\|");
    char text[64];
    if (exp > 0) {
        std::snprintf(text, sizeof text, "%d\x01", exp);
        pool.Add(text + words.expReceived + "\\.");
    }
    if (gold > 0) {
        std::snprintf(text, sizeof text, "\x01%d", gold);
        pool.Add(words.goldReceivedA + text + words.moneyUnit + words.goldReceivedB + "\\.");
    }
    for (int32_t itemId : drops) {
        const TLcfItemItem* item = db.items.FindById(itemId);
        pool.Add((item ? item->name : std::string()) + words.itemReceived + "\\.");
    }
    // The rewards are announced before they are given. The second ShowPool below then shows
    // whatever was queued while the members gained experience.
    ShowPool();
    TLcfgPartyInfo& party = state.partyInfo;
    for (int32_t i = 0; i < party.memberCount(); ++i) {
        TLcfgPlayerItem& member = *party.memberAt(i);
        // The experience is not divided: with 120 points and three members standing, each of them
        // gets 120. Members at 0 HP get none.
        if (member.hp > 0) member.gainExp(exp, true);
    }
    party.addGold(gold);
    for (int32_t itemId : drops) party.addItems(itemId, 1);
    ShowPool();
    // Set before endBattle, which fills the outcome only for the other results, with zero rewards.
    outcome_ = {request_.troopId, brVictory, exp, gold, drops};
    endBattle(brVictory);
}

void TLcfBattleScene::Defeat() {
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    state.system.PlayMusic(state.system.SystemMusic(mkGameOver));
    messageWindow.Hide();
    g.messagePool().Add(g.database().vocabulary.defeat);
    ShowPool();
    endBattle(brDefeat);
}

// The one exit for a battle with a result. It reports the result, cleans up, chooses the next
// scene and always ends by throwing, so nothing after a call to it runs.
void TLcfBattleScene::endBattle(int32_t result) {
    TGameContext& g = game();
    TLcfgSaveData& state = g.state();
    TLcfgSystem& system = state.system;
    request_.result.Write(result);
    if (result != brVictory) outcome_ = {request_.troopId, result, 0, 0, {}};
    hasOutcome_ = true;
    // Goes through all actors, not just the present party, so those who left the party during the
    // battle are cleaned up too.
    for (int32_t i = 0; i < state.actors.Count(); ++i) state.actors.actorAt(i).endOfBattle();
    // The erase must come before Reset, while the windows and monsters are still there to be faded
    // out.
    EraseScreen(system.Transition(tkBattleEndErase));
    const TLcfgBattleRequest request = request_;
    Reset();
    request_ = request;
    state.screen.Flash(0, 0, 0, 0, 0);
    // A test battle has no field to return to, so it skips the counters, the music and the map.
    if (testBattle_) {
        wait(30, 30);
        system.sceneNumber = scGameOver;
        throw ELcfBattleEnd();
    }
    // A defeat ends the game only if the request does not let it continue. An aborted battle takes
    // the field branch as well and adds to the battle count alone.
    const bool gameOver = result == brDefeat && !request.defeatContinues;
    if (!gameOver) {
        TLcfgPartyInfo& party = state.partyInfo;
        party.countBattle();
        if (result == brVictory) party.countVictory();
        if (result == brEscape) party.countEscape();
        if (result == brDefeat) party.countDefeat();
        state.map.RefreshPages();
        system.sceneNumber = scField;
        // A copy is changed, so the stored music keeps its own fade-in while the field music
        // starts at once.
        TLcfMusic music;
        music.Assign(system.preBattleMusic);
        music.fadeIn = 0;
        system.PlayMusic(music);
        state.battleSceneLinks().ReturnToField(!request.skipReturnFade,
                                               system.Transition(tkBattleEndShow));
    } else {
        system.sceneNumber = scGameOver;
    }
    throw ELcfBattleEnd();
}

}  // namespace zan
