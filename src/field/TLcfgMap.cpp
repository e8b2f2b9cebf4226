// The map state: loading, camera, tiles and passage, the character list.
#include "field/TLcfgMap.h"

#include <algorithm>

#include "context/TGameContext.h"
#include "data/EDataErrors.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapLayer.h"
#include "data/TLcfMapTree.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgPanorama.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"

namespace zan {

namespace {

// Holds the state of the map the party is on and answers questions about its camera, tiles,
// passage, panorama and characters. LoadMap fetches the map first, then places the camera,
// panorama and chipset, and finally creates the events. Scrolling wraps or clamps the camera, then
// carries the panorama, screen and pictures along. Passage combines both tile layers with events
// that look like tiles. Between BeginCellIndex and EndCellIndex, characters are found through a
// linked chain per cell; at other times, or once the index no longer fits the list, the same
// queries scan the whole list and give the same answers.
int32_t Mod(int32_t v, int32_t m) {
    if (m <= 0) return v;
    // The remainder takes the sign of v in C++, so a negative one is lifted into range: -1 with m
    // = 20 becomes 19.
    const int32_t r = v % m;
    return r < 0 ? r + m : r;
}

int32_t ClampScroll(int32_t v, int32_t mapSize, int32_t screen) {
    const int32_t high = mapSize - screen;
    // std::clamp needs its low bound no greater than its high one, so a map smaller than the
    // screen, where high is negative, is settled separately.
    if (high < 0) return v < 0 ? 0 : high;
    return std::clamp(v, 0, high);
}

// The layer's tile at a cell: read in place inside the grid, which is nearly every read; the
// layer's own rules (wrapping, -1 outside) elsewhere.
int32_t LayerCell(const TLcfMapLayer& layer, int32_t x, int32_t y) {
    if (x >= 0 && y >= 0 && x < layer.width && y < layer.height) {
        return layer.cells[static_cast<size_t>(x) +
                           static_cast<size_t>(y) * static_cast<size_t>(layer.width)];
    }
    return layer.CellAt(x, y);
}

const TLcfChipSetItem& BlankChipset() {
    static TLcfChipSetItem blank;
    // The comma expression runs Reset once, when this static is initialised on the first call, and
    // every later call returns the same prepared object.
    static const bool ready = (blank.Reset(), true);
    static_cast<void>(ready);
    return blank;
}

}  // namespace

bool WallShapePassable(int32_t lowerTile) {
    // Tile numbers come in blocks of 50, and the place within the block gives the wall's shape.
    // Tile 4071 leaves 21 and can be walked on, while tile 4050 leaves 0 and cannot.
    switch (Mod(lowerTile, 50)) {
        case 20:
        case 21:
        case 22:
        case 23:
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
        case 42:
        case 43:
        case 45:
        case 46:
            return true;
        default:
            return false;
    }
}

// clang-format off
void TLcfgMap::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    switch (chunkId) {
        case 1: d.SetInteger("scrollX", scrollX, 0); break;
        case 2: d.SetInteger("scrollY", scrollY, 0); break;
        case 3: d.SetInteger("encounterStepsOverride", encounterStepsOverride, -1); break;
        case 5: d.SetInteger("chipsetOverride", chipsetOverride, 0); break;
        case 11: d.SetList("events", events); break;
        case 21: d.SetFixed("lowerSubstitution", lowerSubstitution); break;
        case 22: d.SetFixed("upperSubstitution", upperSubstitution); break;
        case 32: d.SetString("panoramaOverride", panoramaOverride, true); break;
        case 33: d.SetByte("panoramaLoopX", panoramaLoopX, 0); break;
        case 34: d.SetByte("panoramaLoopY", panoramaLoopY, 0); break;
        case 35: d.SetByte("panoramaAutoX", panoramaAutoX, 0); break;
        case 36: d.SetInteger("panoramaSpeedX", panoramaSpeedX, 0); break;
        case 37: d.SetByte("panoramaAutoY", panoramaAutoY, 0); break;
        case 38: d.SetInteger("panoramaSpeedY", panoramaSpeedY, 0); break;
    }
}
// clang-format on

void TLcfgMap::Reset() {
    TCatalogBaseItem::Reset();
    // Each tile stands for itself until ReplaceTile changes it. With zeros left here, every
    // substituted tile would turn into the first one.
    for (size_t k = 0; k < lowerSubstitution.size(); ++k) {
        lowerSubstitution[k] = static_cast<uint8_t>(k);
        upperSubstitution[k] = static_cast<uint8_t>(k);
    }
}

