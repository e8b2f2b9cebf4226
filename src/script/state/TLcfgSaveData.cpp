// The game-state root.
#include "script/state/TLcfgSaveData.h"

#include "script/TGameContext.h"

namespace zan {

TLcfgSaveData::TLcfgSaveData(TGameContext& game) : system(game), partyInfo(game), game_(game) {}

void TLcfgSaveData::Reset(const TLcfDataBase& database) {
    static_cast<void>(database);
    ResetAll();
}

void TLcfgSaveData::ResetAll() {
    header.Reset();
    system.Reset();
    actors.ResetAll(game_);
    partyInfo.Reset();
}

}  // namespace zan
