// The game-state root: creates, owns and resets every run-time state object of a game, and is the
// one thing a save file holds.
#pragma once

#include "battle/TLcfgPartyInfo.h"
#include "battle/TLcfgPlayerItem.h"
#include "data/TLcfDataBase.h"
#include "script/state/TLcfgSaveHeader.h"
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

    // A new game: every state object as the game context's database starts it (the database
    // named is that one).
    void Reset(const TLcfDataBase& database);
    // The same, in the order of the save file: header, system state, actors, party.
    void ResetAll();

    // What the state asks of the field world and the message pool, filled in by their owners.
    TStateHooks hooks;

    // In the order of their top-level chunks in a save file.
    TLcfgSaveHeader header;    // 100
    TLcfgSystem system;        // 101
    TLcfgPlayer actors;        // 108
    TLcfgPartyInfo partyInfo;  // 109

private:
    TGameContext& game_;
};

}  // namespace zan
