// Handlers of the map, character and movement family, and the character look-up they share.
#pragma once

#include <cstdint>

#include "script/commands/TCommandTable.h"

namespace zan {

class TLcfgCharacter;

inline constexpr int32_t kRefHero = 10001;
inline constexpr int32_t kRefBoat = 10002;
inline constexpr int32_t kRefShip = 10003;
inline constexpr int32_t kRefAirship = 10004;
inline constexpr int32_t kRefThisEvent = 10005;

// The character a reference names (10001 hero, 10002 to 10004 vehicles, 10005 the event
// `ownerEventId`, else a map event), or null.
TLcfgCharacter* CharacterByReference(TGameContext& game, int32_t reference, int32_t ownerEventId);

void CmdTeleport(TScriptCall& call);
void CmdStoreHeroLocation(TScriptCall& call);
void CmdTeleportToStored(TScriptCall& call);
void CmdBoardOrLeave(TScriptCall& call);
void CmdVehicleLocation(TScriptCall& call);
void CmdEventLocation(TScriptCall& call);
void CmdSwapEvents(TScriptCall& call);
void CmdStoreTerrain(TScriptCall& call);
void CmdStoreEventNumber(TScriptCall& call);
void CmdPanView(TScriptCall& call);
void CmdHeroTransparency(TScriptCall& call);
void CmdFlashCharacter(TScriptCall& call);
void CmdMoveRoute(TScriptCall& call);
void CmdWaitForMoves(TScriptCall& call);
void CmdStopAllMoves(TScriptCall& call);
void CmdChangeTileset(TScriptCall& call);
void CmdChangePanorama(TScriptCall& call);
void CmdEncounterRate(TScriptCall& call);
void CmdSubstituteTiles(TScriptCall& call);
void CmdTeleportTargets(TScriptCall& call);
void CmdTeleportAccess(TScriptCall& call);
void CmdEscapeTarget(TScriptCall& call);
void CmdEscapeAccess(TScriptCall& call);

}  // namespace zan
