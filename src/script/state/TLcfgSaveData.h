// The game-state root: creates, owns and resets every run-time state object of a game, and is the
// one thing a save file holds.
#pragma once

#include <memory>

#include "battle/TLcfgPartyInfo.h"
#include "battle/TLcfgPlayerItem.h"
#include "data/TLcfDataBase.h"
#include "field/TLcfgCommonEvent.h"
#include "field/TLcfgFieldLinks.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgPanorama.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "field/TLcfgTeleport.h"
#include "script/TLcfgScripter.h"
#include "script/commands/TSceneRequests.h"
#include "script/state/TLcfgPicture.h"
#include "script/state/TLcfgScreen.h"
#include "script/state/TLcfgSystem.h"
#include "script/state/TStateHooks.h"

namespace zan {

class TGameContext;

class TLcfgSaveData {
public:
    // The state objects reach the game's services and database through `game`, which must
    // outlive this root.
    explicit TLcfgSaveData(TGameContext& game);
    TLcfgSaveData(const TLcfgSaveData&) = delete;
    TLcfgSaveData& operator=(const TLcfgSaveData&) = delete;

    // Gives the field world the game it lives in; done once by the game context.
    void Attach(TGameContext& game);
    // A new game: every state object as the game context's database starts it (the database
    // named is that one).
    void Reset(const TLcfDataBase& database);
    // The same, in the order of the save file: system state, actors, party, then the field.
    void ResetAll();

    // What the state asks of the field world and the message pool, filled in by their owners.
    TStateHooks hooks;

    // What the field world asks of the rest of the game.
    TLcfgFieldLinks& links() { return *links_; }
    void SetLinks(std::unique_ptr<TLcfgFieldLinks> links) { links_ = std::move(links); }

    // What commands ask of the scenes; the field scene installs its own.
    TSceneRequests& scenes() { return *scenes_; }
    void SetScenes(std::unique_ptr<TSceneRequests> scenes) { scenes_ = std::move(scenes); }

    TLcfgSystem system;
    TLcfgScreen screen;
    TLcfgPicture pictures;
    TLcfgPlayer actors;
    TLcfgPartyInfo partyInfo;
    // The foreground interpreter.
    TLcfgScripter scripter;
    TLcfgMap map;
    TLcfgParty party;
    TLcfgShip boat{1};
    TLcfgShip ship{2};
    TLcfgShip airship{3};
    TLcfgTeleport teleports;
    TLcfgPanorama panorama;
    TLcfgCommonEvent commonEvents;

private:
    TGameContext& game_;
    std::unique_ptr<TLcfgFieldLinks> links_;
    std::unique_ptr<TSceneRequests> scenes_;
};

}  // namespace zan
