// The game-state root: creates, owns and resets every run-time state object of a game, and is the
// one thing a save file holds.
#pragma once

#include "data/TLcfDataBase.h"
#include "script/TLcfgScripter.h"
#include "script/state/TLcfgSystem.h"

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
    void ResetAll();

    TLcfgSystem system;
    // The foreground interpreter.
    TLcfgScripter scripter;
};

}  // namespace zan
