// Handlers of the map, character and movement family.
#pragma once

#include <cstdint>

#include "script/commands/TCommandTable.h"

namespace zan {

// Declares the handlers that move the hero, vehicles and events, pan the view and alter the
// current map. All share one signature: parameters and text come in through the TScriptCall, and
// nothing is returned. Results go to variables, the saved state or the calling interpreter's wait
// fields, so a handler returns before the wait it asks for is over.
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
