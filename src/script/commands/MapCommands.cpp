// The map family: teleports, locations, the view, characters and their move routes, map settings,
// teleport destinations and access.
#include "script/commands/MapCommands.h"

#include <algorithm>

#include "context/TGameContext.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "field/TLcfgTeleport.h"
#include "party/TScriptState.h"
#include "script/TCharacterReference.h"
#include "script/TLcfgBaseScripter.h"
#include "script/TLcfgScripter.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// The value of a parameter, or of the variable it names when `fromVariable` is set.
int32_t ValueOrVariable(TScriptCall& call, bool fromVariable, int32_t i) {
    return fromVariable ? Variable(call.game, call.P(i)) : call.P(i);
}

// The running frame's owner is passed along so that a reference to "this event" can be resolved.
// The result may be null, which callers test for.
TLcfgCharacter* CharacterOf(TScriptCall& call, int32_t reference) {
    return CharacterByReference(call.game, reference, call.frame.ownerEventId);
}

// A teleport: parallel interpreters leave it to the field's next update; the foreground one
// carries it out at once, and after a map change no frame belongs to an event any more.
void Teleport(TScriptCall& call, int32_t map, int32_t x, int32_t y) {
    TGameContext& game = call.game;
    TSceneRequests& scenes = game.state().scenes();
    scenes.RequestTeleport(map, x, y);
    // The state's own scripter is the foreground one. For another interpreter the request is only
    // recorded.
    if (&call.scripter != &game.state().scripter) return;
    const int32_t before = game.state().party.mapId;
    scenes.ExecuteTeleport();
    // On the same map the events are still the same, so the frames keep their owners.
    if (game.state().party.mapId == before) return;
    TLcfgBaseScripter& s = call.scripter;
    // Covers the whole stack, calling frames included: an id kept from the old map could name an
    // unrelated event on the new one.
    for (int32_t i = 0; i < s.stack.Count(); ++i) s.stack.ItemAt(i)->ownerEventId = 0;
}

}  // namespace

void CmdTeleport(TScriptCall& call) {
    Teleport(call, call.P(0), call.P(1), call.P(2));
}

void CmdStoreHeroLocation(TScriptCall& call) {
    const TLcfgParty& hero = call.game.state().party;
    // Writes map, x and y in the order in which CmdTeleportToStored reads them back.
    SetVariable(call.game, call.P(0), hero.mapId);
    SetVariable(call.game, call.P(1), hero.x);
    SetVariable(call.game, call.P(2), hero.y);
}

void CmdTeleportToStored(TScriptCall& call) {
    TGameContext& game = call.game;
    Teleport(call, Variable(game, call.P(0)), Variable(game, call.P(1)), Variable(game, call.P(2)));
}

void CmdBoardOrLeave(TScriptCall& call) {
    call.game.state().party.VehicleAction();
}

void CmdVehicleLocation(TScriptCall& call) {
    const int32_t kind = call.P(0);
    if (kind < 0 || kind > 2) return;
    TLcfgSaveData& state = call.game.state();
    TLcfgCharacter* c = CharacterByReference(call.game, kBoat + kind, 0);
    // `vehicle` counts from 1 while `kind` counts from 0: for the ship, kind 1 matches vehicle 2.
    // When the party is aboard that vehicle, the party is moved in its place.
    if (state.party.aboard && state.party.vehicle == kind + 1) c = &state.party;
    const bool v = call.P(1) != 0;
    // Parameters 2 to 4 are map, x and y, all three constants or all three variable numbers.
    c->SetPosition(ValueOrVariable(call, v, 2), ValueOrVariable(call, v, 3),
                   ValueOrVariable(call, v, 4));
}

void CmdEventLocation(TScriptCall& call) {
    TLcfgCharacter* c = CharacterOf(call, call.P(0));
    // A reference that finds no character ends the command without an error.
    if (!c) return;
    const bool v = call.P(1) != 0;
    c->SetPosition(0, ValueOrVariable(call, v, 2), ValueOrVariable(call, v, 3));
}

void CmdSwapEvents(TScriptCall& call) {
    TLcfgCharacter* a = CharacterOf(call, call.P(0));
    TLcfgCharacter* b = CharacterOf(call, call.P(1));
    if (!a || !b) return;
    // All four coordinates are copied first, because the first SetPosition overwrites a's own.
    // With a at (3,4) and b at (7,2), a goes to (7,2) and b to (3,4).
    const int32_t ax = a->x, ay = a->y, bx = b->x, by = b->y;
    a->SetPosition(0, bx, by);
    b->SetPosition(0, ax, ay);
}

void CmdStoreTerrain(TScriptCall& call) {
    const bool v = call.P(0) != 0;
    const int32_t x = ValueOrVariable(call, v, 1);
    const int32_t y = ValueOrVariable(call, v, 2);
    const TLcfgMap& map = call.game.state().map;
    const int32_t terrain =
        map.IsValidCell(x, y) ? map.Chipset().TerrainOf(map.LowerTileAt(x, y)) : 0;
    SetVariable(call.game, call.P(3), terrain);
}

void CmdStoreEventNumber(TScriptCall& call) {
    const bool v = call.P(0) != 0;
    const int32_t x = ValueOrVariable(call, v, 1);
    const int32_t y = ValueOrVariable(call, v, 2);
    SetVariable(call.game, call.P(3), call.game.state().map.EventIdAt(x, y));
}

