// How event commands name a character: the party, a vehicle, the event whose commands run, or a
// map event by its number.
#pragma once

#include <cstdint>

namespace zan {

class TGameContext;
class TLcfgCharacter;

inline constexpr int32_t kHero = 10001;
inline constexpr int32_t kBoat = 10002;
inline constexpr int32_t kShip = 10003;
inline constexpr int32_t kAirship = 10004;
inline constexpr int32_t kThisEvent = 10005;

// The character a reference names (kThisEvent: the event `ownerEventId`), or null when the
// current map has no such event.
TLcfgCharacter* CharacterByReference(TGameContext& game, int32_t reference, int32_t ownerEventId);

}  // namespace zan
