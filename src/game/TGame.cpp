// The game put together.
#include "game/TGame.h"

#include "data/TLcfDataBase.h"
#include "game/TGameFieldLinks.h"
#include "game/TGameScreenLinks.h"

namespace zan {

// Wires the game together: the context receives references to the state and window before they are
// built, so the constructor body installs the links once those exist. Loading hands the data to
// the services first, then resets the state.
TGame::TGame(TVeloraDraw& draw, TGameServicesOptions options)
    : services_(draw, std::move(options)),
      context_(services_, state_, messagePool_, messageWindow_, scenes_),
      state_(context_),
      messageWindow_(context_) {
    ConnectScripts(context_);
    state_.SetScreenLinks(std::make_unique<TGameScreenLinks>(context_));
}

TGame::~TGame() = default;

void TGame::LoadGameData() {
    LoadGameData(ReadGameData(services_.lookup()));
}

void TGame::LoadGameData(TGameData data) {
    services_.TakeGameData(std::move(data));
    state_.Reset(services_.database());
}

}  // namespace zan
