// The panorama.
#include "field/TLcfgPanorama.h"

#include <algorithm>

#include "context/TGameContext.h"
#include "context/TGameServices.h"
#include "core/TResourceLookup.h"
#include "field/TLcfgMap.h"
#include "graphics/TVeloraBoard.h"
#include "state/TLcfgSaveData.h"

namespace zan {

namespace {

// Keeps the panorama's position in step with the camera and draws it cell by cell from a prepared
// sheet. LoadPicture builds that sheet and ends by aligning it; SyncToCamera, FollowX, FollowY and
// Step then change only the position, which DrawCell turns into a source square. A looping
// panorama gathers its position from camera moves and auto-scroll, while on a map that does not
// loop a fixed one is worked out anew from the camera's place. Each axis is handled on its own.
int32_t Mod(int32_t v, int32_t m) {
    if (m <= 0) return 0;
    const int32_t r = v % m;
    return r < 0 ? r + m : r;
}

}  // namespace

void TLcfgPanorama::LoadPicture() {
    TLcfgMap& map = game_->state().map;
    if (!map.UsesPanorama()) {
        // A zero size makes DrawCell return early, and Mod gives 0 for a zero divisor.
        panoramaWidth = panoramaHeight = 0;
        sheet = TVeloraSheet();
        return;
    }
    const std::string name = map.PanoramaName();
    if (name.empty()) {
        panoramaWidth = panoramaHeight = 16;
        sheet = TVeloraSheet(32, 32);
    } else {
        TVeloraSheet picture;
        picture.autoSize = true;
        picture.LoadFromFile(game_->lookup().FindResourceFile(name, "Panorama", kPictureExtensions),
                             true);
        panoramaWidth = picture.width();
        panoramaHeight = picture.height();
        sheet = TVeloraSheet(panoramaWidth + 16, panoramaHeight + 16);
        sheet.CopyFrom(0, 0, picture.Bounds(), picture);
        sheet.CopyFrom(panoramaWidth, 0, {0, 0, 16, panoramaHeight}, picture);
        // This copy reads the sheet itself, so it must follow the copy of the right-hand columns:
        // that way the bottom right corner is filled too.
        sheet.CopyFrom(0, panoramaHeight, {0, 0, panoramaWidth + 16, 16}, sheet);
        for (int i = 0; i < 256; ++i) {
            const auto& c = picture.palette()[static_cast<size_t>(i)];
            sheet.SetPaletteEntry(i, c.red, c.green, c.blue);
        }
        sheet.RecomputeColors();
    }
    SyncToCamera();
}

void TLcfgPanorama::SyncToCamera() {
    TLcfgMap& map = game_->state().map;
    if (!map.PanoramaLoopX() && !map.LoopsX()) {
        const int32_t a = 16 * (map.Width() - 20);
        const int32_t c = std::min(a, std::max(0, panoramaWidth - 320));
        // The spare picture width is spread over the camera's whole range. On a map 40 cells wide
        // a is 320; a picture 480 wide gives c = 160, and at the right end scrollX 5120 yields
        // 5120, or 160 pixels.
        panoramaX = a != 0 ? static_cast<int32_t>(int64_t{c} * map.scrollX * 2 / a) : 0;
    }
    if (!map.PanoramaLoopY() && !map.LoopsY()) {
        const int32_t a = 16 * (map.Height() - 15);
        const int32_t c = std::min(a, std::max(0, panoramaHeight - 240));
        panoramaY = a != 0 ? static_cast<int32_t>(int64_t{c} * map.scrollY * 2 / a) : 0;
    }
}

void TLcfgPanorama::FollowX(int32_t n) {
    if (game_->state().map.PanoramaLoopX()) {
        // The camera's 1/16 pixels are added unconverted to a position in 1/32 pixels, so the
        // panorama moves at half the camera's speed.
        panoramaX = Mod(panoramaX + n, 32 * panoramaWidth);
    } else {
        SyncToCamera();
    }
}

void TLcfgPanorama::FollowY(int32_t n) {
    if (game_->state().map.PanoramaLoopY()) {
        panoramaY = Mod(panoramaY + n, 32 * panoramaHeight);
    } else {
        SyncToCamera();
    }
}

void TLcfgPanorama::Step() {
    TLcfgMap& map = game_->state().map;
    const int32_t vx = map.PanoramaSpeedX();
    if (map.PanoramaLoopX() && map.PanoramaAutoX() && vx != 0) {
        // Speed is a power of two: 5 gives 32 units, one pixel a frame. The cap of 30 keeps the
        // shift within int32_t.
        const int32_t step = 1 << std::min(std::abs(vx), 30);
        panoramaX = Mod(panoramaX + (vx < 0 ? step : -step), 32 * panoramaWidth);
    }
    const int32_t vy = map.PanoramaSpeedY();
    if (map.PanoramaLoopY() && map.PanoramaAutoY() && vy != 0) {
        const int32_t step = 1 << std::min(std::abs(vy), 30);
        panoramaY = Mod(panoramaY + (vy < 0 ? step : -step), 32 * panoramaHeight);
    }
}

void TLcfgPanorama::DrawCell(TVeloraBoard& board, int32_t sx, int32_t sy, int32_t shakeX,
                             int32_t shakeY) {
    if (!game_->state().map.UsesPanorama() || panoramaWidth < 1 || panoramaHeight < 1) return;
    const int32_t px = Mod(panoramaX / 32 + panoramaWidth + sx - shakeX, panoramaWidth);
    // The start wraps within the picture, and the sheet's extra 16 pixels let a square cross the
    // edge without a second draw.
    const int32_t py = Mod(panoramaY / 32 + panoramaHeight + sy - shakeY, panoramaHeight);
    // Through the board, as every layer: its brightness (fades, flashes) applies.
    board.DrawSheet(sx, sy, sheet, {px, py, px + 16, py + 16});
}

}  // namespace zan
