// Chunks of the system record and of the battle-test party.
#include "data/TLcfSystem.h"

namespace zan {

// Ties chunk ids to the members of the system record and of the battle-test party entries, and
// gives bounds-checked reads of their two small lists. A describe call deals with one chunk id: it
// picks the member, passes it with its field name to the describer, and for numbers adds the value
// that the header also starts the member with. An id without a case touches nothing. The two
// accessors answer 0 for a position they can't serve, so callers need no check of their own.
void TLcfTestPlayerItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1:
            d.SetInteger("actorId", actorId, 1);
            break;
        case 2:
            d.SetInteger("level", level, 1);
            break;
        // Chunks 11 to 15 fill equipment slots 0 to 4, so the slot is the id minus 11; EquipmentAt
        // counts slots the same way.
        case 11:
            d.SetInteger("weapon", equipment[0], 0);
            break;
        case 12:
            d.SetInteger("shield", equipment[1], 0);
            break;
        case 13:
            d.SetInteger("armour", equipment[2], 0);
            break;
        case 14:
            d.SetInteger("helmet", equipment[3], 0);
            break;
        case 15:
            d.SetInteger("accessory", equipment[4], 0);
            break;
    }
}

int32_t TLcfTestPlayerItem::EquipmentAt(int32_t slot) const {
    // Slot -1 or 5 gives 0, which a caller can't tell from an empty slot.
    if (slot < 0 || slot > 4) return 0;
    // The array holds 32-bit numbers, and the cast keeps the low 16 bits: 65537 comes back as 1
    // and -1 as 65535.
    return static_cast<uint16_t>(equipment[static_cast<size_t>(slot)]);  // a 16-bit item id
}

void TLcfSystem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 11:
            d.SetString("boatGraphic", boatGraphic, true);
            break;
        case 12:
            d.SetString("shipGraphic", shipGraphic, true);
            break;
        case 13:
            d.SetString("airshipGraphic", airshipGraphic, true);
            break;
        case 14:
            d.SetInteger("boatGraphicIndex", boatGraphicIndex, 0);
            break;
        case 15:
            d.SetInteger("shipGraphicIndex", shipGraphicIndex, 0);
            break;
        case 16:
            d.SetInteger("airshipGraphicIndex", airshipGraphicIndex, 0);
            break;
        case 17:
            d.SetString("titleGraphic", titleGraphic, true);
            break;
        case 18:
            d.SetString("gameOverGraphic", gameOverGraphic, true);
            break;
        case 19:
            d.SetString("systemGraphic", systemGraphic, true);
            break;
        // The count and the ids come in separate chunks, 21 and 22, and stay separate members.
        case 21:
            d.SetLength("startPartyCount", startPartyCount, startParty, 1);
            break;
        case 22:
            // The header starts the party as one entry, actor 1, with a count of 1; the reset
            // arguments here must keep step with that.
            d.SetBlock("startParty", startParty).ResetBlock(1, 1);
            break;
        // Music and sounds are records of their own and are handed over whole, so no starting
        // value is given here.
        case 31:
            d.SetRecord("titleMusic", titleMusic);
            break;
        case 32:
            d.SetRecord("battleMusic", battleMusic);
            break;
        case 33:
            d.SetRecord("battleEndMusic", battleEndMusic);
            break;
        case 34:
            d.SetRecord("innMusic", innMusic);
            break;
        case 35:
            d.SetRecord("boatMusic", boatMusic);
            break;
        case 36:
            d.SetRecord("shipMusic", shipMusic);
            break;
        case 37:
            d.SetRecord("airshipMusic", airshipMusic);
            break;
        case 38:
            d.SetRecord("gameOverMusic", gameOverMusic);
            break;
        case 41:
            d.SetRecord("cursorSound", cursorSound);
            break;
        case 42:
            d.SetRecord("decisionSound", decisionSound);
            break;
        case 43:
            d.SetRecord("cancelSound", cancelSound);
            break;
        case 44:
            d.SetRecord("buzzerSound", buzzerSound);
            break;
        case 45:
            d.SetRecord("battleStartSound", battleStartSound);
            break;
        case 46:
            d.SetRecord("escapeSound", escapeSound);
            break;
        case 47:
            d.SetRecord("enemyAttackSound", enemyAttackSound);
            break;
        case 48:
            d.SetRecord("enemyDamagedSound", enemyDamagedSound);
            break;
        case 49:
            d.SetRecord("actorDamagedSound", actorDamagedSound);
            break;
        case 50:
            d.SetRecord("evasionSound", evasionSound);
            break;
        case 51:
            d.SetRecord("enemyDefeatedSound", enemyDefeatedSound);
            break;
        case 52:
            d.SetRecord("itemUseSound", itemUseSound);
            break;
        // The six transition members are single bytes, hence SetFixed; the members given to
        // SetInteger are 32 bits wide.
        case 61:
            d.SetFixed("teleportErase", teleportErase);
            break;
        case 62:
            d.SetFixed("teleportShow", teleportShow);
            break;
        case 63:
            d.SetFixed("battleStartErase", battleStartErase);
            break;
        case 64:
            d.SetFixed("battleStartShow", battleStartShow);
            break;
        case 65:
            d.SetFixed("battleEndErase", battleEndErase);
            break;
        case 66:
            d.SetFixed("battleEndShow", battleEndShow);
            break;
        case 71:
            d.SetInteger("wallpaperMode", wallpaperMode, 0);
            break;
        case 72:
            d.SetInteger("messageFont", messageFont, 0);
            break;
        // Chunks 81 and 82 pass no field name, yet their values are still described.
        case 81:
            d.SetInteger(nullptr, editorValue81, 1);
            break;
        // This byte starts at 1 in the header, so it needs ResetTo; the transition bytes start at
        // 0 and do without.
        case 82:
            d.SetFixed(nullptr, editorValue82).ResetTo(1);
            break;
        case 84:
            d.SetString("battleTestBackground", battleTestBackground, true);
            break;
        case 85:
            d.SetList("battleTestParty", battleTestParty);
            break;
        case 91:
            d.SetInteger("saveCount", saveCount, 0);
            break;
    }
}

int32_t TLcfSystem::StartPartyMember(int32_t index) const {
    // The stated count may disagree with the stored block; never index beyond either.
    int32_t count = std::min(startPartyCount, static_cast<int32_t>(startParty.size()));
    // With a count of 4 over a block of 2 ids the limit is 2: index 1 is read and index 2 gives 0.
    // A negative count turns every index away.
    if (index < 0 || index >= count) return 0;
    return startParty[static_cast<size_t>(index)];
}

}  // namespace zan
