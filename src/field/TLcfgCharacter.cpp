// Characters: stepping, animation, passability, jumps and move routes.
#include "field/TLcfgCharacter.h"

#include <algorithm>
#include <cstdlib>

#include "context/TGameContext.h"
#include "core/TRandom.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfGround.h"
#include "data/TLcfMusic.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// Distance per frame in 256ths of a cell, by speed 1 to 6. Speed 4 takes 32 a frame and so crosses
// a cell in 8 frames.
constexpr int32_t kWalkStep[] = {4, 8, 16, 32, 64, 128};
// The same unit for jumps, whatever their length. A step of 12 does not divide 256, so the last
// frame overshoots and AdvanceMovement cuts the rest to 0.
constexpr int32_t kJumpStep[] = {8, 12, 16, 24, 32, 64};
// Frames between two walking patterns, by speed. Each entry is below the standing one of the same
// speed, and UpdateAnimation relies on that to hold a character at rest.
constexpr int32_t kWalkPeriod[] = {12, 10, 8, 6, 5, 4};
constexpr int32_t kStandPeriod[] = {16, 12, 10, 8, 7, 6};
constexpr int32_t kTurnPeriod[] = {24, 16, 12, 8, 6, 4};
// Frames to stand still between route commands, by frequency 1 to 8; at 8 there is no wait.
constexpr int32_t kWait[] = {256, 128, 64, 32, 16, 8, 4, 0};

size_t SpeedIndex(int32_t speed) {
    return static_cast<size_t>(std::clamp(speed, 1, 6) - 1);
}

// One cell in direction d (0 to 7).
void StepToward(int32_t d, int32_t& x, int32_t& y) {
    // Directions run 0 up, 1 right, 2 down, 3 left, then the diagonals 4 up-right, 5 down-right, 6
    // down-left, 7 up-left. A diagonal meets two of these tests and so moves on both axes.
    if (d == 0 || d == 4 || d == 7) --y;
    if (d == 2 || d == 5 || d == 6) ++y;
    if (d == 1 || d == 4 || d == 5) ++x;
    if (d == 3 || d == 6 || d == 7) --x;
}

// v moved by whole periods until low <= v < high (a range at least one period wide), or left
// alone where it already lies.
int32_t IntoRange(int32_t v, int32_t low, int32_t high, int32_t period) {
    // A map without size would otherwise divide by zero below.
    if (period <= 0) return v;
    // Rounded up to whole periods: with low -8 and period 320, -20 is 12 short, which makes one
    // period, and becomes 300.
    if (v < low) v += (low - v + period - 1) / period * period;
    if (v >= high) v -= ((v - high) / period + 1) * period;
    return v;
}

}  // namespace

int32_t TLcfgCharacter::WaitOf(int32_t frequency) {
    return kWait[static_cast<size_t>(std::clamp(frequency, 1, 8) - 1)];
}
int32_t TLcfgCharacter::WalkStep(int32_t speed) {
    return kWalkStep[SpeedIndex(speed)];
}
int32_t TLcfgCharacter::JumpStep(int32_t speed) {
    return kJumpStep[SpeedIndex(speed)];
}

