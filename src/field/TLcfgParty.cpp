// The party as a map character.
#include "field/TLcfgParty.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/TRandom.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfGround.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "data/TLcfMusic.h"
#include "field/TLcfgCommonEvent.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgFieldLinks.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgPanorama.h"
#include "field/TLcfgShip.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgBattleRequest.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// Runs the party on the map: walking, boarding and leaving vehicles, camera following and panning,
// starting events, random encounters and map changes. DecideNextAction picks what happens next
// from the airship's altitude, forced route, interpreter, pending battle, menu and player input,
// in that order. AdvanceMovement carries the step on and scrolls the map with it, while
// FrameUpdate completes boarding, pans the camera and notes a menu request. They share state
// through the fields vehicle, aboard, boarding and encounterPending, so a change to one must keep
// the others' expectations.
void StepToward(int32_t d, int32_t& x, int32_t& y) {
    if (d == 0) --y;
    if (d == 1) ++x;
    if (d == 2) ++y;
    if (d == 3) --x;
}

// v brought into -size/2 <= v < size/2 by whole sizes.
int64_t IntoHalfRange(int64_t v, int64_t size) {
    if (size <= 0) return v;
    // Used on looping maps to take the shorter way round. With size 5120, v = 5000 gives 7560 %
    // 5120 = 2440, less 2560 is -120: slightly behind, not almost a whole map ahead.
    int64_t r = (v + size / 2) % size;
    if (r < 0) r += size;
    return r - size / 2;
}

// Camera offsets and pan targets stay within a range whose sums cannot overflow.
constexpr int64_t kOffsetLimit = int64_t{1} << 28;

}  // namespace

int32_t TLcfgParty::ClampOffset(int64_t v) {
    // The limit is 2^28, an eighth of the int32_t range, so a few such offsets or a pan speed can
    // be added without overflow.
    return static_cast<int32_t>(std::clamp(v, -kOffsetLimit, kOffsetLimit));
}

namespace {}  // namespace

// clang-format off
void TLcfgParty::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) {
    switch (chunkId) {
        case 101: d.SetByte("boarding", boarding, 0); break;
        case 102: d.SetByte("aboard", aboard, 0); break;
        case 103: d.SetInteger("vehicle", vehicle, 0); break;
        case 104: d.SetByte("leaving", leaving, 0); break;
        case 105: d.SetInteger("walkSpeed", walkSpeed, 4); break;
        case 108: d.SetByte("menuRequested", menuRequested, 0); break;
        case 111: d.SetByte("cameraFollows", cameraFollows, 1); break;
        case 112: d.SetInteger("cameraX", cameraX, kCameraX); break;
        case 113: d.SetInteger("cameraY", cameraY, kCameraY); break;
        case 114: d.SetInteger("panTargetX", panTargetX, kCameraX); break;
        case 115: d.SetInteger("panTargetY", panTargetY, kCameraY); break;
        case 121: d.SetInteger("panSpeed", panSpeed, 16); break;
        case 124: d.SetInteger("encounterSteps", encounterSteps, 0); break;
        case 125: d.SetByte("encounterPending", encounterPending, 0); break;
        case 131: d.SetInteger("mapSaveCount", mapSaveCount, 0); break;
        case 132: d.SetInteger("databaseSaveCount", databaseSaveCount, 0); break;
        // Ids not listed belong to the base character, so a new party id must not clash with one
        // used there.
        default: TLcfgCharacter::DescribeChunk(chunkId, d, forReading); break;
    }
}
// clang-format on

void TLcfgParty::Reset() {
    TLcfgCharacter::Reset();
    // Set after the base reset, which would otherwise have the last word on the speed.
    moveSpeed = 4;
}

void TLcfgParty::LoadFromStream(TReadStream& stream) {
    TLcfgCharacter::LoadFromStream(stream);
    cameraX = ClampOffset(cameraX);
    cameraY = ClampOffset(cameraY);
    panTargetX = ClampOffset(panTargetX);
    panTargetY = ClampOffset(panTargetY);
    // Values from a save are brought into range before anything uses them. A pan speed of at least
    // 1 guarantees that a pan moves each frame the map lets it scroll.
    panSpeed = std::clamp(panSpeed, 1, 1 << 20);
    encounterSteps = std::max(encounterSteps, 0);
    // Comes last, when the party's own map and cell have been read. Unlike SetPosition it passes
    // false and leaves the place settings alone.
    if (Attached() && mapId != 0) mapState().LoadMap(false);
}

