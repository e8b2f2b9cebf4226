// The game-state root: creates, owns and resets every run-time state object of a game, and is the
// one thing a save file holds.
#pragma once

#include "data/TLcfDataBase.h"
#include "script/TLcfgScripter.h"
#include "script/state/TLcfgSystem.h"

namespace zan {

class TLcfgSaveData {
public:
    // A new game: every state object as the database starts it.
    void Reset(const TLcfDataBase& database);

    TLcfgSystem system;
    // The foreground interpreter.
    TLcfgScripter scripter;
};

}  // namespace zan
