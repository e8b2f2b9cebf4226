// Where a battler or party rule is asked: on the map (the field and the party menu) or in a
// battle. Skills, items and condition changes follow different rules in the two.
#pragma once

#include <cstdint>

namespace zan {

enum TUsePlace : std::uint8_t { upMap, upBattle };

}  // namespace zan
