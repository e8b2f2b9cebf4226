// The game's answers to the field world.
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
#include "game/TGameBattleSceneLinks.h"
#include "game/TGameBattlerLinks.h"
#include "game/TGameSceneRequests.h"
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
    // Idle is simply the opposite of running, so a page whose commands have not been started
    // counts as idle.
    bool IsIdle() const override { return !scripter_.IsRunning(); }
    void Start(const TLcfEventScriptList& commands, int32_t ownerEventId) override {
        // The scripter takes the owner's event id first, the reverse of this method's own order.
        scripter_.Start(ownerEventId, commands);
    }
    void Step() override { scripter_.Step(game_); }
    void Clear() override { scripter_.Reset(); }
    // This is the wrapper's own scripter, not a copy: the reference dies with the wrapper.
    TCatalogBaseItem& Record() override { return scripter_; }

private:
    TGameContext& game_;
    TLcfgRegularScripter scripter_;
};

}  // namespace

bool TGameFieldLinks::InterpreterRunning() {
    // Asks the state's main scripter alone; those made by NewParallelScripter do not count here.
    return game_.state().scripter.IsRunning();
}

bool TGameFieldLinks::MessageShown() {
    return game_.messageWindow().IsShown();
}

std::unique_ptr<TLcfgFieldScripter> TGameFieldLinks::NewParallelScripter() {
    // The caller owns the result, which keeps a reference to the context and so must not outlive
    // it.
    return std::make_unique<TParallelScripter>(game_);
}

void TGameFieldLinks::StartBattle(const TLcfgBattleRequest& request) {
    auto* battle = dynamic_cast<TLcfBattleScene*>(game_.scene(scBattle));
    auto* field = dynamic_cast<TLcfFieldScene*>(game_.scene(scField));
    // A scene of another type fails the cast and counts as missing. Both are checked before either
    // is touched, so a missing field scene cannot leave a battle prepared but never started.
    if (!battle || !field) throw std::logic_error("the game has no field or battle scene");
    battle->Prepare(request);
    field->StartBattle();
}

// The state must already be built when this runs. It takes ownership of the four answers, and each
// of them keeps only a reference to the context, looking the state or scene up anew on each call.
void ConnectScripts(TGameContext& game) {
    TLcfgSaveData& state = game.state();
    state.SetLinks(std::make_unique<TGameFieldLinks>(game));
    state.SetBattlerLinks(std::make_unique<TGameBattlerLinks>(game));
    state.SetScenes(std::make_unique<TGameSceneRequests>(game));
    state.SetBattleSceneLinks(std::make_unique<TGameBattleSceneLinks>(game));
}

}  // namespace zan