// clang-format off
void TLcfgCharacter::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // The chunk number ties a field to its place in saved data, so a field must keep its number
    // for existing saves to load into it.
    switch (chunkId) {
        case 1: d.SetByte("active", active, 1); break;
        case 11: d.SetInteger("mapId", mapId, 2147483647).ResetTo(0); break;
        case 12: d.SetInteger("x", x, 2147483647).ResetTo(0); break;
        case 13: d.SetInteger("y", y, 2147483647).ResetTo(0); break;
        case 21: d.SetFixed("direction", direction).ResetTo(2); break;
        case 22: d.SetFixed("facing", facing).ResetTo(2); break;
        case 23: d.SetInteger("pattern", pattern, 1); break;
        case 24: d.SetInteger("transparency", transparency, 0); break;
        case 31: d.SetInteger("moveRemaining", moveRemaining, 0); break;
        case 32: d.SetInteger("moveFrequency", moveFrequency, 2); break;
        case 33: d.SetFixed("layer", layer).ResetTo(1); break;
        case 34: d.SetByte("noOverlap", noOverlap, 0); break;
        case 35: d.SetFixed("animationType", animationType).ResetTo(1); break;
        case 36: d.SetByte("directionFixed", directionFixed, 0); break;
        case 37: d.SetInteger("moveSpeed", moveSpeed, 2147483647).ResetTo(3); break;
        case 41: d.SetRecord("forcedRoute", forcedRoute); break;
        case 42: d.SetByte("forcedRouteActive", forcedRouteActive, 0); break;
        case 43: d.SetInteger("forcedRouteIndex", forcedRouteIndex, 0); break;
        case 44: d.SetByte("forcedRouteDone", forcedRouteDone, 0); break;
        case 46: d.SetByte("hidden", hidden, 0); break;
        case 47: d.SetByte("routeThrough", routeThrough, 0); break;
        case 48: d.SetByte("animationPaused", animationPaused, 0); break;
        case 51: d.SetByte("through", through, 0); break;
        case 52: d.SetInteger("stopCount", stopCount, 0); break;
        case 53: d.SetInteger("animationCount", animationCount, 0); break;
        case 54: d.SetInteger("waitFrames", waitFrames, 0); break;
        case 61: d.SetByte("jumping", jumping, 0); break;
        case 62: d.SetInteger("jumpStartX", jumpStartX, 0); break;
        case 63: d.SetInteger("jumpStartY", jumpStartY, 0); break;
        case 71: d.SetByte("frozen", frozen, 0); break;
        case 72: d.SetByte("flying", flying, 0); break;
        case 73: d.SetString("spriteName", spriteName, true); break;
        case 74: d.SetInteger("spriteIndex", spriteIndex, 0); break;
        case 75: d.SetByte("updatedThisFrame", updatedThisFrame, 0); break;
        case 81: d.SetInteger("flashRed", flashRed, 100); break;
        case 82: d.SetInteger("flashGreen", flashGreen, 100); break;
        case 83: d.SetInteger("flashBlue", flashBlue, 100); break;
        case 84: d.SetReal("flashLevel", flashLevel, 0); break;
        case 85: d.SetInteger("flashFrames", flashFrames, 0); break;
    }
}
// clang-format on

void TLcfgCharacter::Reset() {
    TCatalogItem::Reset();
    forcedRoute.Reset();
    // DescribeChunk above has no chunk for savedFrequency, so it is set by hand, after the base
    // has reset moveFrequency.
    savedFrequency = moveFrequency;
}

void TLcfgCharacter::LoadFromStream(TReadStream& stream) {
    TCatalogItem::LoadFromStream(stream);
    // A save may hold any number, while the code below uses these values as table indexes and in
    // products, so they are brought into range right after loading.
    ClampFields();
}

void TLcfgCharacter::ClampFields() {
    x = ClampCell(x);
    y = ClampCell(y);
    jumpStartX = ClampCell(jumpStartX);
    jumpStartY = ClampCell(jumpStartY);
    // Both are unsigned, so only the top needs a test; a bad value becomes 2, down, rather than
    // the nearest valid one.
    if (direction > 7) direction = 2;
    if (facing > 3) facing = 2;
    pattern = std::clamp(pattern, 0, 3);
    transparency = std::clamp(transparency, 0, 7);
    moveRemaining = std::clamp(moveRemaining, 0, 256);
    moveFrequency = std::clamp(moveFrequency, 1, 8);
    moveSpeed = std::clamp(moveSpeed, 1, 6);
    spriteIndex = std::clamp(spriteIndex, 0, kMaxSpriteIndex);
    // Frame counts are never negative; every wait and period they are compared with is far
    // below 2^30, and a count that high still has years of frames before its type's top.
    stopCount = std::clamp(stopCount, 0, kMaxFrameCount);
    animationCount = std::clamp(animationCount, 0, kMaxFrameCount);
}

TLcfgMap& TLcfgCharacter::mapState() {
    return game().state().map;
}