void TLcfgMap::LoadMap(bool reset) {
    // The index holds pointers to the events that are cleared below, so it has to go first.
    DropCellIndex();
    // Without a reset, the chipset and panorama overrides and the tile substitutions stay in force
    // on the loaded map.
    if (reset) Reset();
    TLcfgSaveData& state = game_->state();
    TLcfgParty& party = state.party;
    if (party.mapId == 0) throw ELookupError("Invalid Map");
    // Must come before the scroll positions are set, since these are wrapped or clamped to the
    // size of the new map.
    game_->LoadMap(party.mapId);
    party.RefreshHeroGraphic();
    party.cameraX = party.panTargetX = TLcfgParty::kCameraX;
    party.cameraY = party.panTargetY = TLcfgParty::kCameraY;
    // Cells are bounded (TLcfgCharacter::kCellLimit): these products fit.
    SetScrollX(256 * party.x - TLcfgParty::kCameraX);
    SetScrollY(256 * party.y - TLcfgParty::kCameraY);
    // The picture is loaded before the offsets are worked out, because they wrap at its width and
    // height.
    state.panorama.LoadPicture();
    PanoramaFromCamera();
    chipset_ = &game_->database().chipsets.ById(chipsetOverride ? chipsetOverride
                                                                : game_->map().chipsetId);
    // Lets others notice that the events were replaced: the cell index stops being used, and a
    // parallel step ends its event's update.
    ++loadCount;
    events.Clear();
    // Add attaches each event to the list's game, so the list needs its game before the loop.
    events.Attach(*game_);
    const TLcfEvent& unitEvents = game_->map().events;
    for (int32_t i = 0; i < unitEvents.Count(); ++i) events.Add(unitEvents.ItemAt(i)->id);
}

void TLcfgMap::PanoramaFromCamera() {
    TLcfgPanorama& panorama = game_->state().panorama;
    // Wraps the camera offset within the picture: a scrollX of 5000 over a width of 100 wraps at
    // 3200 and gives 1800. With no picture size the offset is 0, since there is nothing to wrap
    // at.
    panorama.panoramaX = panorama.panoramaWidth > 0 ? Mod(scrollX, 32 * panorama.panoramaWidth) : 0;
    panorama.panoramaY =
        panorama.panoramaHeight > 0 ? Mod(scrollY, 32 * panorama.panoramaHeight) : 0;
    panorama.SyncToCamera();
}

// A map file may give any size. Sizes are held to the cell bound, so that positions in 1/16
// pixel fit in 32 bits, and a map with no columns (or rows) has nothing to loop over.
int32_t TLcfgMap::Width() const {
    return game_ ? std::clamp(game_->map().width, 0, TLcfgCharacter::kCellLimit) : 20;
}
int32_t TLcfgMap::Height() const {
    return game_ ? std::clamp(game_->map().height, 0, TLcfgCharacter::kCellLimit) : 15;
}
bool TLcfgMap::LoopsX() const {
    // Bit 2 of the scroll type loops the columns and bit 1 the rows, independently of each other.
    return game_ && (game_->map().scrollType & 2) != 0 && Width() > 0;
}
bool TLcfgMap::LoopsY() const {
    return game_ && (game_->map().scrollType & 1) != 0 && Height() > 0;
}
int32_t TLcfgMap::WrapX(int32_t x) const {
    return LoopsX() ? Mod(x, Width()) : x;
}
int32_t TLcfgMap::WrapY(int32_t y) const {
    return LoopsY() ? Mod(y, Height()) : y;
}
bool TLcfgMap::IsValidCell(int32_t x, int32_t y) const {
    // Along a looping axis any coordinate is valid, even a negative one, so callers must wrap it
    // before comparing it with a character's cell.
    return (LoopsX() || (x >= 0 && x < Width())) && (LoopsY() || (y >= 0 && y < Height()));
}

void TLcfgMap::SetScrollX(int32_t v) {
    // A cell is 256 units wide. On a looping map of 20 columns, a v of -256 wraps to 4864; on one
    // that does not loop and is wider than the screen, it stops at 0.
    scrollX = LoopsX() ? Mod(v, 256 * Width()) : ClampScroll(v, 256 * Width(), kScreenWidth);
}
void TLcfgMap::SetScrollY(int32_t v) {
    scrollY = LoopsY() ? Mod(v, 256 * Height()) : ClampScroll(v, 256 * Height(), kScreenHeight);
}

