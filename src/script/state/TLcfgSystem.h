// The game-wide system state: the current scene and the frame counter. Switches, variables,
// message options and music join it as the game state grows.
#pragma once

#include <cstdint>

namespace zan {

enum TSceneNumber : std::uint8_t {
    scField = 0,
    scMenu = 1,
    scBattle = 2,
    scShop = 3,
    scName = 4,
    scSaveFile = 5,
    scTitle = 6,
    scGameOver = 7,
    scDebug = 8,
};

class TLcfgSystem {
public:
    void Reset() {
        sceneNumber = scField;
        frameCount = 0;
    }

    std::uint8_t sceneNumber = scField;
    std::uint32_t frameCount = 0;  // main-loop iterations since the game began
};

}  // namespace zan
