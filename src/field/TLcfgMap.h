// The map the party is on at run time: camera, run-time events, tile substitution, overrides of
// chipset, encounter steps and panorama; loading a map when the party arrives.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/TCatalogBaseItem.h"
#include "data/TLcfChipSet.h"
#include "field/TLcfgEventItem.h"

namespace zan {

class TGameContext;
class TLcfgCharacter;

class TLcfgMap : public TCatalogBaseItem {
public:
    static constexpr int32_t kScreenWidth = 5120;   // 20 cells in 1/16 pixel
    static constexpr int32_t kScreenHeight = 3840;  // 15 cells

    int32_t scrollX = 0;
    int32_t scrollY = 0;
    int32_t encounterStepsOverride = -1;
    int32_t chipsetOverride = 0;
    TLcfgEvent events;
    std::array<uint8_t, 144> lowerSubstitution{};
    std::array<uint8_t, 144> upperSubstitution{};
    std::string panoramaOverride;
    uint8_t panoramaLoopX = 0;
    uint8_t panoramaLoopY = 0;
    uint8_t panoramaAutoX = 0;
    int32_t panoramaSpeedX = 0;
    uint8_t panoramaAutoY = 0;
    int32_t panoramaSpeedY = 0;
    // Not saved: how many maps were loaded (a load replaces every run-time event).
    int32_t loadCount = 0;

    void Attach(TGameContext& game) { game_ = &game; }
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;

    void LoadMap(bool reset);

    // Camera; the four scrolls tell whether the camera moved.
    void SetScrollX(int32_t v);
    void SetScrollY(int32_t v);
    bool ScrollRight(int32_t n);
    bool ScrollLeft(int32_t n);
    bool ScrollDown(int32_t n);
    bool ScrollUp(int32_t n);

    int32_t Width() const;
    int32_t Height() const;
    bool LoopsX() const;
    bool LoopsY() const;
    int32_t WrapX(int32_t x) const;
    int32_t WrapY(int32_t y) const;
    bool IsValidCell(int32_t x, int32_t y) const;
    int32_t LowerTileAt(int32_t x, int32_t y) const;
    int32_t UpperTileAt(int32_t x, int32_t y) const;
    void ReplaceTile(int32_t layer, int32_t from, int32_t to);
    int32_t EventIdAt(int32_t x, int32_t y) const;
    bool TilePassable(int32_t x, int32_t y, int32_t characterId, int32_t d) const;
    // The upper tile at a cell as passage sees it: a tile-sprite event on layer 0 may stand in.
    int32_t PassageUpperTileAt(int32_t x, int32_t y, int32_t characterId) const;
    // Events in list order, then the party, then the vehicles on this map.
    int32_t CharacterCount() const;
    TLcfgCharacter* CharacterAt(int32_t i) const;
    // The first character after list place `after` (-1 for the start) that stands on the cell,
    // or -1; read afresh each call, as the one found may move others when it updates.
    int32_t NextCharacterAt(int32_t x, int32_t y, int32_t after) const;

    // While the characters update, an index of them by cell spares every step a scan of the
    // whole list; moves report to it, and a change of the list (a map loaded, a vehicle coming
    // or going) sets it aside until the next update. Outside an update the list is scanned; the
    // next update checks every place against its character before it trusts the index again.
    void BeginCellIndex();
    void EndCellIndex();
    void CharacterMoved(const TLcfgCharacter& c);
    bool CellIndexInUse() const;

    int32_t EncounterSteps() const;
    void SetEncounterSteps(int32_t n) { encounterStepsOverride = n; }
    void SetChipset(int32_t id);
    // The chipset record in use (a blank one before any map is loaded).
    const TLcfChipSetItem& Chipset() const;

    // Effective panorama settings: the override's while one is set, else the map unit's.
    bool UsesPanorama() const;
    std::string PanoramaName() const;
    bool PanoramaLoopX() const;
    bool PanoramaLoopY() const;
    bool PanoramaAutoX() const;
    int32_t PanoramaSpeedX() const;
    bool PanoramaAutoY() const;
    int32_t PanoramaSpeedY() const;
    void SetPanorama(const std::string& name);

    // Re-selects the page of every event (conditions may have changed).
    void RefreshPages();

private:
    // The weather, whole-screen animations and pictures that move with the map follow the camera's
    // move by (dx, dy) in 1/16 pixel.
    void CameraScrolled(int32_t dx, int32_t dy);
    int32_t VehiclesOnMap(TLcfgCharacter** out) const;
    void PanoramaFromCamera();

    struct TIndexedCharacter {
        TLcfgCharacter* character;
        int32_t x, y, mapId;
    };
    static uint64_t CellKey(int32_t x, int32_t y) {
        return (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(y);
    }
    int32_t ScanNextCharacterAt(int32_t x, int32_t y, int32_t after) const;
    void DropCellIndex();
    // Brings the place's cell up to its character's; false when the index is not as it was kept.
    bool MoveIndexEntry(int32_t place);
    // The lowest place on the cell, or -1; the cell's list head, made for a cell off the grid.
    int32_t FirstPlaceAt(int32_t x, int32_t y) const;
    int32_t& HeadAt(int32_t x, int32_t y);
    void LinkPlace(int32_t place, int32_t x, int32_t y);
    bool UnlinkPlace(int32_t place, int32_t x, int32_t y);

    TGameContext* game_ = nullptr;
    const TLcfChipSetItem* chipset_ = nullptr;
    bool indexLive_ = false;
    int32_t indexedEvents_ = 0;
    int32_t indexedLoad_ = 0;
    int32_t indexedPartyMap_ = 0;
    std::vector<TIndexedCharacter> indexed_;
    std::unordered_map<const TLcfgCharacter*, int32_t> placeOf_;
    // The characters on each cell as a list of places, ascending, linked through nextOnCell_:
    // the map's cells head theirs in a grid (read in a step without hashing), the cells off it
    // (or of a map too large for a grid) in a table.
    int32_t gridWidth_ = 0;
    int32_t gridHeight_ = 0;
    std::vector<int32_t> gridHead_;
    std::unordered_map<uint64_t, int32_t> offGridHead_;
    std::vector<int32_t> nextOnCell_;
};

// Passable wall shapes of wall-type autotiles (tile mod 50).
bool WallShapePassable(int32_t lowerTile);

}  // namespace zan