void TLcfgParty::SaveToStream(TWriteStream& stream) {
    if (Attached()) {
        // The counts are stamped just before writing, so the save holds those of the map and
        // database in use now.
        mapSaveCount = game().map().saveCount;
        databaseSaveCount = game().database().system.saveCount;
    }
    TLcfgCharacter::SaveToStream(stream);
}

TLcfgShip* TLcfgParty::Vehicle() {
    TLcfgSaveData& state = game().state();
    // Null for 0 or an unknown number, so callers test the result. A non-zero number does not mean
    // the party is aboard: during the boarding step vehicle is already set while aboard is still
    // 0.
    switch (vehicle) {
        case 1:
            return &state.boat;
        case 2:
            return &state.ship;
        case 3:
            return &state.airship;
        default:
            return nullptr;
    }
}

bool TLcfgParty::CollidesWith(TLcfgCharacter& other, bool e) {
    // An airship, wherever it is, does not block the party; other characters follow the base rule.
    if (other.VehicleKind() == 3) return false;
    return TLcfgCharacter::CollidesWith(other, e);
}

bool TLcfgParty::CanPass(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    // While riding, the vehicle's own rules decide which cells can be entered. Boarding and
    // leaving steps run with aboard at 0 and so use the base rule.
    if (aboard && Vehicle()) return Vehicle()->CanPass(fromX, fromY, toX, toY);
    return TLcfgCharacter::CanPass(fromX, fromY, toX, toY);
}

void TLcfgParty::Move(int32_t d) {
    if (Sliding()) return;
    TLcfgCharacter::Move(d);
    // Sliding after the base move means the step was really taken, so a blocked move costs no
    // health. Riding the airship spares the party the terrain's effect.
    if (!Sliding() || (aboard && vehicle == 3)) return;
    const TLcfGroundItem* terrain = game().database().terrains.FindById(TerrainId());
    if (!terrain || terrain->damage == 0) return;
    TLcfgSaveData& state = game().state();
    const int32_t damage = terrain->damage;
    for (int32_t i = 0; i < state.partyInfo.memberCount(); ++i) {
        TLcfgPlayerItem* member = state.partyInfo.memberAt(i);
        if (!member || member->ignoresTerrainDamage()) continue;
        // Positive damage hurts living members, with a flash for each one hurt; a negative value
        // heals, so -5 restores 5 points.
        if (damage > 0 && member->isAlive()) {
            member->damageHp(damage, true, upMap);
            state.screen.Flash(31, 10, 6, 20, 10);
        } else if (damage < 0) {
            member->healHp(-damage);
        }
    }
}

void TLcfgParty::AdvanceMovement(int32_t step) {
    // Read before the base call, which may end the jump; otherwise the camera would miss the
    // jump's last part.
    const bool wasJumping = jumping != 0;
    TLcfgCharacter::AdvanceMovement(step);
    TLcfgMap& map = mapState();
    if (cameraFollows) {
        // How far the party stands from its place on the screen, in 1/16 pixel: positive means the
        // camera has to go right or down to catch up.
        int64_t hx = int64_t{256} * x - map.scrollX - cameraX;
        int64_t hy = int64_t{256} * y - map.scrollY - cameraY;
        if (map.LoopsX()) hx = IntoHalfRange(hx, int64_t{256} * map.Width());
        if (map.LoopsY()) hy = IntoHalfRange(hy, int64_t{256} * map.Height());
        if (wasJumping) {
            // A jump scrolls by the cells it covers: with step 16 and three cells to the right
            // this is 48. A jump to the left gives a negative amount to the same call.
            if (x != jumpStartX) map.ScrollRight(step * (x - jumpStartX));
            if (y != jumpStartY) map.ScrollDown(step * (y - jumpStartY));
        } else {
            const int32_t d = direction;
            // Directions 4 to 7 are diagonals and appear in two tests each. The sign test keeps
            // the camera still while the party walks back towards its screen place, as after
            // standing near a map edge where the camera could not follow.
            if ((d == 1 || d == 4 || d == 5) && hx > 0) map.ScrollRight(step);
            if ((d == 3 || d == 6 || d == 7) && hx < 0) map.ScrollLeft(step);
            if ((d == 0 || d == 4 || d == 7) && hy < 0) map.ScrollUp(step);
            if ((d == 2 || d == 5 || d == 6) && hy > 0) map.ScrollDown(step);
        }
    }
    // Events on the cell are started only once the party has come to rest, and not while a forced
    // route drives it.
    if (!forcedRouteActive && !Sliding()) {
        StartOnOwnCell(1, false);
        StartOnOwnCell(2, false);
    }
}