bool TLcfgMap::ScrollRight(int32_t n) {
    const int32_t old = scrollX;
    SetScrollX(scrollX + n);
    // At the edge of a map nothing moves, and the panorama, screen and pictures must then stay put
    // as well. The result tells the caller whether the camera moved.
    if (scrollX == old) return false;
    game_->state().panorama.FollowX(n);
    CameraScrolled(n, 0);
    return true;
}
bool TLcfgMap::ScrollLeft(int32_t n) {
    return ScrollRight(-n);
}
bool TLcfgMap::ScrollDown(int32_t n) {
    const int32_t old = scrollY;
    SetScrollY(scrollY + n);
    if (scrollY == old) return false;
    game_->state().panorama.FollowY(n);
    CameraScrolled(0, n);
    return true;
}
bool TLcfgMap::ScrollUp(int32_t n) {
    return ScrollDown(-n);
}

void TLcfgMap::CameraScrolled(int32_t dx, int32_t dy) {
    TLcfgSaveData& state = game_->state();
    // The shift methods take positive distances, so the sign picks the method. What is tied to the
    // map goes the opposite way from the camera.
    if (dx > 0) {
        state.screen.ShiftLeft(dx);
        state.pictures.ShiftLeft(dx);
    } else if (dx < 0) {
        state.screen.ShiftRight(-dx);
        state.pictures.ShiftRight(-dx);
    }
    if (dy > 0) {
        state.screen.ShiftUp(dy);
        state.pictures.ShiftUp(dy);
    } else if (dy < 0) {
        state.screen.ShiftDown(-dy);
        state.pictures.ShiftDown(-dy);
    }
}

int32_t TLcfgMap::LowerTileAt(int32_t x, int32_t y) const {
    if (!game_) return 0;
    const int32_t t = LayerCell(game_->map().lowerLayer, x, y);
    // Only tiles from 5000 up can be substituted; lower numbers, and the -1 of a cell outside the
    // map, pass through. If entry 10 holds 7, tile 5010 reads as 5007. Offsets beyond 143 use the
    // last entry, which keeps the lookup inside the table.
    if (t < 5000) return t;
    return 5000 + lowerSubstitution[static_cast<size_t>(std::min(t - 5000, 143))];
}

int32_t TLcfgMap::UpperTileAt(int32_t x, int32_t y) const {
    if (!game_) return 10000;
    const int32_t t = LayerCell(game_->map().upperLayer, x, y);
    if (t < 10000) return t;
    return 10000 + upperSubstitution[static_cast<size_t>(std::min(t - 10000, 143))];
}

void TLcfgMap::ReplaceTile(int32_t layer, int32_t from, int32_t to) {
    auto& table = layer == 0 ? lowerSubstitution : upperSubstitution;
    // Compares what the entries hold now, not their places, so replacements build on each other:
    // after 3 to 5 and then 5 to 7, both tile 3 and tile 5 show as 7.
    for (auto& entry : table) {
        if (entry == from) entry = static_cast<uint8_t>(to);
    }
}

int32_t TLcfgMap::EventIdAt(int32_t x, int32_t y) const {
    int32_t found = 0;
    for (int32_t i = 0; i < events.Count(); ++i) {
        const TLcfgEventItem* e = events.ItemAt(i);
        // No early exit: of several events on the cell the last in the list wins, and 0 means
        // there is none.
        if (e->x == x && e->y == y) found = e->id;
    }
    return found;
}

int32_t TLcfgMap::PassageUpperTileAt(int32_t x, int32_t y, int32_t characterId) const {
    int32_t upper = UpperTileAt(x, y);
    const TLcfChipSetItem& chip = Chipset();
    const auto consider = [&](const TLcfgEventItem* e) {
        // Only a solid event on layer 0 without a sprite file counts as a tile here. The asking
        // character is left out, so that it cannot block itself.
        if (e->id == characterId || e->x != x || e->y != y || e->through || e->layer != 0 ||
            !e->spriteName.empty()) {
            return;
        }
        const int32_t tile = 10000 + std::clamp(e->spriteIndex, 0, 143);
        // A star tile leaves the passage to what lies beneath it, so it does not replace the tile
        // found so far.
        if (!(chip.UpperPassageOf(tile) & TLcfChipSetItem::kStar)) upper = tile;
    };
    if (CellIndexInUse()) {
        // Events come first in the list, so their places are their places in the event list.
        const int32_t eventCount = events.Count();
        // Chains run in ascending order of place, so the loop can stop at the first place that is
        // not an event, and the last matching event wins just as in the plain scan.
        for (int32_t i = FirstPlaceAt(x, y); i >= 0 && i < eventCount;
             i = nextOnCell_[static_cast<size_t>(i)]) {
            consider(
                static_cast<const TLcfgEventItem*>(indexed_[static_cast<size_t>(i)].character));
        }
        return upper;
    }
    for (int32_t i = 0; i < events.Count(); ++i) consider(events.ItemAt(i));
    return upper;
}

