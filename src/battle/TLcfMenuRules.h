// What the party menu does to a member: medicine, skill books and seeds used on the map.
#pragma once

#include <cstdint>

namespace zan {

class TLcfgPlayerItem;
class TLcfItemItem;

// Item kinds as the menu treats them.
enum TMenuItemKind : std::uint8_t {
    ikMedicine = 6,
    ikBook = 7,
    ikSeed = 8,
    ikSkill = 9,
    ikSwitch = 10,
};

// A medicine on one member; true when it changed anything.
bool ApplyMedicine(TLcfgPlayerItem& member, const TLcfItemItem& item);
// A medicine, skill book or seed on one member (the item's own rule); true with an effect.
bool ApplyItemToMember(TLcfgPlayerItem& member, const TLcfItemItem& item);

}  // namespace zan
