// Vehicles.
#include "field/TLcfgShip.h"

#include "context/TGameContext.h"
#include "data/TLcfChipSet.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfGround.h"
#include "data/TLcfMapTree.h"
#include "data/TLcfSystem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

// clang-format off
void TLcfgShip::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) {
    // Handles the ids a vehicle adds and passes the rest to the base class. Without that default
    // branch the position, direction and other character data would be missing from the save.
    switch (chunkId) {
        case 101: d.SetInteger("vehicleKind", vehicleKind, 0).KeepOnReset(); break;
        case 106: d.SetInteger("ascendRemaining", ascendRemaining, 0); break;
        case 107: d.SetInteger("descendRemaining", descendRemaining, 0); break;
        case 111: d.SetString("graphicOverride", graphicOverride, true); break;
        case 112: d.SetInteger("graphicIndexOverride", graphicIndexOverride, 0); break;
        default: TLcfgCharacter::DescribeChunk(chunkId, d, forReading); break;
    }
}
// clang-format on

void TLcfgShip::Reset() {
    // The kind comes from slotKind_ and not from vehicleKind, which a loaded save may have
    // changed. The base reset runs first so that the values below are set over its defaults.
    const int32_t kind = slotKind_;
    TLcfgCharacter::Reset();
    vehicleKind = kind;
    moveSpeed = kind == 3 ? 5 : 4;
    direction = facing = 3;
    // Start positions and sprites come from the game's map tree and database, so an unattached
    // vehicle stops here.
    if (!Attached()) return;
    const TLcfMapStartPosition& start = game().mapTree().start;
    if (kind == 1) SetPosition(start.boatMapId, start.boatX, start.boatY);
    if (kind == 2) SetPosition(start.shipMapId, start.shipX, start.shipY);
    if (kind == 3) SetPosition(start.airshipMapId, start.airshipX, start.airshipY);
    TakeSprite();
}

void TLcfgShip::LoadFromStream(TReadStream& stream) {
    TLcfgCharacter::LoadFromStream(stream);
    // Has to follow the base load, which may have read another kind from chunk 101, and precede
    // TakeSprite, which picks the graphic by kind.
    vehicleKind = slotKind_;
    if (Attached()) TakeSprite();
}

void TLcfgShip::TakeSprite() {
    const TLcfSystem& system = game().database().system;
    // The name alone decides: with an empty name the database graphic is used, whatever
    // graphicIndexOverride holds.
    if (!graphicOverride.empty()) {
        SetGraphic(graphicOverride, graphicIndexOverride);
    } else if (vehicleKind == 1) {
        SetGraphic(system.boatGraphic, system.boatGraphicIndex);
    } else if (vehicleKind == 2) {
        SetGraphic(system.shipGraphic, system.shipGraphicIndex);
    } else {
        SetGraphic(system.airshipGraphic, system.airshipGraphicIndex);
    }
}

const TLcfMusic& TLcfgShip::Music() {
    return game().state().system.SystemMusic(vehicleKind == 1   ? mkBoat
                                             : vehicleKind == 2 ? mkShip
                                                                : mkAirship);
}

void TLcfgShip::SetVehicleGraphic(const std::string& name, int32_t index) {
    graphicOverride = name;
    graphicIndexOverride = index;
    const TLcfSystem& system = game().database().system;
    // Name and index must both match. If the boat's database graphic has index 2, the same name
    // with index 3 stays an override.
    const bool same =
        vehicleKind == 1   ? name == system.boatGraphic && index == system.boatGraphicIndex
        : vehicleKind == 2 ? name == system.shipGraphic && index == system.shipGraphicIndex
                           : name == system.airshipGraphic && index == system.airshipGraphicIndex;
    // Choosing the database's own graphic drops the override, so later calls of TakeSprite read
    // the database again.
    if (same) {
        graphicOverride.clear();
        graphicIndexOverride = 0;
    }
    TakeSprite();
}

bool TLcfgShip::IsOnScreen() {
    // The map is compared first because coordinates on another map could happen to lie within the
    // current view.
    return mapId == game().state().party.mapId && TLcfgCharacter::IsOnScreen();
}

bool TLcfgShip::CollidesWith(TLcfgCharacter& other, bool e) {
    if (&other == &game().state().party) return false;
    return TLcfgCharacter::CollidesWith(other, e);
}

bool TLcfgShip::CanPass(int32_t, int32_t, int32_t toX, int32_t toY) {
    TLcfgMap& map = mapState();
    // Checked before the through flag, so even a vehicle that passes everything can't leave the
    // map.
    if (!map.IsValidCell(toX, toY)) return false;
    if (through) return true;
    toX = map.WrapX(toX);
    toY = map.WrapY(toY);
    // The airship skips this search, so characters on the target cell don't block it.
    if (vehicleKind != 3) {
        for (int32_t i = map.NextCharacterAt(toX, toY, -1); i >= 0;
             i = map.NextCharacterAt(toX, toY, i)) {
            TLcfgCharacter* other = map.CharacterAt(i);
            if (other == this) continue;
            // Lets the other character take its turn first. It may walk off the cell, so its
            // position is compared again before it counts as an obstacle.
            other->FrameUpdate();
            if (other->x == toX && other->y == toY && CollidesWith(*other, false)) return false;
        }
    }
    const int32_t terrainId = map.Chipset().TerrainOf(map.LowerTileAt(toX, toY));
    const TLcfGroundItem* terrain = game().database().terrains.FindById(terrainId);
    // A tile whose terrain id isn't in the database blocks all three kinds.
    if (!terrain) return false;
    const uint8_t allowed = vehicleKind == 1   ? terrain->boatPassable
                            : vehicleKind == 2 ? terrain->shipPassable
                                               : terrain->airshipPassable;
    if (!allowed) return false;
    // For the airship the terrain decides alone. A boat or ship also needs the kStar flag on the
    // upper tile: with shipPassable 1 but no kStar there, the ship is still refused.
    if (vehicleKind == 3) return true;
    const int32_t upper = map.PassageUpperTileAt(toX, toY, id);
    return (map.Chipset().UpperPassageOf(upper) & TLcfChipSetItem::kStar) != 0;
}

void TLcfgShip::UpdateAnimation() {
    if (vehicleKind != 3 || flying) {
        ++animationCount;
        // The count is raised before the test, so from 0 the pattern changes on the 12th call
        // while stopCount is 0, and on the 16th while it is above 0.
        if ((stopCount == 0 && animationCount > 11) || (stopCount > 0 && animationCount > 15)) {
            pattern = (pattern + 1) % 4;
            animationCount = 0;
        }
    }
    // Comes last to overrule the cycle above: a jumping vehicle or a grounded airship shows
    // pattern 1.
    if (jumping || (vehicleKind == 3 && !flying)) pattern = 1;
}

void TLcfgShip::DecideNextAction() {
    RunRoute(forcedRoute, forcedRouteIndex, true);
}

void TLcfgShip::FollowParty() {
    const TLcfgParty& party = game().state().party;
    mapId = party.mapId;
    x = party.x;
    y = party.y;
    direction = party.direction;
    facing = party.facing;
    // Called once map and cell are both copied, so the map is told of the new place and not the
    // old one.
    mapState().CharacterMoved(*this);
    moveRemaining = party.moveRemaining;
    // Marks this frame's update as done, which is why the animation is stepped by hand below.
    updatedThisFrame = 1;
    UpdateAnimation();
    EndForcedRoute();
}

}  // namespace zan