void CmdPanView(TScriptCall& call) {
    TLcfgParty& hero = call.game.state().party;
    switch (call.P(0)) {
        case 0:
            // Modes 0 and 1 only switch the flag and return, so the wait at the end applies to
            // modes 2 and 3 alone.
            hero.cameraFollows = 0;
            return;
        case 1:
            hero.cameraFollows = 1;
            return;
        case 2:
            hero.PanCamera(call.P(1), call.P(2), call.P(3));
            break;
        case 3:
            hero.ResetPan(call.P(3));
            break;
        default:
            return;
    }
    // Read after the pan has been started, so the wait covers the new movement.
    if (call.P(4) != 0) call.scripter.waitCounter = hero.PanFramesLeft();
}

void CmdHeroTransparency(TScriptCall& call) {
    // The parameter is inverted: 0 hides the hero and another value shows it.
    call.game.state().party.SetHidden(call.P(0) == 0);
}

void CmdFlashCharacter(TScriptCall& call) {
    // Each unit of parameter 5 is 6 frames, so 5 gives 30. The product is 64-bit and then clamped,
    // so a large or negative value cannot overflow.
    const int32_t frames =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{call.P(5)} * 6, 0, 1 << 30));
    if (TLcfgCharacter* c = CharacterOf(call, call.P(0))) {
        c->SetFlash(call.P(1), call.P(2), call.P(3), call.P(4), frames);
    }
    // The wait is set even when no character was found, and lasts at least one count.
    if (call.P(6) != 0) call.scripter.waitCounter = std::max(1, frames);
}

void CmdMoveRoute(TScriptCall& call) {
    TLcfgSaveData& state = call.game.state();
    TLcfgCharacter* c = CharacterOf(call, call.P(0));
    // kHero lies one below kBoat, so the difference gives the vehicle number from 1 up. A route
    // for the vehicle the party is riding goes to the party.
    if (state.party.aboard && call.P(0) >= kBoat && call.P(0) <= kAirship &&
        state.party.vehicle == call.P(0) - kHero) {
        c = &state.party;
    }
    if (!c) return;
    std::vector<uint8_t> bytes;
    // Parameters 0 to 3 are settings; the route's bytes start at 4, and each keeps its low 8 bits.
    for (int32_t i = 4; i < call.line.ParamCount(); ++i) {
        bytes.push_back(static_cast<uint8_t>(call.P(i)));
    }
    // A command without route bytes ends the forced route instead of starting an empty one.
    if (bytes.empty()) {
        c->EndForcedRoute();
        return;
    }
    TLcfMoveRoute route;
    route.SetFromBytes(bytes);
    route.repeat = call.P(2) != 0 ? 1 : 0;
    route.skipBlocked = call.P(3) != 0 ? 1 : 0;
    c->StartForcedRoute(route, call.P(1), route.repeat != 0, route.skipBlocked != 0);
}

void CmdWaitForMoves(TScriptCall& call) {
    // Only raises the flag and returns; the handler itself does not wait.
    call.scripter.awaitingMoves = 1;
}

void CmdStopAllMoves(TScriptCall& call) {
    TLcfgMap& map = call.game.state().map;
    for (int32_t i = 0; i < map.CharacterCount(); ++i) {
        // Empty places in the map's list are skipped.
        if (TLcfgCharacter* c = map.CharacterAt(i)) c->EndForcedRoute();
    }
}

void CmdChangeTileset(TScriptCall& call) {
    call.game.state().map.SetChipset(call.P(0));
}

void CmdChangePanorama(TScriptCall& call) {
    TLcfgMap& map = call.game.state().map;
    map.panoramaLoopX = call.P(0) != 0 ? 1 : 0;
    map.panoramaLoopY = call.P(1) != 0 ? 1 : 0;
    map.panoramaAutoX = call.P(2) != 0 ? 1 : 0;
    map.panoramaSpeedX = call.P(3);
    map.panoramaAutoY = call.P(4) != 0 ? 1 : 0;
    map.panoramaSpeedY = call.P(5);
    // Comes last, so the loop flags and speeds are already in place when the picture is set.
    map.SetPanorama(call.line.text);
}

void CmdEncounterRate(TScriptCall& call) {
    call.game.state().map.SetEncounterSteps(call.P(0));
}

void CmdSubstituteTiles(TScriptCall& call) {
    call.game.state().map.ReplaceTile(call.P(0), call.P(1), call.P(2));
}

void CmdTeleportTargets(TScriptCall& call) {
    TLcfgTeleport& teleports = call.game.state().teleports;
    if (call.P(0) == 0) {
        // The map number is passed twice, as the target's key and as its map, which is why
        // RemoveTarget needs only that number.
        teleports.SetTarget(call.P(1), call.P(1), call.P(2), call.P(3), call.P(4) != 0, call.P(5));
    } else {
        teleports.RemoveTarget(call.P(1));
    }
}

void CmdTeleportAccess(TScriptCall& call) {
    // Stored as 0 or 1, whatever nonzero value the command holds.
    call.game.state().system.teleportAllowed = call.P(0) != 0 ? 1 : 0;
}

void CmdEscapeTarget(TScriptCall& call) {
    // A reference, so the assignments below change the stored escape target in place. The switch
    // flag is reduced to 0 or 1.
    TLcfgTeleportItem& e = call.game.state().teleports.EscapePosition();
    e.targetMap = call.P(0);
    e.targetX = call.P(1);
    e.targetY = call.P(2);
    e.setsSwitch = call.P(3) != 0 ? 1 : 0;
    e.switchId = call.P(4);
}

void CmdEscapeAccess(TScriptCall& call) {
    call.game.state().system.escapeAllowed = call.P(0) != 0 ? 1 : 0;
}

}  // namespace zan
