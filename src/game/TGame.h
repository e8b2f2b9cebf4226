// The game put together: the services, the scene registry, the message pool and window and the
// game-state root, made in the program's fixed order, with the seams of the lower parts answered
// by the upper ones. The main window owns one; a test builds one in a line (tests/support).
#pragma once

#include "context/TGameContext.h"
#include "context/TGameServices.h"
#include "context/TSceneRegistry.h"
#include "state/TLcfMessagePool.h"
#include "state/TLcfgSaveData.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

class TGame {
public:
    TGame(TVeloraDraw& draw, TGameServicesOptions options);
    ~TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    TGameContext& context() { return context_; }
    TGameServices& services() { return services_; }

    // The map tree, then the database, from the game folder; then a fresh game state.
    void LoadGameData();
    // The same with data already read (ReadGameData); a member left empty stays as it is.
    void LoadGameData(TGameData data);

private:
    TGameServices services_;
    TSceneRegistry scenes_;
    TLcfMessagePool messagePool_;
    // Names the state and the window before they are made; they take it when they are.
    TGameContext context_;
    TLcfgSaveData state_;
    TLcfMessageWindow messageWindow_;
};

}  // namespace zan
