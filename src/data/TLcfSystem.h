// The database's system record (vehicles, title, start party, system music and sounds,
// transitions, battle test) and the battle-test party list.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "data/TCatalog.h"
#include "data/TLcfMusic.h"

namespace zan {

class TLcfTestPlayerItem : public TCatalogItem {
public:
    int32_t actorId = 1;
    int32_t level = 1;
    // Item ids of weapon, shield, armour, helmet, accessory; 0 none. Held as 16-bit values.
    std::array<int32_t, 5> equipment{};

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    int32_t EquipmentAt(int32_t slot) const;
};

class TLcfTestPlayer : public TCatalogOf<TLcfTestPlayerItem> {};

class TLcfSystem : public TCatalogBaseItem {
public:
    std::string boatGraphic;
    std::string shipGraphic;
    std::string airshipGraphic;
    int32_t boatGraphicIndex = 0;
    int32_t shipGraphicIndex = 0;
    int32_t airshipGraphicIndex = 0;
    std::string titleGraphic;
    std::string gameOverGraphic;
    std::string systemGraphic;
    int32_t startPartyCount = 1;
    std::vector<uint16_t> startParty{1};
    TLcfMusic titleMusic, battleMusic, battleEndMusic, innMusic, boatMusic, shipMusic, airshipMusic,
        gameOverMusic;
    TLcfSound cursorSound, decisionSound, cancelSound, buzzerSound, battleStartSound, escapeSound,
        enemyAttackSound, enemyDamagedSound, actorDamagedSound, evasionSound, enemyDefeatedSound,
        itemUseSound;
    uint8_t teleportErase = 0, teleportShow = 0, battleStartErase = 0, battleStartShow = 0,
            battleEndErase = 0, battleEndShow = 0;
    int32_t wallpaperMode = 0;
    int32_t messageFont = 0;
    int32_t editorValue81 = 1;
    uint8_t editorValue82 = 1;
    std::string battleTestBackground;
    TLcfTestPlayer battleTestParty;
    int32_t saveCount = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;

    // The actor id at a 0-based position of the start party, or 0.
    int32_t StartPartyMember(int32_t index) const;
};

}  // namespace zan
