// What the interpreter asks of the field world, the party and the scenes: one small interface,
// so the interpreter and its commands reach events, characters and sequences in one place.
#pragma once

#include <cstdint>

#include "data/TLcfEventScript.h"

namespace zan {

// The character numbers commands give besides map event ids.
constexpr int32_t kHero = 10001;
constexpr int32_t kBoat = 10002;
constexpr int32_t kShip = 10003;
constexpr int32_t kAirship = 10004;
constexpr int32_t kThisEvent = 10005;

// Where a character stands and faces (0 up, 1 right, 2 down, 3 left, 4 to 7 the diagonals).
struct TCharacterFacts {
    bool exists = false;
    int32_t mapId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t facing = 2;
    int32_t screenX = 0;
    int32_t screenY = 0;
};

class TScriptWorld {
public:
    virtual ~TScriptWorld() = default;

    // Map events of the current map, in list order.
    virtual int32_t EventCount() { return 0; }
    virtual int32_t EventIdAt(int32_t index) {
        static_cast<void>(index);
        return 0;
    }
    virtual bool StartRequested(int32_t eventId) {
        static_cast<void>(eventId);
        return false;
    }
    virtual void ClearStartRequest(int32_t eventId) { static_cast<void>(eventId); }
    virtual bool StartedByDecisionKey(int32_t eventId) {
        static_cast<void>(eventId);
        return false;
    }
    // An event that is on the map and not erased.
    virtual bool EventActive(int32_t eventId) {
        static_cast<void>(eventId);
        return false;
    }
    virtual void EraseEvent(int32_t eventId) { static_cast<void>(eventId); }
    // The event's commands ended in the foreground: it faces as it should and moves again.
    virtual void FinishRun(int32_t eventId) { static_cast<void>(eventId); }
    // The commands of the event's current page; null when it shows none.
    virtual const TLcfEventScriptList* CurrentPageCommands(int32_t eventId) {
        static_cast<void>(eventId);
        return nullptr;
    }
    // The commands of page `pageId` of an event; raises the look-up error of an unknown event
    // or page.
    virtual const TLcfEventScriptList* EventPageCommands(int32_t eventId, int32_t pageId) {
        static_cast<void>(eventId);
        static_cast<void>(pageId);
        return nullptr;
    }
    // Every map event chooses its page again.
    virtual void RefreshPages() {}

    // The party and the characters. A character reference is 10001 the hero, 10002 to 10004
    // the boat, ship and airship, 10005 the event `ownerEventId`, else the map event so numbered.
    virtual TCharacterFacts Character(int32_t reference, int32_t ownerEventId) {
        static_cast<void>(reference);
        static_cast<void>(ownerEventId);
        return {};
    }
    // The vehicle the party rides: 0 boat, 1 ship, 2 airship, -1 none.
    virtual int32_t VehicleRidden() { return -1; }
    virtual bool AnyMoveRouteRunning() { return false; }
    // The party steps onto or off a vehicle, or the airship rises or lands.
    virtual bool VehicleTransitionRunning() { return false; }
    virtual void EndHeroForcedRoute() {}
    // The hero's screen y in pixels (the message window keeps away from it).
    virtual int32_t HeroScreenY() { return 0; }

    // Scene-side sequences.
    virtual void InnSequence() {}
    virtual void CheckGameOver() {}
    // A test play started from the editor (its debug keys work).
    virtual bool TestPlay() { return false; }
};

}  // namespace zan
