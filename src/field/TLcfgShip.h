// A vehicle: the boat, the ship or the airship, standing on a map or carrying the party.
#pragma once

#include "data/TLcfMusic.h"
#include "field/TLcfgCharacter.h"

namespace zan {

class TLcfgShip : public TLcfgCharacter {
public:
    explicit TLcfgShip(int32_t kind = 1) : vehicleKind(kind), slotKind_(kind) {}

    // 1 boat, 2 ship, 3 airship. Saved with the vehicle, but the slot decides: a save file that
    // says otherwise must not turn the ship into an airship.
    int32_t vehicleKind;
    int32_t ascendRemaining = 0;
    int32_t descendRemaining = 0;
    std::string graphicOverride;
    int32_t graphicIndexOverride = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    void LoadFromStream(TReadStream& stream) override;

    bool IsOnScreen() override;
    bool CollidesWith(TLcfgCharacter& other, bool e) override;
    bool CanPass(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void UpdateAnimation() override;
    void DecideNextAction() override;
    int32_t VehicleKind() const override { return vehicleKind; }

    void SetVehicleGraphic(const std::string& name, int32_t index);
    // Takes the party's place while it rides.
    void FollowParty();
    // The music the database gives this vehicle.
    const TLcfMusic& Music();

private:
    void TakeSprite();

    int32_t slotKind_;
};

}  // namespace zan
