// The field's picture.
#include "field/TLcfMapRenderer.h"

#include <algorithm>
#include <cmath>

#include "context/TGameContext.h"
#include "data/TLcfMap.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgPanorama.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "graphics/TVeloraBoard.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// A shake offset held to what the screen effects give, whoever set it.
int Shake(int offset) {
    // Tiles, characters and panorama all take the shake through this function, so a value out of
    // range moves them by the same held amount and they stay together.
    return std::clamp(offset, -TLcfgScreen::kMaxShakeOffset, TLcfgScreen::kMaxShakeOffset);
}

constexpr std::uint8_t kStar = TLcfChipSetItem::kStar;

}  // namespace

TLcfMapRenderer::TLcfMapRenderer(TGameContext& game) : game_(game), charsets_(game.lookup()) {}

// No map is taken as seen after this, so the next Draw goes through the character sets of the
// map's pages again.
void TLcfMapRenderer::Reset() {
    mapIdSeen_ = -1;
    mapSaveSeen_ = -1;
}

void TLcfMapRenderer::SyncToMap() {
    TLcfgMap& state = game_.state().map;
    // Set on every frame, ahead of the early return, so a chipset changed in the state shows
    // without a change of map.
    chipset_.SetChipset(&state.Chipset(), game_.lookup());
    const TLcfMap& unit = game_.map();
    // The id alone is not enough: the same map with another save count also has its character sets
    // gone through again.
    if (unit.id == mapIdSeen_ && unit.saveCount == mapSaveSeen_) return;
    mapIdSeen_ = unit.id;
    mapSaveSeen_ = unit.saveCount;
    // Another map: keep the sets its pages use, let go of old ones beyond twenty names.
    charsets_.ClearUsedMarks();
    for (int32_t e = 0; e < unit.events.Count(); ++e) {
        const TLcfEventItem* event = unit.events.ItemAt(e);
        for (int32_t p = 0; p < event->pages.Count(); ++p) {
            const std::string& name = event->pages.ItemAt(p)->graphicFile;
            // A page with an empty name shows a chipset tile instead (see DrawSprite), so there is
            // no character set to load.
            if (!name.empty()) charsets_.LoadCharSet(name);
        }
    }
    // Pruning has to follow the loads above, or sets that the new map needs could be dropped
    // before they are marked as used.
    charsets_.PruneCache();
}

void TLcfMapRenderer::DrawSprite(TLcfgCharacter& c) {
    if (!c.active || c.hidden) return;
    TVeloraBoard& board = game_.board();
    TLcfgMap& state = game_.state().map;
    const int sx = c.ScreenX() + Shake(shakeX);
    // The jump height lifts only the picture. Draw sorts by ScreenY without it, so a jumping
    // character keeps its depth among the others.
    const int sy = c.ScreenY() + Shake(shakeY) - c.JumpHeight();
    const std::uint32_t frame = game_.state().system.frameCount;
    // Small looping maps show a character again where the map repeats on screen.
    const int w = state.Width(), h = state.Height();
    // ScreenX already folds a position on a looping map to the left end, so a second copy can only
    // be needed to the right. On a map 20 cells wide, a sprite at x 4 is drawn again at 324, and
    // its left part still reaches the screen.
    const bool againX = state.LoopsX() && w <= 21;
    const bool againY = state.LoopsY() && h <= 16;
    auto at = [&](auto draw) {
        draw(sx, sy);
        if (againX) draw(sx + 16 * w, sy);
        if (againX && againY) draw(sx + 16 * w, sy + 16 * h);
        if (againY) draw(sx, sy + 16 * h);
    };
    // An empty name means the sprite is a chipset tile, numbered from 10000. The 8 and 16 turn the
    // middle of the feet into the tile's top left corner.
    if (c.spriteName.empty()) {
        chipset_.SetSpriteTransparency(c.transparency);
        at([&](int x, int y) {
            chipset_.DrawTile(board, x - 8, y - 16, 10000 + c.spriteIndex, frame);
        });
        // The map's own tiles come from the same chipset picture, so the transparency of one
        // sprite must not stay set for them.
        chipset_.SetSpriteTransparency(0);
        return;
    }
    const int index = charsets_.LoadCharSet(c.spriteName);
    TVeloraSheet& sheet = charsets_.SheetAt(index);
    // Characters with the same set share one sheet, so tone and flash are set again right before
    // each of them is drawn.
    sheet.toneA.SetTone(toneRed, toneGreen, toneBlue, toneGray, true);
    sheet.toneB.SetFlash(c.flashRed, c.flashGreen, c.flashBlue,
                         static_cast<int>(std::nearbyint(c.flashLevel)), true);
    charsets_.SetCharacterTransparency(c.transparency);
    const int bush = c.BushDepth();
    at([&](int x, int y) {
        charsets_.DrawCharacterFrame(board, x, y, bush, c.pattern, c.facing, c.spriteIndex, index);
    });
}

