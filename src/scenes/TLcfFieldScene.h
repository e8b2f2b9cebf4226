// The field scene: the party walks the map; its update moves every character and runs the
// events, its picture is the map with its characters; and the sequences started from the field:
// teleports, the start of a battle, the inn and the game-over check.
#pragma once

#include <cstdint>

#include "field/TLcfMapRenderer.h"
#include "scene/TLcfScene.h"

namespace zan {

class TLcfFieldScene : public TLcfScene {
public:
    explicit TLcfFieldScene(TGameContext& game);

    void Update() override;
    void Draw() override;
    void Reset() override;
    bool ForceDrawNextFrame() const override { return forceDrawNextFrame; }
    std::pair<int, int> HeroScreenPosition() const override;

    // The party moves at the end of the next update, or at once through ExecuteTeleport.
    void RequestTeleport(std::int32_t map, std::int32_t x, std::int32_t y);
    void ExecuteTeleport();
    // After the battle scene has its troop and settings.
    void StartBattle();
    void InnSequence();
    void CheckGameOver();
    // Events see the party where it arrived: every common event's parallel step, then every
    // map event's frame.
    void RefreshAfterTeleport();
    // After the menu moved the party (a teleport or escape skill) and left to the field: the
    // place's events are readied and the field fades in.
    void ArriveFromMenu();

    TLcfMapRenderer& renderer() { return renderer_; }

    bool entered = false;
    bool teleportRequested = false;
    std::int32_t teleportMap = 0;
    std::int32_t teleportX = 0;
    std::int32_t teleportY = 0;
    // Draws a field frame even when the program is behind (after a map change, say).
    bool forceDrawNextFrame = false;

private:
    TLcfMapRenderer renderer_;
};

}  // namespace zan
