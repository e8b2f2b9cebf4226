// The action a battler chose for the current turn.
#pragma once

#include <cstdint>

#include "data/TLcfMonster.h"

namespace zan {

enum TActionKind : std::uint8_t {
    akBasic = 0,
    akSkill = 1,
    akTransform = 2,
    akItem = 3,
    akNone = 4,
    akAutomatic = 5,
};

// Sides are absolute: the party or the troop, whoever acts.
enum TTargetKind : std::uint8_t {
    tgNone = 0,
    tgOneMember = 1,
    tgParty = 2,
    tgOneMonster = 3,
    tgTroop = 4,
};

class TLcfgUnitActItem {
public:
    void Reset() { *this = TLcfgUnitActItem(); }

    std::uint8_t kind = akNone;
    std::uint8_t basicType = baAttack;  // a TBasicAction; past escape it does nothing
    std::int32_t skillId = 0;
    std::int32_t transformInto = 0;
    std::int32_t itemId = 0;
    std::int32_t skillListTop = 0;
    std::int32_t switchOn = 0;
    std::int32_t switchOff = 0;
    std::uint8_t targetKind = tgNone;
    std::int32_t targetIndex = 0;
};

}  // namespace zan
