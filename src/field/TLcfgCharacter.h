// A character on a map: cell, facing, sprite, the sliding step, animation, passability, jumps
// and move routes. Base of map events, the party and the vehicles.
#pragma once

#include <cstdint>
#include <string>

#include "data/TCatalogBaseItem.h"
#include "data/TLcfMoveRoute.h"

namespace zan {

class TGameContext;
class TLcfgMap;

class TLcfgCharacter : public TCatalogItem {
public:
    static constexpr int32_t kNoSource = 2147483647;
    // Cells lie within this many of the origin (no map is larger), so pixel and 1/16-pixel
    // positions of any cell fit in 32 bits.
    static constexpr int32_t kCellLimit = 1 << 22;
    // A sprite is one of 8 characters of a set, or one of the 144 upper tiles.
    static constexpr int32_t kMaxSpriteIndex = 143;
    static int32_t ClampCell(int64_t v) {
        return static_cast<int32_t>(v < -kCellLimit  ? -kCellLimit
                                    : v > kCellLimit ? kCellLimit
                                                     : v);
    }

    uint8_t active = 1;
    int32_t mapId = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t direction = 2;
    uint8_t facing = 2;
    int32_t pattern = 1;
    int32_t transparency = 0;
    int32_t moveRemaining = 0;
    int32_t moveFrequency = 2;
    uint8_t layer = 1;
    uint8_t noOverlap = 0;
    uint8_t animationType = 1;
    uint8_t directionFixed = 0;
    int32_t moveSpeed = 3;
    TLcfMoveRoute forcedRoute;
    uint8_t forcedRouteActive = 0;
    int32_t forcedRouteIndex = 0;
    uint8_t forcedRouteDone = 0;
    uint8_t hidden = 0;
    uint8_t routeThrough = 0;
    uint8_t animationPaused = 0;
    uint8_t through = 0;
    // The top of stopCount and animationCount as a save may give them.
    static constexpr int32_t kMaxFrameCount = 1 << 30;
    int32_t stopCount = 0;
    int32_t animationCount = 0;
    int32_t waitFrames = 0;
    uint8_t jumping = 0;
    int32_t jumpStartX = 0;
    int32_t jumpStartY = 0;
    uint8_t frozen = 0;
    uint8_t flying = 0;
    std::string spriteName;
    int32_t spriteIndex = 0;
    uint8_t updatedThisFrame = 0;
    int32_t flashRed = 100, flashGreen = 100, flashBlue = 100;
    double flashLevel = 0;
    int32_t flashFrames = 0;
    int32_t savedFrequency = 2;  // not saved

    // The standing frames W(f) before the next step at frequency f (1 to 8).
    static int32_t WaitOf(int32_t frequency);
    static int32_t WalkStep(int32_t speed);
    static int32_t JumpStep(int32_t speed);

    // The game this character lives in; set by its owner before use.
    void Attach(TGameContext& game) { game_ = &game; }
    bool Attached() const { return game_ != nullptr; }

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    // Reads, then brings every value into the range the rules work in.
    void LoadFromStream(TReadStream& stream) override;
    void ClampFields();

    virtual bool IsOnScreen();
    virtual bool CollidesWith(TLcfgCharacter& other, bool e);
    virtual bool CanPass(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    virtual void Move(int32_t d);
    virtual void AdvanceMovement(int32_t step);
    virtual void UpdateAnimation();
    virtual void DecideNextAction() = 0;
    virtual void UpdateFacing();
    // The index is held to 0..kMaxSpriteIndex, whatever the map or route gave.
    virtual void SetGraphic(const std::string& name, int32_t index);
    virtual void SetPosition(int32_t map, int32_t newX, int32_t newY);
    virtual void FrameUpdate();
    // 0 for map events and the party; 1 boat, 2 ship, 3 airship.
    virtual int32_t VehicleKind() const { return 0; }

    bool Sliding() const { return moveRemaining > 0; }
    int32_t ScreenX();
    int32_t ScreenY();
    int32_t JumpHeight() const;
    int32_t TerrainId();
    int32_t BushDepth();
    bool SameCellAs(const TLcfgCharacter& other) const {
        return mapId == other.mapId && x == other.x && y == other.y;
    }
    int32_t DirectionBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void FaceToward(int32_t tx, int32_t ty);
    void TurnLeft();
    // Move-route codes 12 to 22: face a direction, turn, or face toward or away from the hero.
    void ApplyTurn(int32_t code);
    void TurnRight();
    void TurnAround();
    void TurnRandomly();
    void FaceRandom();
    void FaceHero();
    void FaceAwayFromHero();
    void Jump(int32_t tx, int32_t ty);
    void RunRoute(const TLcfMoveRoute& route, int32_t& index, bool forced);
    void StartForcedRoute(const TLcfMoveRoute& commands, int32_t frequency, bool repeat,
                          bool skippable);
    void EndForcedRoute();
    void SetFlash(int32_t r, int32_t g, int32_t b, double level, int32_t frames);
    void SetHidden(bool flag);

protected:
    TGameContext& game() { return *game_; }
    TLcfgMap& mapState();

private:
    // One route command at index; true when the route must stop after it.
    bool RunRouteCommand(const TLcfMoveRoute& route, int32_t& index, bool forced);
    bool RunJumpBlock(const TLcfMoveRoute& route, int32_t& index, int32_t start);

    TGameContext* game_ = nullptr;
};

}  // namespace zan
