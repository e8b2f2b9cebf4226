// The game-state root.
#include "script/state/TLcfgSaveData.h"

namespace zan {

void TLcfgSaveData::Reset(const TLcfDataBase& database) {
    static_cast<void>(database);
    system.Reset();
    scripter.Reset();
}

}  // namespace zan
