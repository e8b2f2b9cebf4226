// What the party menu does to a member: medicine, skill books, seeds and healing or curing skills
// used on the map.
#pragma once

#include <cstdint>

namespace zan {

class TLcfgPartyInfo;
class TLcfgPlayerItem;
class TLcfItemItem;
class TLcfSkillItem;
class TLcfDataBase;
class TLcfSound;

// A medicine on one member; true when it changed anything.
bool ApplyMedicine(TLcfgPlayerItem& member, const TLcfItemItem& item);
// A medicine, skill book or seed on one member (the item's own rule); true with an effect.
bool ApplyItemToMember(TLcfgPlayerItem& member, const TLcfItemItem& item);

// A normal skill of `user` on one target outside battle; true when it changed anything.
bool ApplySkillToMember(const TLcfgPlayerItem& user, TLcfgPlayerItem& target,
                        const TLcfSkillItem& skill);
// Who uses a skill-invoking item: the highest level among the members of the item's actor set
// who can act, the first of them on equal level; nobody when none can.
TLcfgPlayerItem* SkillItemUser(const TLcfgPartyInfo& party, const TLcfItemItem& item);
// The first sound of a battle animation that is not silence; none without one.
const TLcfSound* FirstAnimationSound(const TLcfDataBase& db, std::int32_t animationId);

}  // namespace zan