// Gives the middle of the character in pixels. x is already the target cell while a move runs, so
// the part in moveRemaining is taken back from it.
int32_t TLcfgCharacter::ScreenX() {
    TLcfgMap& map = mapState();
    const int32_t r = moveRemaining;
    int32_t sx;
    if (r > 0 && jumping) {
        // A weighted mean of start and target. From cell 2 to 4 with 64 left it is (192 * 4 + 64 *
        // 2) / 16 = 56, three and a half cells, before the scroll and the 8.
        sx = ((256 - r) * x + r * jumpStartX) / 16 - map.scrollX / 16 + 8;
    } else {
        sx = 16 * x - map.scrollX / 16 + 8;
        if (r > 0) {
            // The two roundings differ so that the position is rounded down both ways. With 100
            // left, 6.25 pixels, a move right stands 7 before the target and a move left 6 past
            // it.
            if (direction == 1 || direction == 4 || direction == 5) sx -= (r + 15) / 16;
            if (direction == 3 || direction == 6 || direction == 7) sx += r / 16;
        }
    }
    // The range is 16 pixels wider than the map, so a character half over an edge stays there
    // instead of leaping to the other side.
    if (map.LoopsX()) sx = IntoRange(sx, -8, 16 * map.Width() + 8, 16 * map.Width());
    return sx;
}

int32_t TLcfgCharacter::ScreenY() {
    TLcfgMap& map = mapState();
    const int32_t r = moveRemaining;
    int32_t sy;
    if (r > 0 && jumping) {
        sy = ((256 - r) * y + r * jumpStartY) / 16 - map.scrollY / 16 + 16;
    } else {
        // The added 16 puts y at the lower edge of the cell, where the feet are; drawing and depth
        // sorting count from there.
        sy = 16 * y - map.scrollY / 16 + 16;
        if (r > 0) {
            if (direction == 0 || direction == 4 || direction == 7) sy += r / 16;
            if (direction == 2 || direction == 5 || direction == 6) sy -= (r + 15) / 16;
        }
    }
    if (map.LoopsY()) sy = IntoRange(sy, 0, 16 * map.Height(), 16 * map.Height());
    return sy;
}

int32_t TLcfgCharacter::JumpHeight() const {
    if (!jumping) return 0;
    const int32_t r = moveRemaining;
    // The height is a parabola over the 256 units of the jump: 0 at the start, 12 with 64 left, 16
    // at the middle with 128 left.
    const int32_t d = r >= 128 ? r - 128 : 128 - r;
    return 16 - d * d / 1024;
}

bool TLcfgCharacter::IsOnScreen() {
    const int32_t sx = ScreenX();
    const int32_t sy = ScreenY();
    // A margin of 32 pixels around 320 by 240 keeps sprites that reach in from outside.
    return sx >= -32 && sx <= 352 && sy >= -32 && sy <= 272;
}

int32_t TLcfgCharacter::TerrainId() {
    return mapState().Chipset().TerrainOf(mapState().LowerTileAt(x, y));
}

int32_t TLcfgCharacter::BushDepth() {
    // Only a character standing on the middle layer sinks into the ground; an unknown terrain
    // gives 0 as well.
    if (jumping || flying || layer != 1) return 0;
    const TLcfGroundItem* terrain = game().database().terrains.FindById(TerrainId());
    return terrain ? terrain->bushDepth : 0;
}

// Layers decide last. Two characters with ids above 0 collide across layers if either forbids
// overlap, and e lets a character block against the middle layer from another one.
bool TLcfgCharacter::CollidesWith(TLcfgCharacter& other, bool e) {
    if (!active || !other.active) return false;
    if (flying || other.flying) return false;
    if (through || other.through) return false;
    if (id > 0 && other.id > 0 && (noOverlap || other.noOverlap)) return true;
    return layer == other.layer || (e && other.layer == 1);
}

// The result is a passage bit number, not a movement direction: 0 down, 1 left, 2 right, 3 up, and
// 4 for the same cell or a diagonal. Mixing the two numberings would test the wrong side of a
// tile.
int32_t TLcfgCharacter::DirectionBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    TLcfgMap& map = mapState();
    int64_t dx = int64_t{x2} - x1;
    int64_t dy = int64_t{y2} - y1;
    // A step over the seam shows as a long way back. On a map 20 wide, from 19 to 0 is -19, which
    // becomes 1 and so counts as right.
    if (dx < -1) dx += map.Width();
    if (dx > 1) dx -= map.Width();
    if (dy < -1) dy += map.Height();
    if (dy > 1) dy -= map.Height();
    if (dx != 0 && dy != 0) return 4;
    if (dy > 0) return 0;
    if (dy < 0) return 3;
    if (dx > 0) return 2;
    if (dx < 0) return 1;
    return 4;
}