bool TLcfgMap::TilePassable(int32_t x, int32_t y, int32_t characterId, int32_t d) const {
    const int32_t lower = LowerTileAt(x, y);
    const TLcfChipSetItem& chip = Chipset();
    const uint8_t pl = chip.LowerPassageOf(lower);
    const uint8_t pu = chip.UpperPassageOf(PassageUpperTileAt(x, y, characterId));
    // Each side has one bit, so d = 2 tests the value 4. A d of 4 stands for no particular side
    // and tests all four bits at once, where one open side is enough.
    const uint8_t bits = d == 4 ? 0x0F : static_cast<uint8_t>(1 << d);
    if (d == 4 ? !(pu & bits) : !(pu & bits)) return false;
    // Without a star the upper tile alone decides. With one, the lower tile must agree too.
    if (!(pu & TLcfChipSetItem::kStar)) return true;
    if (pl & bits) return true;
    // A lower tile closed on this side can still be entered if it is a wall whose shape leaves
    // room.
    if (!(pl & TLcfChipSetItem::kWall)) return false;
    return WallShapePassable(lower);
}

int32_t TLcfgMap::VehiclesOnMap(TLcfgCharacter** out) const {
    TLcfgSaveData& state = game_->state();
    int32_t n = 0;
    for (TLcfgCharacter* v :
         {static_cast<TLcfgCharacter*>(&state.boat), static_cast<TLcfgCharacter*>(&state.ship),
          static_cast<TLcfgCharacter*>(&state.airship)}) {
        // At most three entries are written, in the fixed order boat, ship, airship, so the
        // caller's array needs room for three.
        if (v->mapId == state.party.mapId) out[n++] = v;
    }
    return n;
}

int32_t TLcfgMap::CharacterCount() const {
    if (!game_) return 0;
    if (CellIndexInUse()) return static_cast<int32_t>(indexed_.size());
    TLcfgCharacter* vehicles[3];
    return events.Count() + 1 + VehiclesOnMap(vehicles);
}

TLcfgCharacter* TLcfgMap::CharacterAt(int32_t i) const {
    if (CellIndexInUse()) {
        return i >= 0 && i < static_cast<int32_t>(indexed_.size())
                   ? indexed_[static_cast<size_t>(i)].character
                   : nullptr;
    }
    // Places run through the events, then the party, then the vehicles on this map. With five
    // events, place 5 is the party and place 6 the first vehicle. The index is built in this order
    // and depends on it.
    if (i < events.Count()) return events.ItemAt(i);
    i -= events.Count();
    if (i == 0) return &game_->state().party;
    TLcfgCharacter* vehicles[3];
    const int32_t n = VehiclesOnMap(vehicles);
    return i - 1 < n ? vehicles[i - 1] : nullptr;
}

int32_t TLcfgMap::ScanNextCharacterAt(int32_t x, int32_t y, int32_t after) const {
    for (int32_t i = after + 1; i < CharacterCount(); ++i) {
        const TLcfgCharacter* c = CharacterAt(i);
        if (c && c->x == x && c->y == y) return i;
    }
    return -1;
}

int32_t TLcfgMap::NextCharacterAt(int32_t x, int32_t y, int32_t after) const {
    if (!CellIndexInUse()) return ScanNextCharacterAt(x, y, after);
    int32_t i = FirstPlaceAt(x, y);
    while (i >= 0 && i <= after) i = nextOnCell_[static_cast<size_t>(i)];
    // Pass -1 as after to get the first character on the cell, then each result to get the next. A
    // chain ends in -1, the same answer as the scan gives when nobody is left.
    return i;
}

int32_t TLcfgMap::FirstPlaceAt(int32_t x, int32_t y) const {
    if (x >= 0 && x < gridWidth_ && y >= 0 && y < gridHeight_) {
        return gridHead_[static_cast<size_t>(y) * static_cast<size_t>(gridWidth_) +
                         static_cast<size_t>(x)];
    }
    const auto cell = offGridHead_.find(CellKey(x, y));
    return cell == offGridHead_.end() ? -1 : cell->second;
}