bool TLcfgParty::AnyEventRequested() {
    const TLcfgEvent& events = mapState().events;
    for (int32_t i = 0; i < events.Count(); ++i) {
        if (events.ItemAt(i)->startRequested) return true;
    }
    return false;
}

bool TLcfgParty::AnyCommonEventWantsAutoStart() {
    TLcfgCommonEvent& common = game().state().commonEvents;
    for (int32_t i = 0; i < common.Count(); ++i) {
        if (common.WantsAutoStart(*common.ItemAt(i))) return true;
    }
    return false;
}

void TLcfgParty::StartOnOwnCell(int32_t trigger, bool byDecisionKey) {
    // From the airship, events on the ground cannot be started; StartInFront keeps the same rule.
    if (aboard && vehicle == 3) return;
    TLcfgMap& map = mapState();
    const TLcfgEvent& events = map.events;
    // Events come first in the character list: their places are their places among the events.
    for (int32_t i = map.NextCharacterAt(x, y, -1); i >= 0 && i < events.Count();
         i = map.NextCharacterAt(x, y, i)) {
        TLcfgEventItem& e = *events.ItemAt(i);
        // Layer 1 is left to StartInFront, so together the two cover events the party stands on
        // and events it faces.
        if (!e.active || !e.HasPage() || e.x != x || e.y != y || e.layer == 1 ||
            e.Trigger() != trigger) {
            continue;
        }
        e.Start();
        e.startedByDecisionKey = byDecisionKey;
        // An event takes precedence over a battle that was rolled but has not yet begun; the
        // battle is dropped, not postponed.
        encounterPending = 0;
    }
}

bool TLcfgParty::StartInFront(int32_t trigger, bool byDecisionKey) {
    if (aboard && vehicle == 3) return false;
    TLcfgMap& map = mapState();
    const TLcfgEvent& events = map.events;
    int32_t cx = x, cy = y;
    // Looks at up to four cells, going past the first only for trigger 0 across counter tiles.
    // With counters on the first two cells, an event on the third can still be reached.
    for (int32_t cell = 0; cell < 4; ++cell) {
        StepToward(direction, cx, cy);
        cx = map.WrapX(cx);
        cy = map.WrapY(cy);
        bool started = false;
        for (int32_t i = map.NextCharacterAt(cx, cy, -1); i >= 0 && i < events.Count();
             i = map.NextCharacterAt(cx, cy, i)) {
            TLcfgEventItem& e = *events.ItemAt(i);
            if (!e.active || !e.HasPage() || e.x != cx || e.y != cy || e.layer != 1 ||
                e.Trigger() != trigger) {
                continue;
            }
            // An event already waiting to start does not count as started here, so the search may
            // go on to the cell behind it.
            const bool before = e.startRequested != 0;
            e.Start();
            e.startedByDecisionKey = byDecisionKey;
            encounterPending = 0;
            if (!before && e.startRequested) started = true;
        }
        if (started) return true;
        if (trigger != 0) return false;
        // The action key reaches across counters.
        if (!(map.Chipset().UpperPassageOf(map.UpperTileAt(cx, cy)) & 0x40)) return false;
    }
    return false;
}