// Tests leaving the source cell, then the characters on the target, then entering the target. With
// kNoSource, as for a jump, only the target counts.
bool TLcfgCharacter::CanPass(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    TLcfgMap& map = mapState();
    // Stands before the through test, so even a character that passes through everything stays on
    // valid cells.
    if (!map.IsValidCell(toX, toY)) return false;
    if (through) return true;
    const bool hasSource = fromX != kNoSource;
    bool e = false;
    if (hasSource) {
        fromX = map.WrapX(fromX);
        fromY = map.WrapY(fromY);
        const int32_t d = DirectionBetween(fromX, fromY, toX, toY);
        if (layer == 0 && spriteName.empty()) {
            // A tile used as a lower-layer sprite brings its own passage bits. If it is closed on
            // the side of the move, e makes it collide with middle-layer characters too.
            e = !(map.Chipset().UpperPassageOf(10000 + std::min(spriteIndex, 143)) & (1 << d));
        }
        if (!map.TilePassable(fromX, fromY, id, d)) return false;
    }
    toX = map.WrapX(toX);
    toY = map.WrapY(toY);
    for (int32_t i = map.NextCharacterAt(toX, toY, -1); i >= 0;
         i = map.NextCharacterAt(toX, toY, i)) {
        TLcfgCharacter* other = map.CharacterAt(i);
        if (other == this) continue;
        // This can lead back here when two characters want each other's cell; updatedThisFrame,
        // set at the start of FrameUpdate, ends that circle. The position is compared only
        // afterwards, as the other may have left.
        other->FrameUpdate();  // it may step away in this frame
        if (other->x == toX && other->y == toY && CollidesWith(*other, e)) return false;
    }
    // The target is tested from its own side: a move right leaves through bit 2 and enters through
    // bit 1.
    const int32_t back = hasSource ? DirectionBetween(toX, toY, fromX, fromY) : 4;
    return map.TilePassable(toX, toY, id, back);
}

void TLcfgCharacter::UpdateFacing() {
    if (directionFixed) return;
    if (direction <= 3) {
        facing = direction;
        return;
    }
    // A diagonal keeps a facing that is one of its parts, else turns to its part on the
    // facing's own axis.
    const bool vertical = facing == 0 || facing == 2;
    switch (direction) {
        case 4:
            if (facing == 2) facing = 0;
            if (facing == 3) facing = 1;
            break;
        case 5:
            if (facing == 0) facing = 2;
            if (facing == 3) facing = 1;
            break;
        case 6:
            if (facing == 0) facing = 2;
            if (facing == 1) facing = 3;
            break;
        case 7:
            if (facing == 1) facing = 3;
            if (facing == 2) facing = 0;
            break;
    }
    static_cast<void>(vertical);
}

// Turns first and tests afterwards, so a blocked character still faces the way it tried to go.
void TLcfgCharacter::Move(int32_t d) {
    if (Sliding()) return;
    direction = static_cast<uint8_t>(d);
    UpdateFacing();
    TLcfgMap& map = mapState();
    int32_t tx = x, ty = y;
    StepToward(d, tx, ty);
    bool open;
    if (d <= 3) {
        open = CanPass(x, y, tx, ty);
    } else {
        int32_t vx = x, vy = ty;  // vertical neighbour
        int32_t hx = tx, hy = y;  // horizontal neighbour
        // A diagonal needs one of its two corner paths open for both steps. From 5,5 going
        // up-right that is 5,4 then 6,4, or 6,5 then 6,4.
        open = (CanPass(x, y, vx, vy) && CanPass(vx, vy, tx, ty)) ||
               (CanPass(x, y, hx, hy) && CanPass(hx, hy, tx, ty));
    }
    if (!open) return;
    x = map.WrapX(tx);
    y = map.WrapY(ty);
    // The cell changes at once and only the picture follows: 256 is the whole way still to show,
    // which AdvanceMovement counts down.
    moveRemaining = 256;
    // The map is told only after x and y hold the new cell.
    map.CharacterMoved(*this);
}