void TLcfMapRenderer::DrawCharacterList(const std::vector<TLcfgCharacter*>& list) {
    for (TLcfgCharacter* c : list) DrawSprite(*c);
}

void TLcfMapRenderer::Draw() {
    TLcfgSaveData& save = game_.state();
    TLcfgMap& state = save.map;
    TVeloraBoard& board = game_.board();
    SyncToMap();

    // Characters by layer; the hero and grounded vehicles on the middle layer.
    for (auto& list : layers_) list.clear();
    for (int32_t e = 0; e < state.events.Count(); ++e) {
        TLcfgEventItem* event = state.events.ItemAt(e);
        if (event->active && event->HasPage() && event->IsOnScreen()) {
            // The layer comes from saved data and may be above 2; the limit keeps the index inside
            // the three lists.
            layers_[std::min<int>(event->layer, 2)].push_back(event);
        }
    }
    TLcfgParty& party = save.party;
    // While the hero rides, the vehicle's sprite stands for both, so the hero is left out of the
    // list.
    const bool riding = party.aboard && party.vehicle != 0;
    if (!riding) layers_[1].push_back(&party);
    TLcfgShip* flyingAirship = nullptr;
    for (TLcfgShip* ship : {&save.boat, &save.ship, &save.airship}) {
        if (ship->mapId != party.mapId || !ship->IsOnScreen()) continue;
        // An airship in the air is held back from the depth sort and drawn last, above the star
        // tiles and the top layer.
        if (ship->vehicleKind == 3 && ship->flying) {
            flyingAirship = ship;
        } else {
            layers_[1].push_back(ship);
        }
    }
    // By depth: screen y, the hero after others at the same y, then screen x, then the list's
    // order; the positions are read once each, not at every comparison. The order as the last
    // key makes a plain sort stable without the buffer a stable sort takes every frame.
    for (auto& list : layers_) {
        depths_.clear();
        for (TLcfgCharacter* c : list) {
            depths_.push_back(
                {c->ScreenY(), c->ScreenX(), c == &party, static_cast<int>(depths_.size()), c});
        }
        // With the hero at x 40 and an event at x 200, both at y 96, the event sorts first and the
        // hero is drawn over it, although the hero's x is smaller.
        std::sort(depths_.begin(), depths_.end(), [](const TDepth& a, const TDepth& b) {
            if (a.y != b.y) return a.y < b.y;
            if (a.hero != b.hero) return b.hero;
            if (a.x != b.x) return a.x < b.x;
            return a.order < b.order;
        });
        for (std::size_t k = 0; k < list.size(); ++k) list[k] = depths_[k].character;
    }

    board.Clear(0);
    // Scroll values are sixteenths of a pixel, 256 to a cell, so a shake in pixels is multiplied
    // by 16. It is subtracted because moving the view left moves the picture right, the way
    // DrawSprite adds it.
    const int vx = state.scrollX - 16 * Shake(shakeX);
    const int vy = state.scrollY - 16 * Shake(shakeY);
    // A scroll of 600 gives cell 2 and 5 pixels, so map column 2 starts at x -5. Division rounds
    // toward zero: at -32 the cell is 0 and the rest -2, column 0 starts at x 2, and column -1
    // fills the gap on the left.
    const int cx = vx / 256, cy = vy / 256;
    const int fx = (vx / 16) % 16, fy = (vy / 16) % 16;
    const bool loopX = state.LoopsX(), loopY = state.LoopsY();
    const int w = state.Width(), h = state.Height();
    const TLcfChipSetItem& chipsetRecord = state.Chipset();
    chipset_.SetTone(toneRed, toneGreen, toneBlue, toneGray);
    save.panorama.sheet.toneA.SetTone(toneRed, toneGreen, toneBlue, toneGray, true);
    const std::uint32_t frame = save.system.frameCount;
    const bool panorama = state.UsesPanorama();

    auto cellOf = [&](int i, int j, int& mx, int& my) {
        mx = cx + j;
        my = cy + i;
        if (loopX) {
            // The remainder keeps the sign in C++, so the width is added before the second one: on
            // a map 20 wide, -1 becomes 19.
            mx = ((mx % w) + w) % w;
        } else if (mx < 0 || mx >= w) {
            return false;
        }
        if (loopY) {
            my = ((my % h) + h) % h;
        } else if (my < 0 || my >= h) {
            return false;
        }
        return true;
    };

    // The screen's cells and their tiles, read once for both passes over them.
    for (int i = -1; i <= 15; ++i) {
        for (int j = -1; j <= 20; ++j) {
            TCellTiles& cell = cells_[static_cast<std::size_t>((i + 1) * kCellColumns + j + 1)];
            int mx, my;
            cell.onMap = cellOf(i, j, mx, my);
            // A cell off the map keeps the tiles of an earlier frame, so both passes must test
            // onMap before they read them.
            if (!cell.onMap) continue;
            cell.lower = state.LowerTileAt(mx, my);
            cell.upper = state.UpperTileAt(mx, my);
            cell.lowerStar = (chipsetRecord.LowerPassageOf(cell.lower) & kStar) != 0;
            cell.upperStar = (chipsetRecord.UpperPassageOf(cell.upper) & kStar) != 0;
        }
    }
    const auto cellAt = [&](int i, int j) -> const TCellTiles& {
        return cells_[static_cast<std::size_t>((i + 1) * kCellColumns + j + 1)];
    };

    for (int i = -1; i <= 15; ++i) {
        const int y = 16 * i - fy;
        // The function may be unset, and calling an empty one would throw, so it is tested first.
        if (rowHidden && rowHidden(y)) continue;
        for (int j = -1; j <= 20; ++j) {
            const TCellTiles& cell = cellAt(i, j);
            if (!cell.onMap) continue;
            const int x = 16 * j - fx;
            const int lower = cell.lower;
            const int upper = cell.upper;
            // The panorama is laid cell by cell, only where the lower tile lets it through, and
            // before that tile is drawn.
            if (panorama && !chipset_.IsOpaque(lower)) {
                save.panorama.DrawCell(board, x, y, Shake(shakeX), Shake(shakeY));
            }
            // Star tiles are left for the second pass, which runs after the two lower character
            // layers.
            if (!cell.lowerStar) chipset_.DrawTile(board, x, y, lower, frame);
            if (!cell.upperStar && !chipset_.PlainTileDrawsNothing(upper)) {
                chipset_.DrawTile(board, x, y, upper, frame);
            }
        }
    }

    DrawCharacterList(layers_[0]);
    // The middle layer row by row, so a character stands over the row above its feet.
    const std::vector<TLcfgCharacter*>& middle = layers_[1];
    std::vector<bool>& drawn = drawn_;
    drawn.assign(middle.size(), false);
    middleY_.clear();
    for (TLcfgCharacter* c : middle) middleY_.push_back(c->ScreenY());
    for (int i = -1; i <= 16; ++i) {
        const int top = 16 * i - fy;
        for (std::size_t k = 0; k < middle.size(); ++k) {
            const int sy = middleY_[k];
            // The bands join without overlap, so each character falls into one at most. With fy at
            // 0, feet at y 96 belong to the band above 80 and up to 96, and feet exactly on a
            // cell's lower edge count for that cell.
            if (!drawn[k] && sy > top && sy <= top + 16) {
                DrawSprite(*middle[k]);
                drawn[k] = true;
            }
        }
    }

    // Star tiles cover the characters of layers 0 and 1 but lie under those of layer 2, so this
    // pass must stay between the two.
    for (int i = -1; i <= 15; ++i) {
        const int y = 16 * i - fy;
        for (int j = -1; j <= 20; ++j) {
            const TCellTiles& cell = cellAt(i, j);
            if (!cell.onMap) continue;
            const int x = 16 * j - fx;
            if (cell.lowerStar) chipset_.DrawTile(board, x, y, cell.lower, frame);
            if (cell.upperStar && !chipset_.PlainTileDrawsNothing(cell.upper)) {
                chipset_.DrawTile(board, x, y, cell.upper, frame);
            }
        }
    }
    DrawCharacterList(layers_[2]);

    if (flyingAirship) {
        TLcfgShip& ship = *flyingAirship;
        const int x = ship.ScreenX();
        int y = ship.ScreenY() - ship.JumpHeight();
        const bool landing = ship.descendRemaining > 0;
        // Strength runs from 0 on the ground to 256 at full height, and the lift is a sixteenth of
        // it. With 64 left to ascend, the shadow has strength 192 and the ship stands 12 pixels
        // up.
        const int strength = landing ? ship.descendRemaining : 256 - ship.ascendRemaining;
        // The shadow is drawn before y is lifted, so it stays on the ground, and before the ship,
        // so the ship covers it.
        save.system.systemGraphic().DrawAirshipShadow(board, x - 8, y - 16, strength);
        y -= landing ? ship.descendRemaining / 16 : (256 - ship.ascendRemaining) / 16;
        if (!ship.spriteName.empty()) {
            const int index = charsets_.LoadCharSet(ship.spriteName);
            charsets_.SheetAt(index).toneA.SetTone(toneRed, toneGreen, toneBlue, toneGray, true);
            // The sheet may still hold the flash of a character drawn earlier with the same set.
            charsets_.SheetAt(index).toneB.Reset(true);
            charsets_.SetCharacterTransparency(ship.transparency);
            charsets_.DrawCharacterFrame(board, x, y, 0, ship.pattern, ship.facing,
                                         ship.spriteIndex, index);
        }
    }
}

}  // namespace zan
