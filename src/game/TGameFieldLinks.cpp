// The game's answers to the field world and its scripts.
#include "game/TGameFieldLinks.h"

#include <stdexcept>

#include "battle/TLcfBattleScene.h"
#include "context/TGameContext.h"
#include "context/TGameServices.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "party/TScriptState.h"
#include "scenes/TLcfFieldScene.h"
#include "script/TLcfgRegularScripter.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfMessagePool.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// A parallel page's interpreter, as the field world holds one.
class TParallelScripter : public TLcfgFieldScripter {
public:
    explicit TParallelScripter(TGameContext& game) : game_(game) {}
    bool IsIdle() const override { return !scripter_.IsRunning(); }
    void Start(const TLcfEventScriptList& commands, int32_t ownerEventId) override {
        scripter_.Start(ownerEventId, commands);
    }
    void Step() override { scripter_.Step(game_); }
    void Clear() override { scripter_.Reset(); }
    TCatalogBaseItem& Record() override { return scripter_; }

private:
    TGameContext& game_;
    TLcfgRegularScripter scripter_;
};

}  // namespace

int32_t TFieldScriptWorld::EventCount() {
    return game_.state().map.events.Count();
}

int32_t TFieldScriptWorld::EventIdAt(int32_t index) {
    const TLcfgEventItem* event = game_.state().map.events.ItemAt(index);
    return event ? event->id : 0;
}

bool TFieldScriptWorld::StartRequested(int32_t eventId) {
    const TLcfgEventItem* event = game_.state().map.events.FindById(eventId);
    return event && event->startRequested;
}

void TFieldScriptWorld::ClearStartRequest(int32_t eventId) {
    if (TLcfgEventItem* event = game_.state().map.events.FindById(eventId)) {
        event->startRequested = 0;
    }
}

bool TFieldScriptWorld::StartedByDecisionKey(int32_t eventId) {
    const TLcfgEventItem* event = game_.state().map.events.FindById(eventId);
    return event && event->startedByDecisionKey;
}

bool TFieldScriptWorld::EventActive(int32_t eventId) {
    const TLcfgEventItem* event = game_.state().map.events.FindById(eventId);
    return event && event->active;
}

void TFieldScriptWorld::EraseEvent(int32_t eventId) {
    if (TLcfgEventItem* event = game_.state().map.events.FindById(eventId)) event->active = 0;
}

void TFieldScriptWorld::FinishRun(int32_t eventId) {
    if (TLcfgEventItem* event = game_.state().map.events.FindById(eventId)) event->FinishRun();
}

const TLcfEventScriptList* TFieldScriptWorld::CurrentPageCommands(int32_t eventId) {
    const TLcfgEventItem* event = game_.state().map.events.FindById(eventId);
    return event ? event->PageCommands() : nullptr;
}

const TLcfEventScriptList* TFieldScriptWorld::EventPageCommands(int32_t eventId, int32_t pageId) {
    const TLcfgEventItem& event = game_.state().map.events.ById(eventId);
    if (!event.definition) throw ELookupError("Invalid Event Name");
    return &event.definition->pages.ById(pageId).script;
}

void TFieldScriptWorld::RefreshPages() {
    game_.state().map.events.RefreshPages();
}

TCharacterFacts TFieldScriptWorld::Character(int32_t reference, int32_t ownerEventId) {
    TLcfgSaveData& state = game_.state();
    TLcfgCharacter* c = nullptr;
    switch (reference) {
        case kHero:
            c = &state.party;
            break;
        case kBoat:
            c = &state.boat;
            break;
        case kShip:
            c = &state.ship;
            break;
        case kAirship:
            c = &state.airship;
            break;
        case kThisEvent:
            c = state.map.events.FindById(ownerEventId);
            break;
        default:
            c = state.map.events.FindById(reference);
            break;
    }
    TCharacterFacts facts;
    if (!c) return facts;
    facts.exists = true;
    facts.mapId = c->mapId;
    facts.x = c->x;
    facts.y = c->y;
    facts.facing = c->facing;
    facts.screenX = c->ScreenX();
    facts.screenY = c->ScreenY();
    return facts;
}

int32_t TFieldScriptWorld::VehicleRidden() {
    const TLcfgParty& party = game_.state().party;
    return party.aboard && party.vehicle >= 1 && party.vehicle <= 3 ? party.vehicle - 1 : -1;
}

bool TFieldScriptWorld::AnyMoveRouteRunning() {
    const TLcfgMap& map = game_.state().map;
    for (int32_t i = 0; i < map.CharacterCount(); ++i) {
        const TLcfgCharacter* c = map.CharacterAt(i);
        if (c && c->forcedRouteActive) return true;
    }
    return false;
}

bool TFieldScriptWorld::VehicleTransitionRunning() {
    const TLcfgSaveData& state = game_.state();
    return state.party.boarding || state.party.leaving || state.airship.ascendRemaining > 0 ||
           state.airship.descendRemaining > 0;
}

void TFieldScriptWorld::EndHeroForcedRoute() {
    game_.state().party.EndForcedRoute();
}

int32_t TFieldScriptWorld::HeroScreenY() {
    return game_.state().party.ScreenY();
}

// The field scene runs the sequences; a game without one (a test) has none to run.
void TFieldScriptWorld::InnSequence() {
    if (auto* field = dynamic_cast<TLcfFieldScene*>(game_.scene(scField))) field->InnSequence();
}

void TFieldScriptWorld::CheckGameOver() {
    if (auto* field = dynamic_cast<TLcfFieldScene*>(game_.scene(scField))) field->CheckGameOver();
}

bool TFieldScriptWorld::TestPlay() {
    return game_.testPlay();
}

bool TGameFieldLinks::InterpreterRunning() {
    return game_.state().scripter.IsRunning();
}

bool TGameFieldLinks::MessageShown() {
    return game_.messageWindow().IsShown();
}

std::unique_ptr<TLcfgFieldScripter> TGameFieldLinks::NewParallelScripter() {
    return std::make_unique<TParallelScripter>(game_);
}

void TGameFieldLinks::StartBattle(const TLcfgBattleRequest& request) {
    auto* battle = dynamic_cast<TLcfBattleScene*>(game_.scene(scBattle));
    auto* field = dynamic_cast<TLcfFieldScene*>(game_.scene(scField));
    if (!battle || !field) throw std::logic_error("a battle starts from the field scene");
    battle->Prepare(request);
    field->StartBattle();
}

bool TGameFieldLinks::TestPlay() {
    return game_.testPlay();
}

void ConnectScripts(TGameContext& game) {
    game.SetWorld(std::make_unique<TFieldScriptWorld>(game));
    TLcfgSaveData& state = game.state();
    state.SetLinks(std::make_unique<TGameFieldLinks>(game));
    state.hooks.addPoolLine = [&game](const std::string& line) { game.messagePool().Add(line); };
}

void TGameFieldLinks::CameraScrolled(int32_t dx, int32_t dy) {
    TLcfgSaveData& state = game_.state();
    if (dx > 0) {
        state.screen.ShiftLeft(dx);
        state.pictures.ShiftLeft(dx);
    } else if (dx < 0) {
        state.screen.ShiftRight(-dx);
        state.pictures.ShiftRight(-dx);
    }
    if (dy > 0) {
        state.screen.ShiftUp(dy);
        state.pictures.ShiftUp(dy);
    } else if (dy < 0) {
        state.screen.ShiftDown(-dy);
        state.pictures.ShiftDown(-dy);
    }
}

}  // namespace zan
