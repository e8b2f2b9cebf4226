// Map previews: each cell's lower tile (autotiles from their quarters), then its upper tile,
// then the events, drawn in truecolour so pictures with other palettes mix freely.
#include "MapPreview.h"

#include <algorithm>
#include <filesystem>

#include "AutotileShapes.h"
#include "data/json/Json.h"
#include "graphics/VeloraPicture.h"

namespace zan::map {

namespace {

// Draws a map into a 24-bit bitmap, 16 pixels to a cell. PreviewMap loads the chipset, gets both
// layers from the source and draws every cell, lower tile first, then parses the source's JSON
// members and draws each event's first page on top. DrawLower and DrawPlain only work out where a
// tile lies in the chipset. All pixels go through Copy, which clips at both pictures' edges, so
// the callers pass positions unchecked.
constexpr int kTerrainBlocks[12][2] = {{0, 128},  {48, 128},  {0, 192},  {48, 192},
                                       {96, 0},   {144, 0},   {96, 64},  {144, 64},
                                       {96, 128}, {144, 128}, {96, 192}, {144, 192}};

// Copies a w by h piece of a paletted picture; colour 0 is see-through when `keyed`.
void Copy(TBitmap& out, const TBitmap& from, int sx, int sy, int w, int h, int dx, int dy,
          bool keyed) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixels outside either picture are skipped one by one, so a figure standing half over
            // the map's edge is drawn in part and a short picture leaves gaps.
            if (sx + x < 0 || sy + y < 0 || sx + x >= from.width || sy + y >= from.height) continue;
            if (dx + x < 0 || dy + y < 0 || dx + x >= out.width || dy + y >= out.height) continue;
            const std::uint8_t index = from.Row(sy + y)[sx + x];
            if (keyed && index == 0) continue;
            const TPaletteEntry& c = from.palette[index];
            std::uint8_t* p = out.Row(dy + y) + 3 * (dx + x);
            p[0] = c.red;
            p[1] = c.green;
            p[2] = c.blue;
        }
    }
}

// Plain tiles stand six to a row in blocks: lower 0-95 from x 192, lower 96-143 from x 288, upper
// 0-47 below those from y 128, upper 48-143 from x 384. Lower tile 100 is thus at x 288 + 16 * 4 =
// 352, y 0. Upper tiles are keyed, so the lower layer shows through their colour 0.
void DrawPlain(TBitmap& out, const TBitmap& chip, int k, bool upper, int dx, int dy) {
    int x = 0, y = 0;
    if (!upper && k < 96)
        x = 192 + 16 * (k % 6), y = 16 * (k / 6);
    else if (!upper)
        x = 288 + 16 * (k % 6), y = 16 * ((k - 96) / 6);
    else if (k < 48)
        x = 288 + 16 * (k % 6), y = 128 + 16 * (k / 6);
    else
        x = 384 + 16 * (k % 6), y = 16 * ((k - 48) / 6);
    Copy(out, chip, x, y, 16, 16, dx, dy, upper);
}

void DrawLower(TBitmap& out, const TBitmap& chip, int tile, int dx, int dy) {
    if (tile >= 5000) return DrawPlain(out, chip, std::min(tile - 5000, 143), false, dx, dy);
    // Each 50 ids from 3000 share one picture, so 3050 is taken from x 64.
    if (tile >= 3000 && tile < 4000) {
        Copy(out, chip, 48 + 16 * ((tile - 3000) / 50), 64, 16, 16, dx, dy, false);
        return;
    }
    const int shape = tile % 50;
    // Shapes are numbered 0 to 46; the ids 47 to 49 of a group draw nothing.
    if (shape > 46) return;
    const bool water = tile < 3000;
    const int kind = water ? tile / 1000 : (tile - 4000) / 50;
    const auto& q = water ? WaterQuarters(shape) : TerrainQuarters(shape);
    // The table holds an x, y pair for each 8 by 8 quarter, in the order top left, top right,
    // bottom left, bottom right. Water kinds 1 and 2 shift some of these to their own pictures,
    // while terrain adds the corner of its block: tile 4107 is kind 2, shape 7, so its quarters
    // are counted from 0, 192.
    for (int i = 0; i < 4; ++i) {
        int x = q[2 * i], y = q[2 * i + 1];
        if (water && kind == 1 && y < 64) x += 48;
        if (water && kind == 2 && y >= 64) y += 48;
        if (!water) x += kTerrainBlocks[kind][0], y += kTerrainBlocks[kind][1];
        Copy(out, chip, x, y, 8, 8, dx + 8 * (i % 2), dy + 8 * (i / 2), false);
    }
}

}  // namespace

TBitmap PreviewMap(const TMapSource& source, const std::string& gameFolder,
                   const std::string& chipset) {
    namespace fs = std::filesystem;
    const fs::path game(gameFolder);
    const TBitmap chip = ReadPictureFile((game / "ChipSet" / (chipset + ".png")).string());
    std::vector<int> lower, upper;
    source.Layers(lower, upper);
    TBitmap out;
    out.Resize(16 * source.width, 16 * source.height, 24);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const auto i = static_cast<std::size_t>(y * source.width + x);
            DrawLower(out, chip, lower[i], 16 * x, 16 * y);
            DrawPlain(out, chip, std::clamp(upper[i] - 10000, 0, 143), true, 16 * x, 16 * y);
        }
    }
    // The members are bare, without braces, so they are wrapped to make one object; with no
    // members this is an empty object and no event is drawn.
    const TJsonDocument doc = ParseJson("{" + source.members + "}");
    const TJsonValue* events = doc.Find(doc.Root(), "events");
    for (const TJsonValue& event : events ? doc.Elements(*events) : std::span<const TJsonValue>()) {
        const TJsonValue* pages = doc.Find(event, "pages");
        if (!pages || doc.Elements(*pages).empty()) continue;
        const TJsonValue& page = doc.Elements(*pages)[0];
        const auto number = [&](const TJsonValue& object, const char* key, int fallback) {
            const TJsonValue* v = doc.Find(object, key);
            return v ? static_cast<int>(v->integer) : fallback;
        };
        const int x = number(event, "x", 0) * 16;
        const int y = number(event, "y", 0) * 16;
        const TJsonValue* file = doc.Find(page, "graphicFile");
        // A page without a character file shows an upper chipset tile, and graphicIndex is then
        // the tile's number.
        if (!file || doc.Text(*file).empty()) {
            DrawPlain(out, chip, std::clamp(number(page, "graphicIndex", 0), 0, 143), true, x, y);
            continue;
        }
        const fs::path path = game / "CharSet" / (std::string(doc.Text(*file)) + ".png");
        if (!fs::exists(path)) continue;
        const TBitmap set = ReadPictureFile(path.string());
        const int index = number(page, "graphicIndex", 0), facing = number(page, "direction", 2);
        // Characters stand four to a row, each 72 by 128 with three frames across and four facings
        // down; adding 24 takes the middle frame. Index 5 facing 2 is read from x 96, y 192. The
        // figure is 24 by 32 on a 16 pixel cell, so it moves 4 left to be centred and 16 up to
        // stand on the cell's bottom edge.
        Copy(out, set, 72 * (index % 4) + 24, 128 * (index / 4) + 32 * facing, 24, 32, x - 4,
             y - 16, true);
    }
    return out;
}

}  // namespace zan::map