void TLcfgCharacter::AdvanceMovement(int32_t step) {
    moveRemaining -= step;
    if (moveRemaining <= 0) {
        moveRemaining = 0;
        jumping = 0;
        // The index may pass the last command while its step is still being shown, so the route is
        // ended here, on arrival.
        if (forcedRouteActive &&
            forcedRouteIndex >= static_cast<int32_t>(forcedRoute.items.size())) {
            // The mark lasts only for a repeating route, as EndForcedRoute clears it again.
            forcedRouteDone = 1;
            forcedRouteIndex = 0;
            if (!forcedRoute.repeat) EndForcedRoute();
        }
    }
    // Cleared on every moving frame, so waits are counted from the arrival.
    stopCount = 0;
}

void TLcfgCharacter::UpdateAnimation() {
    const size_t s = SpeedIndex(moveSpeed);
    const int32_t walk = kWalkPeriod[s];
    const int32_t stand = kStandPeriod[s];
    switch (animationType) {
        case 0:
        case 2:
            // At rest on pattern 1 or 3 the count stops at walk - 1, below the standing period, so
            // the pattern holds. At rest on 0 or 2 it runs on for one more change. The held count
            // also makes the first frame of the next walk change the pattern at once.
            if (!jumping &&
                (stopCount == 0 || pattern == 0 || pattern == 2 || animationCount < walk - 1)) {
                ++animationCount;
            }
            break;
        case 1:
        case 3:
            if (!jumping) ++animationCount;
            break;
        case 5:
            // Spinning goes on during a jump, unlike the other animations.
            ++animationCount;
            break;
        default:
            break;
    }
    if (animationType <= 3) {
        if ((stopCount == 0 && animationCount >= walk) ||
            (stopCount > 0 && animationCount >= stand)) {
            pattern = (pattern + 1) % 4;
            animationCount = 0;
        }
        if (jumping || animationPaused) {
            // Pattern 1 is held for the whole jump or pause, and the count starts afresh after it.
            pattern = 1;
            animationCount = 0;
        }
    } else if (animationType == 5 && animationCount >= kTurnPeriod[s]) {
        // Adding one turns clockwise: up, right, down, left.
        facing = static_cast<uint8_t>((facing + 1) % 4);
        animationCount = 0;
    }
}

void TLcfgCharacter::SetGraphic(const std::string& name, int32_t index) {
    spriteName = name;
    spriteIndex = std::clamp(index, 0, kMaxSpriteIndex);
}

void TLcfgCharacter::SetPosition(int32_t map, int32_t newX, int32_t newY) {
    mapId = map;
    x = ClampCell(newX);
    y = ClampCell(newY);
    // Any move under way is dropped, so the character stands on the new cell without sliding
    // there.
    moveRemaining = 0;
    if (Attached()) mapState().CharacterMoved(*this);
}

void TLcfgCharacter::FrameUpdate() {
    if (!active || updatedThisFrame) return;
    // Set before anything is decided, because the decision can test a neighbour whose own update
    // comes back to this character.
    updatedThisFrame = 1;
    if (!Sliding()) DecideNextAction();
    if (flashFrames > 0) --flashFrames;
    // Fades in equal steps: level 31 over 10 frames loses 3.1 each time. At the last frame the
    // divisor is 1 and the level reaches 0.
    flashLevel -= flashLevel / (flashFrames + 1);
    // Tested again, so a move decided just above already advances in this frame.
    if (Sliding()) {
        AdvanceMovement(jumping ? JumpStep(moveSpeed) : WalkStep(moveSpeed));
    } else {
        TLcfgSaveData& state = game().state();
        // A count of 0 goes on to 1 in any case, which marks the character as standing. Beyond
        // that, without a forced route, it stops while the character is frozen or an interpreter
        // runs, unless events move during messages, and the waits that depend on it stop too.
        if (forcedRouteActive || stopCount == 0 ||
            (!frozen && (!state.links().InterpreterRunning() || state.system.messageEventsMove))) {
            // Held at the top a save may hold, so that what is saved loads back the same.
            if (stopCount < kMaxFrameCount) ++stopCount;
        }
    }
    UpdateAnimation();
}