void TLcfgParty::DecideNextAction() {
    // While the airship climbs or descends nothing else is decided, so the party cannot steer,
    // open the menu or meet a battle until it is over.
    if (AirshipAltitudeStep()) return;
    RunRoute(forcedRoute, forcedRouteIndex, true);
    TLcfgSaveData& state = game().state();
    TLcfgFieldLinks& links = state.links();
    if (links.InterpreterRunning()) {
        menuRequested = 0;
        return;
    }
    if (frozen || forcedRouteActive || links.MessageShown()) return;
    if (encounterPending) {
        // The battle wins over a menu request. If no troop fits, the scene does not change and the
        // party carries on with normal input in this same call.
        menuRequested = 0;
        StartEncounterBattle();
        if (state.system.sceneNumber == scBattle) return;
    }
    if (menuRequested) {
        menuRequested = 0;
        state.system.sceneNumber = scMenu;
        ResetAnimation();
        state.system.PlaySystemSound(skDecision);
        return;
    }
    StartOnOwnCell(2, false);
    // Player input waits while an event or common event is about to start; otherwise the party
    // could step away before it runs.
    if (AnyCommonEventWantsAutoStart() || AnyEventRequested()) return;
    TMultiInput& input = game().input();
    const bool walkThrough = game().testPlay() && (input.heldButtons & btCtrl);
    // In test play, holding Ctrl lets the party walk through obstacles. The flag covers just the
    // one Move below and is then put back to the route's value.
    through = routeThrough || walkThrough;
    const int held = input.inputDirection;
    // Input directions follow a numeric keypad, so 8, 6, 2 and 4 become 0, 1, 2 and 3.
    switch (held) {
        case 2:
            Move(2);
            break;
        case 4:
            Move(3);
            break;
        case 6:
            Move(1);
            break;
        case 8:
            Move(0);
            break;
        default:
            break;
    }
    through = routeThrough;
    // A step was taken: it is counted, members take their step damage and an encounter is rolled.
    // Returning here means the action key is not looked at during a step.
    if (Sliding()) {
        state.partyInfo.countStep();
        for (int32_t i = 0; i < state.partyInfo.memberCount(); ++i) {
            if (TLcfgPlayerItem* member = state.partyInfo.memberAt(i)) member->stepDamage();
        }
        CheckEncounter();
        return;
    }
    // The direction is held but the party did not move, so it is pushing against something: touch
    // events ahead are started.
    if (held != 0) {
        StartInFront(1, false);
        StartInFront(2, false);
    }
    // Vehicles get the action key first; events see it only if no vehicle was boarded, left or
    // told to land.
    if ((input.pressedButtons & btDecision) && !VehicleAction()) {
        StartInFront(1, true);
        StartInFront(2, true);
        StartOnOwnCell(0, true);
        StartInFront(0, true);
    }
}

void TLcfgParty::SetGraphic(const std::string& name, int32_t index) {
    // The vehicle number alone decides, so during the boarding step the change already goes to the
    // vehicle, not to the hero.
    if (vehicle != 0 && Vehicle()) {
        Vehicle()->SetVehicleGraphic(name, index);
        return;
    }
    TLcfgCharacter::SetGraphic(name, index);
}

void TLcfgParty::RefreshHeroGraphic() {
    const TLcfgPartyInfo& partyInfo = game().state().partyInfo;
    TGraphicRef sprite;
    if (partyInfo.memberCount() > 0 && partyInfo.memberAt(0))
        sprite = partyInfo.memberAt(0)->charset();
    // Calls the base method directly, because the party's own SetGraphic would repaint a vehicle
    // in use. An empty party gets the blank default graphic.
    TLcfgCharacter::SetGraphic(sprite.name, sprite.index);
    transparency = sprite.translucent ? 3 : 0;
}

void TLcfgParty::ApplyPlaceSettings(int32_t map) {
    const TLcfMapTree& tree = game().mapTree();
    TLcfgSystem& system = game().state().system;
    // The first entry up the tree whose setting is not "same as the parent".
    auto climb = [&](uint8_t TLcfMapTreeItem::*field) -> const TLcfMapTreeItem* {
        int32_t entryId = map;
        // Bounds the climb by the number of entries, so parents that form a ring end it with no
        // result instead of looping forever.
        for (int32_t guard = 0; guard <= tree.Count(); ++guard) {
            const TLcfMapTreeItem* item = tree.FindById(entryId);
            if (!item) return nullptr;
            if (item->*field != 0) return item;
            if (item->parentId == entryId) return nullptr;
            entryId = item->parentId;
        }
        return nullptr;
    };
    // The climb stops at the nearest entry that sets music, even if it is not of type 2; then the
    // current music simply goes on.
    if (const TLcfMapTreeItem* e = climb(&TLcfMapTreeItem::musicType); e && e->musicType == 2) {
        if (aboard) {
            // On board, the vehicle's music keeps playing and the map's is stored for when the
            // party gets off.
            system.vehicleResumeMusic.Assign(e->music);
        } else {
            system.PlayMusic(e->music);
        }
    }
    if (const TLcfMapTreeItem* e = climb(&TLcfMapTreeItem::teleportAllowed)) {
        system.teleportAllowed = e->teleportAllowed == 1;
    }
    if (const TLcfMapTreeItem* e = climb(&TLcfMapTreeItem::escapeAllowed)) {
        system.escapeAllowed = e->escapeAllowed == 1;
    }
    if (const TLcfMapTreeItem* e = climb(&TLcfMapTreeItem::saveAllowed)) {
        system.saveAllowed = e->saveAllowed == 1;
    }
    if (const TLcfMapTreeItem* e = climb(&TLcfMapTreeItem::backgroundType)) {
        // Cleared first, so a setting other than 2 removes the previous map's override and battles
        // fall back to the terrain's background.
        system.battleBackgroundOverride.clear();
        if (e->backgroundType == 2) system.battleBackgroundOverride = e->backgroundName;
    }
}

