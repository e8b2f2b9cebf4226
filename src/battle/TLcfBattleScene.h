// The battle scene: the party against a troop of monsters, turn by turn. The flow is a sequential
// procedure: each step that shows something runs its own frames through `wait`, and the battle
// is left from any depth by raising ELcfBattleEnd, which the per-frame update catches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/TLcfBattleMessageWindow.h"
#include "battle/TLcfBattleMonsterWindow.h"
#include "battle/TLcfBattleStatusWindow.h"
#include "graphics/TVeloraSheet.h"
#include "scene/TLcfScene.h"
#include "script/TLcfgBattleScripter.h"
#include "state/TLcfgBattleRequest.h"
#include "ui/window/TLcfCommandWindow.h"
#include "ui/window/TLcfItemWindow.h"
#include "ui/window/TLcfSkillWindow.h"

namespace zan {

class TLcfBattleRules;
class TLcfgPlayerItem;
class TLcfgUnitItem;

// Raised to leave the battle from wherever its flow is; the scene's update discards it.
struct ELcfBattleEnd {};

enum TBattleResult : int32_t { brVictory = 0, brEscape = 1, brDefeat = 2, brAborted = 3 };

enum TBattlePhase : int { bpPartyCommand = 0, bpActorCommand = 1, bpExecuting = 2 };

// What the last battle ended with, kept until the next one ends.
struct TBattleOutcome {
    int32_t troopId = 0;
    int32_t result = brVictory;
    int32_t exp = 0;
    int32_t money = 0;
    std::vector<int32_t> items;
};

class TLcfBattleScene : public TLcfScene {
public:
    explicit TLcfBattleScene(TGameContext& game);
    ~TLcfBattleScene() override;

    void Update() override;
    void Draw() override;
    void Reset() override;

    // The next battle's troop and settings, handed over before the scene number becomes 2.
    void Prepare(const TLcfgBattleRequest& request);
    const TLcfgBattleRequest& request() const { return request_; }
    // The field tells whether the screen was dark as the battle began.
    void SetSkipReturnFade(bool skip) { request_.skipReturnFade = skip; }
    // The battle from the command line: the program ends with it.
    void SetTestBattle(bool test) { testBattle_ = test; }

    // --- What the rule book and the battle's events use.
    // Runs at least `minimum` and at most `maximum` frames (hold decision or Shift to hurry,
    // cancel to pause).
    void wait(int minimum, int maximum);
    // The four-line battle message window.
    TLcfBattleMessageWindow& messages() { return messageWindow; }
    // Runs frames until the troop table's animation has ended.
    void WaitForAnimation();
    // One frame of everything that moves in a battle, also inside waits.
    void frameUpdate();
    // Defeat or victory when the battle has reached one.
    void CheckEndConditions();
    // Writes the result, tidies up and leaves the battle (raises ELcfBattleEnd).
    [[noreturn]] void endBattle(int32_t result);
    // A new backdrop from the "Backdrop" folder, at once.
    void ChangeBackdrop(const std::string& name);

    // A battle runs (between its start and its end).
    bool InBattle() const { return started; }
    const TBattleOutcome* lastOutcome() const { return hasOutcome_ ? &outcome_ : nullptr; }

    // --- State shown in the dump.
    bool started = false;
    int phase = bpPartyCommand;
    int actorIndex = 0;
    int32_t escapeChance = 0;
    std::string backdropName;

    TLcfBattleStatusWindow statusWindow;
    TLcfCommandWindow partyCommandWindow;
    TLcfCommandWindow actorCommandWindow;
    TLcfSkillWindow skillWindow;
    TLcfItemWindow itemWindow;
    TLcfBattleStatusWindow allyWindow;
    TLcfBattleMonsterWindow monsterWindow;
    TLcfBattleMessageWindow messageWindow;
    // The troop's battle events.
    TLcfgBattleScripter scripter;

private:
    void StartSequence();
    void ShowEnemiesAppear();
    void PartyCommandPhaseStart();
    void UpdatePartyCommand();
    void UpdateActorCommand();
    void UpdateExecuting();
    void Escape();
    void StartTurn();
    // The actor command for the next commandable member after `actorIndex`, or the turn.
    void NextActor();
    // Back to the previous commandable member, or the party command before the first.
    void PreviousActor();
    void ShowActorCommands();
    void SlideToActorCommands();
    void SlideToPartyCommand();
    void PlaceCommandWindows(int partyX, int statusX, int actorX);

    // The choices: each runs its own frames and answers whether a choice was made.
    bool ChooseMonster(TLcfgPlayerItem& actor);
    bool ChooseAlly(TLcfgPlayerItem& actor);
    bool ChooseSkill(TLcfgPlayerItem& actor);
    bool ChooseItem(TLcfgPlayerItem& actor);
    // Targets of a normal skill by its scope; false when a choice was given up.
    bool ChooseSkillTargets(TLcfgPlayerItem& actor, int32_t skillId);
    // One frame of a choice: input, everything that moves, the picture.
    void ChoiceFrame(TLcfWindow& window);

    // The battle's events at a check point, with the end conditions.
    void RunBattleEvents();
    void Victory();
    void Defeat();
    // The message pool shown in the message window page by page, each until the player closes
    // it.
    void ShowPool();
    void PumpFrame();
    void LoadBackdrop(const std::string& name);
    void HideAllWindows();

    TLcfgBattleRequest request_;
    std::unique_ptr<TLcfBattleRules> rules_;
    std::vector<TLcfgUnitItem*> turnList_;
    TVeloraSheet backdrop_;
    // The battle's item list keeps its place for every actor, for the whole battle.
    int itemTopRow_ = 0;
    int itemIndex_ = 0;
    bool testBattle_ = false;
    bool hasOutcome_ = false;
    TBattleOutcome outcome_;
};

}  // namespace zan