// Sets only the direction; facing is up to the caller. On a looping map the nearer copy of the
// target counts: at width 20, from 18 to 1 is 3 to the right through 21, not 17 to the left.
void TLcfgCharacter::FaceToward(int32_t targetX, int32_t targetY) {
    TLcfgMap& map = mapState();
    int64_t tx = targetX, ty = targetY;
    if (map.LoopsX()) {
        const int32_t w = map.Width();
        if (std::llabs(tx + w - x) < std::llabs(tx - x)) tx += w;
        if (std::llabs(tx - w - x) < std::llabs(tx - x)) tx -= w;
    }
    if (map.LoopsY()) {
        const int32_t h = map.Height();
        if (std::llabs(ty + h - y) < std::llabs(ty - y)) ty += h;
        if (std::llabs(ty - h - y) < std::llabs(ty - y)) ty -= h;
    }
    // Equal distances go to the vertical axis, and the character's own cell gives down.
    if (std::llabs(ty - y) < std::llabs(tx - x)) {
        direction = tx < x ? 3 : 1;
    } else {
        direction = ty < y ? 0 : 2;
    }
}

void TLcfgCharacter::TurnLeft() {
    // Meant for directions 0 to 3; a diagonal ends up facing down. Route commands therefore copy
    // the facing into the direction before a turn.
    direction = direction == 0 ? 3 : direction == 1 ? 0 : direction == 2 ? 1 : 2;
}
void TLcfgCharacter::ApplyTurn(int32_t code) {
    switch (code) {
        case 16:
            TurnRight();
            break;
        case 17:
            TurnLeft();
            break;
        case 18:
            TurnAround();
            break;
        case 19:
            TurnRandomly();
            break;
        case 20:
            FaceRandom();
            break;
        case 21:
            FaceHero();
            break;
        case 22:
            FaceAwayFromHero();
            break;
        default:
            direction = static_cast<uint8_t>(code - 12);
            break;  // 12 to 15: face up .. left
    }
}

void TLcfgCharacter::TurnRight() {
    direction = direction == 0 ? 1 : direction == 2 ? 3 : direction == 3 ? 0 : 2;
}
void TLcfgCharacter::TurnAround() {
    direction = direction == 1 ? 3 : direction == 2 ? 0 : direction == 3 ? 1 : 2;
}
void TLcfgCharacter::TurnRandomly() {
    if (game().random().Next(2) == 0) {
        TurnRight();
    } else {
        TurnLeft();
    }
}
void TLcfgCharacter::FaceRandom() {
    constexpr uint8_t kChoices[] = {0, 1, 3, 2};
    direction = kChoices[game().random().Next(4)];
}
void TLcfgCharacter::FaceHero() {
    const TLcfgCharacter& hero = game().state().party;
    FaceToward(hero.x, hero.y);
}
void TLcfgCharacter::FaceAwayFromHero() {
    FaceHero();
    // Works because FaceHero leaves one of the four straight directions.
    TurnAround();
}

void TLcfgCharacter::Jump(int32_t targetX, int32_t targetY) {
    const int32_t tx = ClampCell(targetX);
    const int32_t ty = ClampCell(targetY);
    FaceToward(tx, ty);
    // A jump on the spot keeps its facing and needs no passage test.
    if (tx != x || ty != y) {
        if (!directionFixed) facing = direction;
        // A blocked jump returns without sliding, which is how RunJumpBlock tells that it failed.
        if (!CanPass(kNoSource, kNoSource, tx, ty)) return;
    }
    TLcfgMap& map = mapState();
    // The start is shifted along with the wrapped target, so the jump crosses the seam the short
    // way. On a map 20 wide, from 19 to 21 becomes from -1 to 1.
    jumpStartX = map.WrapX(tx) + x - tx;
    jumpStartY = map.WrapY(ty) + y - ty;
    jumping = 1;
    moveRemaining = 256;
    x = map.WrapX(tx);
    y = map.WrapY(ty);
    map.CharacterMoved(*this);
}