void TLcfgParty::SetPosition(int32_t map, int32_t newX, int32_t newY) {
    // Kept before the base call overwrites mapId; otherwise every move would look like one within
    // the same map.
    const int32_t oldMap = mapId;
    TLcfgCharacter::SetPosition(map, newX, newY);
    encounterSteps = 0;
    menuRequested = 0;
    if (aboard && Vehicle()) Vehicle()->SetPosition(map, newX, newY);
    if (map == oldMap) {
        TLcfgMap& state = mapState();
        const int32_t oldX = state.scrollX, oldY = state.scrollY;
        state.SetScrollX(256 * x - cameraX);  // bounded cell and offset: no overflow
        state.SetScrollY(256 * y - cameraY);
        // The panorama follows the camera as it does a scroll, by the change.
        TLcfgPanorama& panorama = game().state().panorama;
        // Uses the difference read back from the map, not the requested one, since the setters may
        // have adjusted the scroll.
        panorama.FollowX(state.scrollX - oldX);
        panorama.FollowY(state.scrollY - oldY);
    } else {
        ResetAnimation();
        // The map is loaded before its place settings are applied, and only on a change of map; a
        // teleport within the map keeps its events as they are.
        mapState().LoadMap(true);
        ApplyPlaceSettings(map);
    }
    RefreshHeroGraphic();
}

void TLcfgParty::FrameUpdate() {
    if (!active || updatedThisFrame) return;
    TLcfgCharacter::FrameUpdate();
    // Boarding is completed once the step onto the vehicle ends. From then on aboard is set, so
    // passage, graphic position and speed are the vehicle's; walkSpeed still holds the pace on
    // foot.
    if (boarding && !Sliding()) {
        boarding = 0;
        aboard = 1;
        facing = 3;
        if ((vehicle == 1 || vehicle == 2) && Vehicle()) moveSpeed = Vehicle()->moveSpeed;
    }
    if (leaving && !Sliding()) leaving = 0;
    // Follows the base update, so the vehicle is placed by the party's position of this frame.
    if (aboard && Vehicle()) Vehicle()->FollowParty();
    TLcfgMap& map = mapState();
    // Offsets and speed are bounded (kOffsetLimit), so these sums stay in range.
    if (panTargetX < cameraX) {
        // A smaller offset means the map scrolls right. From 1000 to 744 at speed 16 the next
        // value is 984 and the map scrolls by 16. The offset changes only if the scroll took
        // place, so at a map edge it stays true to the picture.
        const int32_t next = std::max(cameraX - panSpeed, panTargetX);
        if (map.ScrollRight(cameraX - next)) cameraX = next;
    } else if (cameraX < panTargetX) {
        const int32_t next = std::min(cameraX + panSpeed, panTargetX);
        if (map.ScrollLeft(next - cameraX)) cameraX = next;
    }
    if (panTargetY < cameraY) {
        const int32_t next = std::max(cameraY - panSpeed, panTargetY);
        if (map.ScrollDown(cameraY - next)) cameraY = next;
    } else if (cameraY < panTargetY) {
        const int32_t next = std::min(cameraY + panSpeed, panTargetY);
        if (map.ScrollUp(next - cameraY)) cameraY = next;
    }
    TLcfgFieldLinks& links = game().state().links();
    if ((game().input().pressedButtons & btCancel) && game().state().system.menuAllowed &&
        !links.MessageShown() && !links.InterpreterRunning()) {
        // Only a request: DecideNextAction opens the menu, or drops the request if an interpreter
        // or a battle comes first.
        menuRequested = 1;
    }
}

