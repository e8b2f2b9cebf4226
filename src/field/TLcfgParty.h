// The hero's party on the map: walking by input, starting events, the menu request, the camera,
// encounters, terrain damage, teleports and the vehicles.
#pragma once

#include "field/TLcfgCharacter.h"

namespace zan {

class TLcfgShip;

class TLcfgParty : public TLcfgCharacter {
public:
    static constexpr int32_t kCameraX = 2304;  // 9 cells in 1/16 pixel
    static constexpr int32_t kCameraY = 1792;  // 7 cells

    uint8_t boarding = 0;
    uint8_t aboard = 0;
    int32_t vehicle = 0;  // 0 none, 1 boat, 2 ship, 3 airship
    uint8_t leaving = 0;
    int32_t walkSpeed = 4;
    uint8_t menuRequested = 0;
    uint8_t cameraFollows = 1;
    int32_t cameraX = kCameraX;
    int32_t cameraY = kCameraY;
    int32_t panTargetX = kCameraX;
    int32_t panTargetY = kCameraY;
    int32_t panSpeed = 16;
    int32_t encounterSteps = 0;
    uint8_t encounterPending = 0;
    int32_t mapSaveCount = 0;
    int32_t databaseSaveCount = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    void LoadFromStream(TReadStream& stream) override;
    void SaveToStream(TWriteStream& stream) override;

    bool CollidesWith(TLcfgCharacter& other, bool e) override;
    bool CanPass(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void Move(int32_t d) override;
    void AdvanceMovement(int32_t step) override;
    void DecideNextAction() override;
    void SetGraphic(const std::string& name, int32_t index) override;
    void SetPosition(int32_t map, int32_t newX, int32_t newY) override;
    void FrameUpdate() override;

    void ResetAnimation() {
        pattern = 1;
        animationCount = 0;
    }
    void RefreshHeroGraphic();
    void PanCamera(int32_t d, int32_t cells, int32_t speed);
    void ResetPan(int32_t speed);
    int32_t PanFramesLeft() const;
    void SetCameraOffsetX(int32_t v) { cameraX = ClampOffset(v); }
    void SetCameraOffsetY(int32_t v) { cameraY = ClampOffset(v); }
    // Offsets are kept within +-2^28 (1/16 pixel), so the camera's sums never overflow.
    static int32_t ClampOffset(int64_t v);
    void LeaveVehicle(bool forced);
    void CheckEncounter();
    void StartEncounterBattle();
    // The decision key's vehicle action; true when it did something.
    bool VehicleAction();
    // The vehicle ridden or being boarded, or null.
    TLcfgShip* Vehicle();

    static int32_t PanSpeedOf(int32_t speed);
    // The chance of a battle after a step, with `steps` the summed rates so far, s the map's
    // encounter steps and `rate` the terrain's.
    static double EncounterChance(int32_t steps, int32_t s, int32_t rate);

private:
    void StartOnOwnCell(int32_t trigger, bool byDecisionKey);
    bool StartInFront(int32_t trigger, bool byDecisionKey);
    bool AirshipAltitudeStep();
    bool AnyEventRequested();
    bool AnyCommonEventWantsAutoStart();
    void ApplyPlaceSettings(int32_t map);
    // Steps one cell in `direction` with through on.
    void StepThrough(uint8_t throughAfter);
};

}  // namespace zan