int32_t& TLcfgMap::HeadAt(int32_t x, int32_t y) {
    if (x >= 0 && x < gridWidth_ && y >= 0 && y < gridHeight_) {
        return gridHead_[static_cast<size_t>(y) * static_cast<size_t>(gridWidth_) +
                         static_cast<size_t>(x)];
    }
    // Unlike FirstPlaceAt, this creates an empty chain for an unknown cell outside the grid, so
    // that the caller has a head to write to.
    return offGridHead_.try_emplace(CellKey(x, y), -1).first->second;
}

void TLcfgMap::LinkPlace(int32_t place, int32_t x, int32_t y) {
    // Following a pointer to the link itself treats the head and the middle of a chain alike.
    // Putting place 5 into the chain 2, 7 gives 2, 5, 7.
    int32_t* link = &HeadAt(x, y);
    while (*link >= 0 && *link < place) link = &nextOnCell_[static_cast<size_t>(*link)];
    nextOnCell_[static_cast<size_t>(place)] = *link;
    *link = place;
}

bool TLcfgMap::UnlinkPlace(int32_t place, int32_t x, int32_t y) {
    int32_t* link = &HeadAt(x, y);
    while (*link >= 0 && *link != place) link = &nextOnCell_[static_cast<size_t>(*link)];
    // The place is not in the chain of the cell it was recorded on, so the index cannot be relied
    // on; the callers drop it.
    if (*link != place) return false;
    *link = nextOnCell_[static_cast<size_t>(place)];
    return true;
}

void TLcfgMap::BeginCellIndex() {
    // Switched off first, so that CharacterCount and CharacterAt below read the real lists and not
    // the index being checked.
    indexLive_ = false;
    if (!game_) return;
    // The index of the last update is kept when the list is the same; places whose characters
    // were moved since (by whatever means) are brought up to date.
    const int32_t n = CharacterCount();
    bool same = !indexed_.empty() && events.Count() == indexedEvents_ &&
                loadCount == indexedLoad_ && game_->state().party.mapId == indexedPartyMap_ &&
                n == static_cast<int32_t>(indexed_.size());
    for (int32_t i = 0; same && i < n; ++i) {
        const TIndexedCharacter& entry = indexed_[static_cast<size_t>(i)];
        // The index is reused only if every place still holds the same object on the same map. A
        // different cell is no reason to rebuild, as the loop at the end moves such entries.
        same = CharacterAt(i) == entry.character && entry.character->mapId == entry.mapId;
    }
    if (!same) {
        DropCellIndex();
        indexedEvents_ = events.Count();
        indexedLoad_ = loadCount;
        indexedPartyMap_ = game_->state().party.mapId;
        indexed_.reserve(static_cast<size_t>(n));
        // A grid for the map's cells while it stays small; a larger map's cells all go to the
        // table (its size may be anything a file gives).
        constexpr int64_t kGridCells = int64_t{1} << 22;
        const int64_t cells = int64_t{Width()} * Height();
        // A grid of size 0 sends every cell to the table, because no coordinate then passes the
        // range test in HeadAt and FirstPlaceAt.
        gridWidth_ = cells <= kGridCells ? Width() : 0;
        gridHeight_ = cells <= kGridCells ? Height() : 0;
        gridHead_.assign(static_cast<size_t>(gridWidth_) * static_cast<size_t>(gridHeight_), -1);
        nextOnCell_.assign(static_cast<size_t>(n), -1);
        for (int32_t i = 0; i < n; ++i) {
            TLcfgCharacter* c = CharacterAt(i);
            indexed_.push_back({c, c->x, c->y, c->mapId});
            placeOf_[c] = i;
            LinkPlace(i, c->x, c->y);
        }
        indexLive_ = true;
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        // On failure the method returns with the index off, and the queries fall back to scanning.
        if (!MoveIndexEntry(i)) {
            DropCellIndex();
            return;
        }
    }
    indexLive_ = true;
}

void TLcfgMap::EndCellIndex() {
    // The chains are kept, so that the next BeginCellIndex only has to move the entries that
    // changed.
    indexLive_ = false;
}

void TLcfgMap::DropCellIndex() {
    indexLive_ = false;
    indexed_.clear();
    placeOf_.clear();
    gridWidth_ = gridHeight_ = 0;
    gridHead_.clear();
    offGridHead_.clear();
    nextOnCell_.clear();
}