int32_t TLcfgParty::PanSpeedOf(int32_t speed) {
    constexpr int32_t kSpeeds[] = {4, 8, 16, 32, 64, 128};
    // Each speed doubles the one before, and values outside 1 to 6 are clamped. Speed 4 gives 32
    // units a frame, so a cell of 256 takes 8 frames.
    return kSpeeds[std::clamp(speed, 1, 6) - 1];
}

void TLcfgParty::PanCamera(int32_t d, int32_t cells, int32_t speed) {
    // Moves the target, not the camera, so pans ordered in a row add up. Two cells right at speed
    // 4 lower panTargetX by 512, which FrameUpdate covers in 16 frames.
    const int64_t n = int64_t{256} * cells;
    if (d == 0) panTargetY = ClampOffset(panTargetY + n);
    if (d == 1) panTargetX = ClampOffset(panTargetX - n);
    if (d == 2) panTargetY = ClampOffset(panTargetY - n);
    if (d == 3) panTargetX = ClampOffset(panTargetX + n);
    panSpeed = PanSpeedOf(speed);
}

void TLcfgParty::ResetPan(int32_t speed) {
    panTargetX = kCameraX;
    panTargetY = kCameraY;
    panSpeed = PanSpeedOf(speed);
}

int32_t TLcfgParty::PanFramesLeft() const {
    const int64_t s = std::max(panSpeed, 1);
    // Rounds up, as the last frame may cover less: a distance of 100 at speed 16 gives 115 / 16 =
    // 7. Both axes move at once, so the longer one decides.
    const int64_t fx = (std::llabs(int64_t{panTargetX} - cameraX) + s - 1) / s;
    const int64_t fy = (std::llabs(int64_t{panTargetY} - cameraY) + s - 1) / s;
    return static_cast<int32_t>(std::max(fx, fy));
}

void TLcfgParty::StepThrough(uint8_t throughAfter) {
    // Passing through is on just for this move, so the party can cross the shore line that would
    // stop it on foot. The caller chooses the value left behind.
    through = 1;
    Move(direction);
    through = throughAfter;
}

bool TLcfgParty::VehicleAction() {
    TLcfgSaveData& state = game().state();
    TLcfgSystem& system = state.system;
    TLcfgMap& map = mapState();
    // A diagonal direction has no single cell ahead, so the facing stands in for it; the side
    // tables below have four entries.
    if (direction > 3) direction = facing;
    if (direction > 3) return false;
    int32_t fx = x, fy = y;
    StepToward(direction, fx, fy);
    fx = map.WrapX(fx);
    fy = map.WrapY(fy);
    if (aboard && vehicle == 3) {
        if (state.airship.ascendRemaining > 0 || state.airship.descendRemaining > 0) return false;
        facing = 3;
        // Only starts the descent: AirshipAltitudeStep takes off 8 a call, so 256 lasts 32 calls,
        // and decides at the end whether the party may land.
        state.airship.descendRemaining = 256;
        return true;
    }
    if (aboard && Vehicle()) {
        // Picks the side by which the cell ahead is entered, the opposite of kOwnSide: going up
        // (0) enters by side 0, which is the side left when going down (2).
        constexpr int32_t kVehicleSide[] = {0, 1, 3, 2};
        if (!map.TilePassable(fx, fy, id, kVehicleSide[direction])) return false;
        for (int32_t i = 0; i < map.events.Count(); ++i) {
            const TLcfgEventItem& e = *map.events.ItemAt(i);
            if (e.active && e.HasPage() && e.layer == 1 && e.x == fx && e.y == fy) return false;
        }
        TLcfgShip& ridden = *Vehicle();
        ridden.direction = ridden.facing = 3;
        // Cleared before the step, so the move follows the party's rules and not the vehicle's.
        // The number itself is reset after the step.
        aboard = 0;
        leaving = 1;
        moveSpeed = walkSpeed;
        StepThrough(routeThrough);
        vehicle = 0;
        TLcfMusic resume;
        resume.Assign(system.vehicleResumeMusic);
        // Changed on a copy, so the stored music keeps its own fade-in while this return starts at
        // once.
        resume.fadeIn = 0;
        system.PlayMusic(resume);
        return true;
    }
    if (aboard) return false;
    TLcfgShip& airship = state.airship;
    // The airship is boarded from the cell it stands on, the boat and ship from the cell ahead.
    if (airship.mapId == mapId && airship.x == x && airship.y == y && !Sliding() &&
        !airship.Sliding()) {
        vehicle = 3;
        aboard = 1;
        facing = 3;
        airship.ascendRemaining = 256;
        flying = airship.flying = 1;
        // The pace on foot is saved before the vehicle's replaces it, and likewise the current
        // music before the vehicle's starts; swapping either pair would lose what is restored on
        // leaving.
        walkSpeed = moveSpeed;
        moveSpeed = airship.moveSpeed;
        system.vehicleResumeMusic.Assign(system.currentMusic);
        system.PlayMusic(airship.Music());
        return true;
    }
    constexpr int32_t kOwnSide[] = {3, 2, 0, 1};
    if (!map.TilePassable(x, y, id, kOwnSide[direction])) return false;
    TLcfgShip* target = nullptr;
    // The ship comes first, so it is chosen if both stand on the cell ahead.
    for (TLcfgShip* v : {&state.ship, &state.boat}) {
        if (!target && v->mapId == mapId && v->x == fx && v->y == fy) target = v;
    }
    if (!target) return false;
    vehicle = target->vehicleKind;
    StepThrough(hidden || routeThrough ? 1 : 0);
    // Only marks the boarding; FrameUpdate sets aboard when the step has ended.
    boarding = 1;
    walkSpeed = moveSpeed;
    system.vehicleResumeMusic.Assign(system.currentMusic);
    system.PlayMusic(target->Music());
    return true;
}

