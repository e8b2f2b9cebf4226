// The index of characters by cell against a scan of the whole list, over a random walk of many
// events: steps, jumps, teleports, erasing, vehicles coming and going, a change of map and
// characters placed by hand between updates.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "FieldFixture.h"
#include "data/TLcfChipSet.h"
#include "field/FieldWorld.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "state/TLcfgSaveData.h"

namespace zan {
namespace {

constexpr int32_t kW = 12, kH = 10, kEvents = 80;

// The places in the list of the characters on the cell, by a scan of the whole list.
std::vector<int32_t> ScannedAt(const TLcfgMap& map, int32_t x, int32_t y) {
    std::vector<int32_t> found;
    for (int32_t i = 0; i < map.CharacterCount(); ++i) {
        if (map.CharacterAt(i)->x == x && map.CharacterAt(i)->y == y) found.push_back(i);
    }
    return found;
}

std::vector<int32_t> IndexedAt(const TLcfgMap& map, int32_t x, int32_t y) {
    std::vector<int32_t> found;
    for (int32_t i = map.NextCharacterAt(x, y, -1); i >= 0; i = map.NextCharacterAt(x, y, i)) {
        found.push_back(i);
    }
    return found;
}

// The upper tile passage sees: the map's, unless the last event in list order on the cell that
// is a tile sprite on the lower layer, not the asking character, not through and not a star tile
// stands in for it.
int32_t ScannedUpperAt(const TLcfgMap& map, int32_t x, int32_t y, int32_t askingId) {
    int32_t upper = map.UpperTileAt(x, y);
    for (int32_t i = 0; i < map.events.Count(); ++i) {
        const TLcfgEventItem* e = map.events.ItemAt(i);
        if (e->x != x || e->y != y || e->id == askingId || e->through || e->layer != 0 ||
            !e->spriteName.empty()) {
            continue;
        }
        const int32_t tile = 10000 + e->spriteIndex;
        if (!(map.Chipset().UpperPassageOf(tile) & TLcfChipSetItem::kStar)) upper = tile;
    }
    return upper;
}

void ExpectIndexMatchesScan(const TLcfgMap& map, int step) {
    ASSERT_TRUE(map.CellIndexInUse()) << "step " << step;
    for (int32_t y = -1; y <= kH; ++y) {
        for (int32_t x = -1; x <= kW; ++x) {
            ASSERT_EQ(IndexedAt(map, x, y), ScannedAt(map, x, y))
                << "step " << step << " cell " << x << "," << y;
            for (const int32_t asking : {0, 1, 7}) {
                ASSERT_EQ(map.PassageUpperTileAt(x, y, asking), ScannedUpperAt(map, x, y, asking))
                    << "step " << step << " cell " << x << "," << y;
            }
        }
    }
}

TEST(CellIndex, FollowsARandomWalkOfManyEventsExactly) {
    TFieldFixture f;
    std::mt19937 random(7);
    for (const int32_t mapId : {1, 2}) {
        f.AddMap(mapId, kW, kH);
        for (int32_t id = 1; id <= kEvents; ++id) {
            // Many share a cell; some are tile sprites on the lower layer.
            TLcfEventPageItem& page =
                f.AddEvent(mapId, id, static_cast<int32_t>(random() % 4),
                           static_cast<int32_t>(random() % 3), 0, id % 3 == 0 ? 0 : 1);
            page.graphicIndex = static_cast<int32_t>(random() % 4);
        }
    }
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = 2;
    f.tree.start.partyY = 2;
    f.tree.start.boatMapId = 1;
    f.tree.start.airshipMapId = 2;
    auto test = f.Start("cellindex");
    TGameContext& game = test->game();
    TLcfgSaveData& state = game.state();
    TLcfgMap& map = state.map;
    const auto throughSome = [&] {
        for (int32_t id = 7; id <= kEvents; id += 7) map.events.ById(id).through = 1;
    };
    throughSome();
    const auto pick = [&](int32_t n) { return static_cast<int32_t>(random() % n); };

    map.BeginCellIndex();
    ExpectIndexMatchesScan(map, -1);
    for (int step = 0; step < 1500; ++step) {
        TLcfgCharacter& c = *map.CharacterAt(pick(map.CharacterCount()));
        switch (pick(8)) {
            case 0:
            case 1:
            case 2:
                c.moveRemaining = 0;
                c.jumping = 0;
                c.Move(pick(8));
                break;
            case 3:
                c.moveRemaining = 0;
                c.jumping = 0;
                c.Jump(c.x + pick(5) - 2, c.y + pick(5) - 2);
                break;
            case 4:
                c.SetPosition(c.mapId, pick(kW), pick(kH));
                break;
            case 5:
                if (c.id > 0 && c.id <= kEvents) map.events.ById(c.id).active = 0;
                break;
            case 6: {
                // A vehicle comes onto the map or leaves it: the list changes.
                TLcfgShip& v = pick(2) ? state.airship : state.boat;
                v.SetPosition(v.mapId == state.party.mapId ? 3 : state.party.mapId, pick(kW),
                              pick(kH));
                EXPECT_FALSE(map.CellIndexInUse());
                map.BeginCellIndex();
                break;
            }
            case 7:
                if (pick(2) == 0) {
                    // Between updates a character is placed by hand, as a test or a save may.
                    map.EndCellIndex();
                    c.x = pick(kW);
                    c.y = pick(kH);
                    map.BeginCellIndex();
                } else if (pick(10) == 0) {
                    PlacePartyAt(game, state.party.mapId == 1 ? 2 : 1, pick(kW), pick(kH));
                    map.LoadMap(false);
                    throughSome();
                    EXPECT_FALSE(map.CellIndexInUse());
                    map.BeginCellIndex();
                }
                break;
        }
        ExpectIndexMatchesScan(map, step);
        if (HasFatalFailure()) return;
    }
    map.EndCellIndex();
}

}  // namespace
}  // namespace zan
