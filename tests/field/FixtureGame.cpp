// A small game folder written by the tests.
#include "FixtureGame.h"

#include <filesystem>

#include "../ui/FixtureArt.h"
#include "FieldFixtures.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "graphics/VeloraWriters.h"

namespace zan {

namespace {

// A title picture: a sky of bands and a ground line; the game over: a dark red vignette.
TVeloraSheet MakePicture(bool title) {
    // Only palette entries 0 to 63 are given colours, a ramp from dark to light, so every pixel
    // value worked out below has to stay in that range.
    TVeloraSheet sheet(320, 240);
    for (int i = 0; i < 64; ++i) {
        if (title) {
            sheet.SetPaletteEntry(i, 20 + i * 2, 30 + i, 90 + i * 2);
        } else {
            sheet.SetPaletteEntry(i, 40 + i * 3, 8, 12);
        }
    }
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const int dx = x - 160, dy = y - 120;
            // Above row 150 the title climbs from 0 to 39 and a checker adds 4: at row 75, x 0
            // gives 20 and x 20 gives 24. Below, it starts at 60 and falls to 38 at row 239. The
            // game over is 63 at the centre and reaches 0 about 159 pixels out; without the max
            // the corners would come to -37.
            const int v =
                title ? (y < 150 ? y * 40 / 150 + ((x / 20 + y / 30) % 2) * 4 : 60 - (y - 150) / 4)
                      : std::max(0, 63 - (dx * dx + dy * dy) / 400);
            sheet.Row(y)[x] = static_cast<std::uint8_t>(std::clamp(v, 0, 63));
        }
    return sheet;
}

}  // namespace

// Copies palette indices, not colours, row by row and hands the palette over with them, so a pixel
// keeps its index in the bitmap that is written.
void WriteFixtureSheet(const TVeloraSheet& sheet, const std::string& path) {
    TBitmap bitmap;
    bitmap.Resize(sheet.width(), sheet.height(), 8);
    for (int y = 0; y < sheet.height(); ++y) {
        std::copy(sheet.Row(y), sheet.Row(y) + sheet.width(), bitmap.Row(y));
    }
    bitmap.palette = sheet.palette();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WritePng(bitmap, path);
}

std::string WriteFixtureGame(const std::string& folder) {
    const std::string root = folder + "/";
    std::filesystem::create_directories(root);
    WriteFixtureSheet(MakeFixtureSystemGraphic(), root + "System/System.png");
    WriteFixtureSheet(MakePicture(true), root + "Title/Title.png");
    WriteFixtureSheet(MakePicture(false), root + "GameOver/GameOver.png");
    WriteFixtureSheet(MakeFixtureChipset(), root + "ChipSet/World.png");
    WriteFixtureSheet(MakeFixtureCharSet(0), root + "CharSet/Hero.png");
    // The same figures as Hero in other colours: the hue shift moves palette index 1 from 7 (red)
    // to 97 (blue-green).
    WriteFixtureSheet(MakeFixtureCharSet(90), root + "CharSet/People.png");

    TLcfDataBase db;
    db.ResetAll();
    db.system.titleGraphic = "Title";
    db.system.gameOverGraphic = "GameOver";
    db.system.systemGraphic = "System";
    db.system.teleportErase = db.system.teleportShow = 0;
    db.vocabulary.newGame = "New Game";
    db.vocabulary.continueGame = "Continue";
    db.vocabulary.exitGame = "Shutdown";
    // The database names pictures without folder or extension, so this name and the ones above
    // must match the files written at the top.
    db.chipsets.FindOrCreate(1).fileName = "World";
    // Terrain 1 everywhere; the grass terrain autotile (4000) carries a bush.
    TLcfPlayerItem& hero = db.actors.FindOrCreate(1);
    hero.charsetName = "Hero";
    hero.charsetIndex = 0;
    db.SaveToFile(root + "ZAN_RT.ldb");

    TLcfMapTree tree;
    tree.FindOrCreate(0).entryType = 0;
    TLcfMapTreeItem& entry = tree.FindOrCreate(1);
    entry.name = "Field";
    entry.parentId = 0;
    entry.depth = 1;
    entry.entryType = 1;
    tree.treeOrder = {0, 1};
    tree.activeMapId = 1;
    tree.start.partyMapId = 1;
    // The party starts on grass just below the first event, which stands at (8, 6).
    tree.start.partyX = 8;
    tree.start.partyY = 7;
    tree.SaveToFile(root + "ZAN_RT.lmt");

    TLcfMap map;
    map.Reset();
    map.width = 20;
    map.height = 15;
    map.lowerLayer.Resize(20, 15);
    map.upperLayer.Resize(20, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            // A pond of water A in the top-left, grass terrain (autotile 0) elsewhere with a
            // road of plain tiles; shapes chosen by the neighbours.
            const bool pond = x >= 2 && x <= 6 && y >= 2 && y <= 5;
            const bool road = y == 10;
            // This sum only lasts for the pond's two middle rows: 16 at its left column, 24 at its
            // right, 0 between. The top and bottom rows are replaced by the two lines below, so
            // (2, 3) stays 16 but (2, 2) becomes 34. The road is tested before the map's edge, so
            // (0, 10) is 5000 and not 4046.
            int tile = pond ? 0 +
                                  ((x == 2)   ? 16
                                   : (x == 6) ? 24
                                              : 0) +
                                  ((y == 2) ? 20 - 20 + 0 : 0)
                       : road ? 5000 + (x % 3)
                              : 4000 + 46 * (x == 0 || y == 0);
            if (pond && y == 2) tile = x == 2 ? 34 : x == 6 ? 36 : 20;
            if (pond && y == 5) tile = x == 2 ? 40 : x == 6 ? 38 : 28;
            map.lowerLayer.SetCell(x, y, static_cast<uint16_t>(tile));
            // Upper tile 4 holds a figure and tile 3 is empty. Figures fall on every seventh
            // diagonal, but not on pond or road: (0, 0) gets 10004, while (4, 10), also on such a
            // diagonal, gets 10003.
            map.upperLayer.SetCell(
                x, y, static_cast<uint16_t>(10000 + ((x + y) % 7 == 0 && !pond && !road ? 4 : 3)));
        }
    // Three townsfolk on the middle layer, one below, one above, and a tile sprite.
    struct TPlace {
        int x, y, layer, index;
        const char* file;
    };
    const TPlace places[] = {{8, 6, 1, 1, "People"},
                             {10, 7, 1, 2, "People"},
                             {12, 9, 0, 3, "People"},
                             {6, 8, 2, 4, "People"},
                             {14, 5, 1, 5, ""}};
    // Ids follow the table's order from 1, so inserting a row in the middle renumbers the events
    // after it.
    int id = 1;
    for (const TPlace& p : places) {
        TLcfEventItem& event = map.events.FindOrCreate(id++);
        event.x = p.x;
        event.y = p.y;
        TLcfEventPageItem& page = event.pages.FindOrCreate(1);
        page.graphicFile = p.file;
        page.graphicIndex = p.index;
        page.layer = static_cast<uint8_t>(p.layer);
        page.moveType = 0;
    }
    // The number in the file name is the map's id in the tree, 1, which is also where the party
    // starts.
    map.SaveToFile(root + "Map0001.lmu");
    return root;
}

}  // namespace zan