bool TLcfgParty::AirshipAltitudeStep() {
    if (!flying) return false;
    TLcfgSaveData& state = game().state();
    TLcfgShip& airship = state.airship;
    // Climbing is handled first and uses up the call. True tells DecideNextAction to do nothing
    // more.
    if (airship.ascendRemaining >= 1) {
        airship.ascendRemaining = std::max(airship.ascendRemaining - 8, 0);
        return true;
    }
    if (airship.descendRemaining < 1) return false;
    airship.descendRemaining = std::max(airship.descendRemaining - 8, 0);
    if (airship.descendRemaining > 0) return true;
    TLcfgMap& map = mapState();
    bool canLand = true;
    const TLcfGroundItem* terrain = game().database().terrains.FindById(TerrainId());
    // The landing tests run only when the descent has reached 0. Unknown terrain, an active event
    // on the cell on whatever layer, or a parked boat or ship forbids landing.
    if (!terrain || !terrain->airshipLanding) canLand = false;
    for (int32_t i = 0; i < map.events.Count() && canLand; ++i) {
        const TLcfgEventItem& e = *map.events.ItemAt(i);
        if (e.active && e.HasPage() && e.x == x && e.y == y) canLand = false;
    }
    for (const TLcfgShip* v : {&state.boat, &state.ship}) {
        if (v->mapId == mapId && v->x == x && v->y == y) canLand = false;
    }
    const uint8_t pu = map.Chipset().UpperPassageOf(map.PassageUpperTileAt(x, y, id));
    const uint8_t pl = map.Chipset().LowerPassageOf(map.LowerTileAt(x, y));
    // The low four bits are the passable sides; a tile closed on all four, upper or lower, cannot
    // be landed on.
    if (!(pu & 0x0F) || !(pl & 0x0F)) canLand = false;
    if (!canLand) {
        // Landing refused: the airship climbs the full height again with the party still aboard.
        airship.ascendRemaining = 256;
        return true;
    }
    aboard = 0;
    facing = 2;
    vehicle = 0;
    moveSpeed = walkSpeed;
    flying = airship.flying = 0;
    airship.direction = airship.facing = 3;
    TLcfMusic resume;
    resume.Assign(state.system.vehicleResumeMusic);
    resume.fadeIn = 0;
    state.system.PlayMusic(resume);
    return true;
}