void TLcfgCharacter::StartForcedRoute(const TLcfMoveRoute& commands, int32_t frequency, bool repeat,
                                      bool skippable) {
    // When one forced route replaces another, the frequency from before the first is kept, as that
    // is the one to return to.
    if (!forcedRouteActive) savedFrequency = moveFrequency;
    frozen = 0;
    forcedRouteIndex = 0;
    forcedRouteActive = 1;
    forcedRouteDone = 0;
    // Longer than any wait in the table, so the first command runs without delay.
    stopCount = 65535;
    moveFrequency = frequency;
    if (moveFrequency != savedFrequency) waitFrames = WaitOf(frequency);
    forcedRoute.Assign(commands);
    // These must follow Assign, as the arguments decide here and not the values in the given
    // commands.
    forcedRoute.repeat = repeat ? 1 : 0;
    forcedRoute.skipBlocked = skippable ? 1 : 0;
    if (forcedRoute.items.empty()) EndForcedRoute();
}

void TLcfgCharacter::EndForcedRoute() {
    // Without this test, a second call would put an old saved frequency over one changed since.
    if (forcedRouteActive) {
        moveFrequency = savedFrequency;
        waitFrames = WaitOf(moveFrequency);
    }
    forcedRouteActive = 0;
    forcedRouteDone = 0;
}

void TLcfgCharacter::SetFlash(int32_t r, int32_t g, int32_t b, double level, int32_t frames) {
    flashRed = r;
    flashGreen = g;
    flashBlue = b;
    flashLevel = level;
    flashFrames = frames;
}

void TLcfgCharacter::SetHidden(bool flag) {
    hidden = flag ? 1 : 0;
    // Showing or hiding returns through to what the route last set, which is why it is kept apart
    // in routeThrough.
    through = routeThrough;
}

// Runs commands in one frame until a move starts, a wait is due or the index is back where it
// began. The index belongs to the caller and holds the place between frames.
void TLcfgCharacter::RunRoute(const TLcfMoveRoute& route, int32_t& index, bool forced) {
    if (forced && !forcedRouteActive) return;
    const int32_t n = static_cast<int32_t>(route.items.size());
    if (n == 0) return;
    // A saved index may hold anything; one before the start begins the route again.
    if (index < 0) index = 0;
    // Remembered to allow one round per call: a repeating route made only of instant commands
    // would otherwise loop without end.
    const int32_t i0 = index;
    for (;;) {
        if (Sliding() || stopCount < waitFrames) return;
        if (index >= n) {
            if (forced) forcedRouteDone = 1;
            if (!route.repeat) {
                if (forced) EndForcedRoute();
                return;
            }
            index = 0;
            if (index == i0) return;
        }
        const int32_t c = index;
        if (RunRouteCommand(route, index, forced)) return;
        // An unchanged index means a blocked move that may not be skipped; it is tried again in a
        // later frame.
        if (index == c || index == i0) return;
        if (forced && !forcedRouteActive) return;
    }
}