bool TLcfgMap::CellIndexInUse() const {
    // Checked at each query, since an event added or a map loaded while the index is live would
    // leave its places pointing at the wrong characters.
    return indexLive_ && events.Count() == indexedEvents_ && loadCount == indexedLoad_ &&
           game_->state().party.mapId == indexedPartyMap_;
}

void TLcfgMap::CharacterMoved(const TLcfgCharacter& c) {
    if (!indexLive_) return;
    const auto place = placeOf_.find(&c);
    if (place == placeOf_.end()) {
        // A character off the list that comes onto this map changes the list.
        if (c.mapId == indexedPartyMap_) DropCellIndex();
        return;
    }
    // A change of map changes who belongs in the list, which moving an entry cannot mend.
    if (c.mapId != indexed_[static_cast<size_t>(place->second)].mapId ||
        !MoveIndexEntry(place->second)) {
        DropCellIndex();
    }
}

bool TLcfgMap::MoveIndexEntry(int32_t place) {
    TIndexedCharacter& entry = indexed_[static_cast<size_t>(place)];
    const TLcfgCharacter& c = *entry.character;
    if (c.x == entry.x && c.y == entry.y) return true;
    // Unlinks from the recorded cell, not the current one, since that is the chain the place is
    // still in. The record is updated only after both chains are right.
    if (!UnlinkPlace(place, entry.x, entry.y)) return false;
    LinkPlace(place, c.x, c.y);
    entry.x = c.x;
    entry.y = c.y;
    return true;
}

int32_t TLcfgMap::EncounterSteps() const {
    // The mark for no override is -1, because 0 is a step count of its own.
    if (encounterStepsOverride != -1) return encounterStepsOverride;
    const TLcfMapTreeItem* entry = game_->mapTree().FindById(game_->state().party.mapId);
    return entry ? entry->encounterSteps : 0;
}

void TLcfgMap::SetChipset(int32_t id) {
    chipsetOverride = id;
    // An id of 0 goes back to the map's own chipset. chipset_ is a cached pointer, so it must be
    // renewed together with the override.
    chipset_ = &game_->database().chipsets.ById(id ? id : game_->map().chipsetId);
}

const TLcfChipSetItem& TLcfgMap::Chipset() const {
    // Before the first map load no chipset has been chosen, and the blank one spares the callers a
    // null check.
    return chipset_ ? *chipset_ : BlankChipset();
}

bool TLcfgMap::UsesPanorama() const {
    return !panoramaOverride.empty() || (game_ && game_->map().panoramaEnabled);
}
std::string TLcfgMap::PanoramaName() const {
    // The override name governs the whole set: once it is given, looping, automatic scrolling and
    // speed also come from the override fields and no longer from the map.
    return !panoramaOverride.empty() ? panoramaOverride : game_->map().panoramaName;
}
bool TLcfgMap::PanoramaLoopX() const {
    return !panoramaOverride.empty() ? panoramaLoopX : game_->map().panoramaLoopX;
}
bool TLcfgMap::PanoramaLoopY() const {
    return !panoramaOverride.empty() ? panoramaLoopY : game_->map().panoramaLoopY;
}
bool TLcfgMap::PanoramaAutoX() const {
    return !panoramaOverride.empty() ? panoramaAutoX : game_->map().panoramaAutoScrollX;
}
int32_t TLcfgMap::PanoramaSpeedX() const {
    return !panoramaOverride.empty() ? panoramaSpeedX : game_->map().panoramaSpeedX;
}
bool TLcfgMap::PanoramaAutoY() const {
    return !panoramaOverride.empty() ? panoramaAutoY : game_->map().panoramaAutoScrollY;
}
int32_t TLcfgMap::PanoramaSpeedY() const {
    return !panoramaOverride.empty() ? panoramaSpeedY : game_->map().panoramaSpeedY;
}

void TLcfgMap::SetPanorama(const std::string& name) {
    // Compared before the assignment, because PanoramaName reads the override. An unchanged name
    // is still stored, as it decides where the loop and speed settings come from, but the picture
    // and its position are left alone.
    const bool changed = name != PanoramaName();
    panoramaOverride = name;
    if (!changed) return;
    game_->state().panorama.LoadPicture();
    PanoramaFromCamera();
}

void TLcfgMap::RefreshPages() {
    events.RefreshPages();
}

}  // namespace zan