void TLcfgParty::LeaveVehicle(bool forced) {
    static_cast<void>(forced);
    if (!aboard) return;
    TLcfgSaveData& state = game().state();
    // Fetched before vehicle is set to 0, after which Vehicle() would return null. Unlike
    // VehicleAction this takes no step and tests no tile: the party stays on its cell.
    TLcfgShip* ridden = Vehicle();
    state.airship.descendRemaining = 0;
    aboard = 0;
    vehicle = 0;
    flying = state.airship.flying = 0;
    moveSpeed = walkSpeed;
    if (ridden) ridden->direction = ridden->facing = 3;
    TLcfMusic resume;
    resume.Assign(state.system.vehicleResumeMusic);
    resume.fadeIn = 0;
    state.system.PlayMusic(resume);
}

void TLcfgParty::CheckEncounter() {
    if (game().testPlay() && (game().input().heldButtons & btCtrl)) return;
    if (flying) return;
    const int32_t s = mapState().EncounterSteps();
    if (s <= 0) return;
    const TLcfGroundItem* terrain = game().database().terrains.FindById(TerrainId());
    const int32_t rate = terrain ? terrain->encounterRate : 100;
    // The counter grows by the terrain's rate, not by 1: rate 100 adds 100 a step, rate 50 half
    // that. The sum is made in 64 bits and stops at INT32_MAX.
    encounterSteps = static_cast<int32_t>(
        std::min<int64_t>(int64_t{encounterSteps} + std::max(rate, 0), INT32_MAX));
    if (1000.0 * EncounterChance(encounterSteps, s, rate) > game().random().Next(1000)) {
        encounterSteps = 0;
        encounterPending = 1;
    }
}

double TLcfgParty::EncounterChance(int32_t steps, int32_t s, int32_t rate) {
    // The chance rises in bands as the counter grows; s must be above 0, which CheckEncounter
    // ensures. With s = 25 and rate 100, a counter of 400 is below 500 and gives 1 / 50 = 0.02; at
    // 500 it becomes 1 / 37.5, about 0.027.
    const double e = steps;
    double f;
    if (e < 20.0 * s)
        f = 1.0 / (2.0 * s);
    else if (e < 50.0 * s)
        f = 1.0 / (1.5 * s);
    else if (e < 100.0 * s)
        f = 1.0 / (1.2 * s);
    else if (e < 200.0 * s)
        f = 1.2 / s;
    else
        f = 1.5 / s;
    return rate * f / 100.0;
}

void TLcfgParty::StartEncounterBattle() {
    encounterPending = 0;
    const TLcfMapTree& tree = game().mapTree();
    const TLcfDataBase& db = game().database();
    const int32_t terrainId = TerrainId();
    std::vector<int32_t> troops;
    auto collect = [&](const TLcfMapTreeItem& entry) {
        for (int32_t i = 0; i < entry.encounters.Count(); ++i) {
            const int32_t troopId = entry.encounters.ItemAt(i)->troopId;
            const TLcfMonGroupItem* troop = db.troops.FindById(troopId);
            // A troop listed both for the map and for an area is added twice, and so is drawn
            // twice as often.
            if (troop && troop->TerrainAllowed(terrainId)) troops.push_back(troopId);
        }
    };
    if (const TLcfMapTreeItem* own = tree.FindById(mapId)) collect(*own);
    for (int32_t i = 0; i < tree.Count(); ++i) {
        const TLcfMapTreeItem& entry = *tree.ItemAt(i);
        // Entries of type 2 are areas; those belonging to this map and containing the party's cell
        // add their troops to the map's own.
        if (entry.entryType == 2 && entry.parentId == mapId && entry.AreaContains(x, y)) {
            collect(entry);
        }
    }
    // No troop suits the terrain here: the pending encounter is already cleared, so it is simply
    // lost.
    if (troops.empty()) return;
    TLcfgSaveData& state = game().state();
    TLcfgBattleRequest request;
    request.troopId =
        troops[static_cast<size_t>(game().random().Next(static_cast<int>(troops.size())))];
    if (!state.system.battleBackgroundOverride.empty()) {
        request.backdrop = state.system.battleBackgroundOverride;
    } else if (const TLcfGroundItem* terrain = db.terrains.FindById(terrainId)) {
        request.backdrop = terrain->battleBackground;
    }
    request.canEscape = true;
    request.defeatContinues = false;
    // One battle in 32 on average begins with a first strike.
    request.firstStrike = game().random().Next(32) == 0;
    state.links().StartBattle(request);
}

}  // namespace zan