// Returns true when the rest of the route must wait for another frame.
bool TLcfgCharacter::RunRouteCommand(const TLcfMoveRoute& route, int32_t& index, bool) {
    const TLcfMoveRouteItem& item = route.items[static_cast<size_t>(index)];
    const uint8_t oldDirection = direction;
    const uint8_t oldFacing = facing;
    const int32_t code = item.code;
    const bool skippable = route.skipBlocked != 0;
    if (code >= 0 && code <= 11) {
        if (code <= 7) {
            Move(code);
        } else if (code == 8) {
            FaceRandom();
            Move(direction);
        } else if (code == 9) {
            FaceHero();
            Move(direction);
        } else if (code == 10) {
            FaceAwayFromHero();
            Move(direction);
        } else {
            Move(direction);
            // Command 11 goes on in the current direction, and the facing from before is put back
            // after Move has turned it.
            facing = oldFacing;
        }
        const bool started = Sliding();
        if (started || skippable) ++index;
        // A skipped move leaves no trace: the turn made by the attempt is undone. A move that may
        // not be skipped keeps it and stays at its index.
        if (!started && skippable) {
            direction = oldDirection;
            if (code != 11) facing = oldFacing;
        }
        waitFrames = WaitOf(moveFrequency);
        return false;
    }
    if (code >= 12 && code <= 22) {
        // Turns start from the visible facing, since the last direction may be a diagonal.
        direction = facing;
        ApplyTurn(code);
        facing = direction;
        // A turn waits half as long as a move, 32 frames at frequency 3, counted from the
        // stopCount set to 0 below.
        waitFrames = WaitOf(moveFrequency) / 2;
        stopCount = 0;
        ++index;
        return false;
    }
    if (code == 24) return RunJumpBlock(route, index, index);
    // From here on no command can be blocked, so the index moves on before the command runs.
    ++index;
    switch (code) {
        case 23:
            waitFrames = WaitOf(moveFrequency) / 2 + 20;
            stopCount = 0;
            break;
        case 26:
            directionFixed = 1;
            break;
        case 27:
            // Animation types 2, 3 and 4 keep a fixed direction, so the command to free it does
            // nothing for them.
            if (animationType != 2 && animationType != 3 && animationType != 4) directionFixed = 0;
            break;
        case 28:
            moveSpeed = std::min(moveSpeed + 1, 6);
            break;
        case 29:
            moveSpeed = std::max(moveSpeed - 1, 1);
            break;
        case 30:
            moveFrequency = std::min(moveFrequency + 1, 8);
            break;
        case 31:
            moveFrequency = std::max(moveFrequency - 1, 1);
            break;
        case mrSwitchOn:
        case mrSwitchOff:
            game().state().system.SetSwitch(item.switchId, code == mrSwitchOn ? 1 : 0);
            mapState().RefreshPages();
            // The index is at least 1 after the increment, so a 0 here was written by the page
            // refresh, and the route must not go on in this frame.
            return index == 0;
        case mrChangeGraphic:
            SetGraphic(item.graphicFile, item.graphicIndex);
            break;
        case mrPlaySound: {
            TLcfSound sound;
            sound.fileName = item.soundFile;
            sound.volume = item.soundVolume;
            sound.tempo = item.soundTempo;
            sound.balance = item.soundBalance;
            game().state().system.PlaySound(sound);
            break;
        }
        case 36:
            routeThrough = through = 1;
            break;
        case 37:
            routeThrough = through = 0;
            break;
        case 38:
            animationPaused = 1;
            break;
        case 39:
            animationPaused = 0;
            break;
        case 40:
            transparency = std::min(transparency + 1, 7);
            break;
        case 41:
            transparency = std::max(transparency - 1, 0);
            break;
        default:
            break;
    }
    return false;
}

// Adds up the commands between 24 and 25 into one target and jumps there. Right, right, up from
// 5,5 gives 7,4; only the landing cell has to be free, not those between.
bool TLcfgCharacter::RunJumpBlock(const TLcfMoveRoute& route, int32_t& index, int32_t start) {
    const uint8_t oldDirection = direction;
    const uint8_t oldFacing = facing;
    const int32_t n = static_cast<int32_t>(route.items.size());
    int32_t tx = x, ty = y;
    int32_t i = start + 1;
    for (; i < n && route.items[static_cast<size_t>(i)].code != 25; ++i) {
        const int32_t code = route.items[static_cast<size_t>(i)].code;
        if (code <= 7 && code >= 0) direction = static_cast<uint8_t>(code);
        if (code == 8) FaceRandom();
        if (code == 9) FaceHero();
        if (code == 10) FaceAwayFromHero();
        if (code >= 12 && code <= 22) {
            // Facing does not change inside the block, so each turn starts from the facing held
            // before it.
            direction = facing;
            ApplyTurn(code);
        }
        // Command 11 repeats whatever direction the commands before it left.
        if (code >= 0 && code <= 11) StepToward(direction, tx, ty);
    }
    if (i >= n) {
        // No end of the block: no jump, and the route goes on past the start of it, or the
        // route would stay on the start for good.
        direction = oldDirection;
        index = start + 1;
        return true;
    }
    // The route is moved past the end of the block before the jump, and only a blocked jump that
    // may not be skipped sets it back.
    index = i + 1;
    waitFrames = WaitOf(moveFrequency);
    Jump(tx, ty);
    if (!Sliding()) {
        if (!route.skipBlocked) {
            // Back on the start of the block, RunRoute sees an unchanged index and leaves the jump
            // for a later frame.
            index = start;
        } else {
            direction = oldDirection;
            facing = oldFacing;
        }
    }
    return false;
}

}  // namespace zan
