// The game's answers to the field world and its scripts: the world's view for the interpreter
// (events, characters, the party) and the field's view of the game state and the interpreters.
#pragma once

#include "field/TLcfgFieldLinks.h"
#include "script/TScriptWorld.h"

namespace zan {

class TGameContext;

// The interpreter's view of the current map, its events and the party.
class TFieldScriptWorld : public TScriptWorld {
public:
    explicit TFieldScriptWorld(TGameContext& game) : game_(game) {}

    int32_t EventCount() override;
    int32_t EventIdAt(int32_t index) override;
    bool StartRequested(int32_t eventId) override;
    void ClearStartRequest(int32_t eventId) override;
    bool StartedByDecisionKey(int32_t eventId) override;
    bool EventActive(int32_t eventId) override;
    void EraseEvent(int32_t eventId) override;
    void FinishRun(int32_t eventId) override;
    const TLcfEventScriptList* CurrentPageCommands(int32_t eventId) override;
    const TLcfEventScriptList* EventPageCommands(int32_t eventId, int32_t pageId) override;
    void RefreshPages() override;
    TCharacterFacts Character(int32_t reference, int32_t ownerEventId) override;
    int32_t VehicleRidden() override;
    bool AnyMoveRouteRunning() override;
    bool VehicleTransitionRunning() override;
    void EndHeroForcedRoute() override;
    int32_t HeroScreenY() override;
    void InnSequence() override;
    void CheckGameOver() override;
    bool TestPlay() override;

private:
    TGameContext& game_;
};

// The field world's view of the interpreters and the message window (it reads the game state
// itself).
class TGameFieldLinks : public TLcfgFieldLinks {
public:
    explicit TGameFieldLinks(TGameContext& game) : game_(game) {}

    bool InterpreterRunning() override;
    bool MessageShown() override;
    std::unique_ptr<TLcfgFieldScripter> NewParallelScripter() override;
    bool TestPlay() override;
    // The weather, whole-screen animations and pictures that move with the map follow it.
    void CameraScrolled(int32_t dx, int32_t dy) override;
    // The battle scene takes the encounter's request.
    void StartBattle(const TLcfgBattleRequest& request) override;

private:
    TGameContext& game_;
};

// Installs both, and the state's hooks for the message pool and page refreshes.
void ConnectScripts(TGameContext& game);

}  // namespace zan
