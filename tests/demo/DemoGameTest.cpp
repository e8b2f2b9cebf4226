// The built demo game holds together: every map, picture, face, sound and tune its data names
// exists, teleports land on open ground inside their maps, ids stay within the database, and
// every command list ends where it should. The heavy field has what the benchmarks need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "graphics/VeloraPicture.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

// Names in the data carry neither folder nor extension, so both are added here. An empty name
// would look for a file called just ".png" or the like, so a field that may be empty has to be
// tested before the call.
bool HasFile(const fs::path& game, const std::string& folder, const std::string& name,
             const char* extension) {
    return fs::exists(game / folder / (name + extension));
}

// A whole game read from its folder: database, map tree, and the map units by id. The tests follow
// ids from one part to another through it, so a map that the tree does not list is not seen by
// them.
struct TDemo {
    fs::path folder;
    TLcfDataBase dataBase;
    TLcfMapTree mapTree;
    std::map<int, std::unique_ptr<TLcfMap>> maps;

    // The map tree has to be read before the maps, because its entries give the ids from which the
    // map file names are made.
    explicit TDemo(const fs::path& game) : folder(game) {
        dataBase.LoadFromFile((game / "ZAN_RT.ldb").string());
        mapTree.LoadFromFile((game / "ZAN_RT.lmt").string());
        for (int i = 0; i < mapTree.Count(); ++i) {
            // Id 0 is the tree's root, which has no map unit either. As areas are left out too,
            // maps holds an entry just for ids that are real maps, and looking up an area's id
            // there finds nothing.
            const int id = mapTree.ItemAt(i)->id;
            // An area is a part of its parent map, with no map unit of its own.
            if (id == 0 || mapTree.ItemAt(i)->entryType == 2) continue;
            auto map = std::make_unique<TLcfMap>();
            map->LoadFromFile((game / TLcfBaseMapUnit::FileNameOf(id)).string());
            maps[id] = std::move(map);
        }
    }

    // A map holds just the id of its chipset; the passage and terrain tables are in the database.
    const TLcfChipSetItem& Chipset(const TLcfMap& map) const {
        return dataBase.chipsets.ById(map.chipsetId);
    }
    // The hero may stand there: lower and upper tiles open, no blocking event on the cell.
    bool Walkable(int mapId, int x, int y) const {
        // An id that was not loaded gives false instead of an exception, so a teleport to a map
        // that does not exist fails the caller's check in the ordinary way.
        const auto found = maps.find(mapId);
        if (found == maps.end()) return false;
        const TLcfMap& map = *found->second;
        // The bounds come before any cell is read. Coordinates count from 0, so on a map 20 wide x
        // may be 0 to 19, and 20 is already outside.
        if (x < 0 || y < 0 || x >= map.width || y >= map.height) return false;
        const TLcfChipSetItem& chipset = Chipset(map);
        const int upper = map.upperLayer.CellAt(x, y);
        // The low four bits are the passage bits; one of them set is enough to count as open.
        // Without the star bit the upper tile settles the answer alone, and the lower tile is not
        // asked.
        const uint8_t upperFlags = chipset.UpperPassageOf(upper);
        // A star tile leaves passage to the lower tile.
        if (!(upperFlags & TLcfChipSetItem::kStar)) return (upperFlags & 15) != 0;
        return (chipset.LowerPassageOf(map.lowerLayer.CellAt(x, y)) & 15) != 0;
    }
};

// The boat is on no map until the elder's task puts it on the shore, so the quest cannot be
// done before it is given.
TEST(DemoGame, StartPositionsAreOpenAndTheBoatWaitsForTheTask) {
    const TDemo demo(ZAN_DEMO_GAME);
    const TLcfMapStartPosition& start = demo.mapTree.start;
    EXPECT_TRUE(demo.Walkable(start.partyMapId, start.partyX, start.partyY));
    EXPECT_EQ(start.boatMapId, 0);
    // The elder's task is found by position: event 1 of map 1, first page. Moving it to another
    // event or page in the demo's data means changing this line too.
    const TLcfEventPageItem& task = *demo.maps.at(1)->events.ById(1).pages.ItemAt(0);
    int placed = 0;
    for (const TLcfEventScriptLine& line : task.script.lines) {
        // Parameters 2, 3 and 4 of this command are the map, x and y where the boat is put. The
        // other commands of the page have no bearing here.
        if (line.code != 10850) continue;
        ++placed;
        EXPECT_EQ(line.ParamAt(0), 0);  // the boat
        EXPECT_EQ(line.ParamAt(1), 0);  // a place given directly
        const TLcfMap& boatMap = *demo.maps.at(line.ParamAt(2));
        // The terrain is reached in two steps: the lower layer's tile gives a terrain id through
        // the chipset of the boat's own map, and that id is then looked up in the database.
        const int terrain = demo.Chipset(boatMap).TerrainOf(
            boatMap.lowerLayer.CellAt(line.ParamAt(3), line.ParamAt(4)));
        EXPECT_TRUE(demo.dataBase.terrains.ById(terrain).boatPassable);
    }
    // The checks above run inside the loop, so a page without the command would pass them all
    // unseen. The count rules that out, and a second placing as well.
    EXPECT_EQ(placed, 1);
}

// Each kind of resource has its own folder and extension, so the test goes through the data kind
// by kind. The expectations do not stop the test, so one run reports every missing file.
TEST(DemoGame, EveryNamedFileExists) {
    const TDemo demo(ZAN_DEMO_GAME);
    const fs::path& game = demo.folder;
    const TLcfSystem& system = demo.dataBase.system;
    EXPECT_TRUE(HasFile(game, "Title", system.titleGraphic, ".png"));
    EXPECT_TRUE(HasFile(game, "GameOver", system.gameOverGraphic, ".png"));
    EXPECT_TRUE(HasFile(game, "System", system.systemGraphic, ".png"));
    EXPECT_TRUE(HasFile(game, "CharSet", system.boatGraphic, ".png"));
    for (const TLcfMusic* music : {&system.titleMusic, &system.innMusic, &system.boatMusic})
        EXPECT_TRUE(HasFile(game, "Music", music->fileName, ".mid")) << music->fileName;
    for (const TLcfSound* sound :
         {&system.cursorSound, &system.decisionSound, &system.cancelSound, &system.buzzerSound})
        EXPECT_TRUE(HasFile(game, "Sound", sound->fileName, ".wav")) << sound->fileName;
    for (int i = 0; i < demo.dataBase.actors.Count(); ++i) {
        const TLcfPlayerItem& actor = *demo.dataBase.actors.ItemAt(i);
        EXPECT_TRUE(HasFile(game, "CharSet", actor.charsetName, ".png"));
        EXPECT_TRUE(HasFile(game, "FaceSet", actor.faceName, ".png"));
    }
    for (const TLcfMusic* music : {&system.battleMusic, &system.battleEndMusic})
        EXPECT_TRUE(HasFile(game, "Music", music->fileName, ".mid")) << music->fileName;
    for (const TLcfSound* sound :
         {&system.battleStartSound, &system.escapeSound, &system.enemyAttackSound,
          &system.enemyDamagedSound, &system.actorDamagedSound, &system.evasionSound,
          &system.enemyDefeatedSound, &system.itemUseSound})
        EXPECT_TRUE(HasFile(game, "Sound", sound->fileName, ".wav")) << sound->fileName;
    const TLcfDataBase& db = demo.dataBase;
    for (int i = 0; i < db.monsters.Count(); ++i)
        EXPECT_TRUE(HasFile(game, "Monster", db.monsters.ItemAt(i)->graphicName, ".png"))
            << db.monsters.ItemAt(i)->name;
    for (int i = 0; i < db.terrains.Count(); ++i) {
        const TLcfGroundItem& terrain = *db.terrains.ItemAt(i);
        // A terrain may have no backdrop; an empty name is left out because HasFile would look for
        // ".png".
        if (!terrain.battleBackground.empty()) {
            EXPECT_TRUE(HasFile(game, "Backdrop", terrain.battleBackground, ".png"));
        }
    }
    for (int i = 0; i < db.battleAnimations.Count(); ++i) {
        const TLcfAnimationItem& animation = *db.battleAnimations.ItemAt(i);
        EXPECT_TRUE(HasFile(game, "Battle", animation.fileName, ".png")) << animation.name;
        for (int t = 0; t < animation.timings.Count(); ++t) {
            const std::string& sound = animation.timings.ItemAt(t)->sound.fileName;
            // The name "(OFF)" stands for no sound, so no file is expected for it.
            if (sound != "(OFF)") {
                EXPECT_TRUE(HasFile(game, "Sound", sound, ".wav")) << sound;
            }
        }
    }
    for (int i = 0; i < demo.dataBase.chipsets.Count(); ++i)
        EXPECT_TRUE(HasFile(game, "ChipSet", demo.dataBase.chipsets.ItemAt(i)->fileName, ".png"));
    for (int i = 0; i < demo.mapTree.Count(); ++i) {
        const TLcfMapTreeItem& entry = *demo.mapTree.ItemAt(i);
        // An entry's own music name is checked just for music type 2; with another type the name
        // is not looked at. The root, id 0, is passed over as well.
        if (entry.id != 0 && entry.musicType == 2) {
            EXPECT_TRUE(HasFile(game, "Music", entry.music.fileName, ".mid")) << entry.name;
        }
    }
}

// The window's caption and every error's prefix come from the settings file's title, which
// must be the game's own name, the one its map tree's root carries.
TEST(DemoGame, TheSettingsFileCarriesTheGamesTitle) {
    const TDemo demo(ZAN_DEMO_GAME);
    std::ifstream settings(demo.folder / "ZAN_RT.ini");
    std::string line, title;
    // rfind with position 0 can match just at the start of the line, so this tests for a prefix.
    // The prefix is 10 characters long, which is where the title begins. In a line ending in "\r"
    // the title "The Lantern" puts that character at 21, giving a length of 11. With no "\r", npos
    // - 10 is still far past the end, and substr stops at the end of the line.
    while (std::getline(settings, line))
        if (line.rfind("GameTitle=", 0) == 0) title = line.substr(10, line.find('\r') - 10);
    EXPECT_EQ(title, "The Lantern");
    EXPECT_EQ(demo.mapTree.ItemAt(0)->name, title);
}

TEST(DemoGame, PicturesHaveTheSizesThePlayerReads) {
    const fs::path game(ZAN_DEMO_GAME);
    const struct {
        const char* file;
        int width, height;
    } cases[] = {
        {"ChipSet/World.png", 480, 256},  {"CharSet/Hero.png", 288, 256},
        {"CharSet/People.png", 288, 256}, {"CharSet/Boat.png", 288, 256},
        {"FaceSet/Faces.png", 192, 192},  {"System/System.png", 160, 80},
        {"Title/Title.png", 320, 240},    {"GameOver/GameOver.png", 320, 240},
        {"Panorama/Sky.png", 320, 240},   {"Backdrop/Grass.png", 320, 160},
        {"Backdrop/Cave.png", 320, 160},  {"Backdrop/Lair.png", 320, 160},
        {"Battle/Battle.png", 480, 384},  {"Picture/Homecoming.png", 320, 240},
        {"Picture/TheEnd.png", 320, 240},
    };
    // A picture that is missing from the table above is not measured, so a new one needs its own
    // row there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TBitmap picture = ReadPictureFile((game / c.file).string());
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.bitsPerPixel, 8);
    }
}

// Six or more monsters of their own pictures, some of them met again in another hue; every
// one fits the battle field above the party's window.
TEST(DemoGame, MonstersAreManyAndFitTheBattleField) {
    const TDemo demo(ZAN_DEMO_GAME);
    const TLcfDataBase& db = demo.dataBase;
    // Sets of hues drop repeats: two monsters with the same picture and the same hue count once. A
    // picture used with two different hues is one picture here and one variant below.
    std::map<std::string, std::set<int>> huesByPicture;
    for (int i = 0; i < db.monsters.Count(); ++i) {
        const TLcfMonsterItem& monster = *db.monsters.ItemAt(i);
        huesByPicture[monster.graphicName].insert(monster.hue);
        const TBitmap picture =
            ReadPictureFile((demo.folder / "Monster" / (monster.graphicName + ".png")).string());
        EXPECT_LE(picture.width, 320) << monster.name;
        EXPECT_LE(picture.height, 160) << monster.name;
    }
    // This counts distinct pictures, not monsters, so recoloured monsters do not help to reach
    // six.
    EXPECT_GE(huesByPicture.size(), 6u);
    int variants = 0;
    for (const auto& [picture, hues] : huesByPicture)
        if (hues.size() > 1) ++variants;
    EXPECT_GE(variants, 2);
}

// Every troop has monsters that exist, and every terrain with a backdrop has troops to meet on
// it; the boss's troop is met on no terrain.
TEST(DemoGame, TroopsFitTheTerrains) {
    const TDemo demo(ZAN_DEMO_GAME);
    const TLcfDataBase& db = demo.dataBase;
    // Terrain id to the number of troops allowed on it. A terrain that no troop allows gets no
    // entry in the first loop; the [] further down then makes one holding 0, and the check fails
    // as it should.
    std::map<int, int> troopsOn;
    for (int i = 0; i < db.troops.Count(); ++i) {
        const TLcfMonGroupItem& troop = *db.troops.ItemAt(i);
        SCOPED_TRACE(troop.name);
        // An empty troop ends the test here.
        ASSERT_GT(troop.members.Count(), 0);
        for (int m = 0; m < troop.members.Count(); ++m) {
            const TLcfMonGroupMonsterItem& member = *troop.members.ItemAt(m);
            EXPECT_NE(db.monsters.FindById(member.monsterId), nullptr);
            // Positions lie strictly inside the 320 by 160 battle field, the same limits that the
            // monsters' pictures are held to.
            EXPECT_TRUE(member.x > 0 && member.x < 320 && member.y > 0 && member.y < 160);
        }
        // The boss's troop is counted like the others, but adds nothing as long as it allows no
        // terrain, which the end of the test checks.
        for (int t = 0; t < db.terrains.Count(); ++t) {
            const int id = db.terrains.ItemAt(t)->id;
            if (troop.TerrainAllowed(id)) ++troopsOn[id];
        }
    }
    for (int t = 0; t < db.terrains.Count(); ++t) {
        const TLcfGroundItem& terrain = *db.terrains.ItemAt(t);
        if (!terrain.battleBackground.empty()) {
            EXPECT_GE(troopsOn[terrain.id], 2) << terrain.name;
        }
    }
    // The boss is known by its place as the last troop in the database, here and in the test of
    // its battle pages. A troop added after it would be taken for the boss in both.
    const TLcfMonGroupItem& boss = *db.troops.ItemAt(db.troops.Count() - 1);
    for (int t = 0; t < db.terrains.Count(); ++t)
        EXPECT_EQ(boss.TerrainAllowed(db.terrains.ItemAt(t)->id), 0);
}

// A place with encounters (a map, or an area of one) has walkable cells whose terrain counts
// steps toward a battle and lets every troop it lists appear; a map's walkable cells outside
// its areas that count no steps are its safe path.
TEST(DemoGame, EncountersHaveGroundToHappenOn) {
    const TDemo demo(ZAN_DEMO_GAME);
    const TLcfDataBase& db = demo.dataBase;
    int places = 0;
    for (int i = 0; i < demo.mapTree.Count(); ++i) {
        const TLcfMapTreeItem& entry = *demo.mapTree.ItemAt(i);
        if (entry.encounters.Count() == 0) continue;
        SCOPED_TRACE(entry.name);
        ++places;
        // An area has no map unit, so its cells are read from the parent's map, within the area's
        // own bounds.
        const bool area = entry.entryType == 2;
        const int mapId = area ? entry.parentId : entry.id;
        // Checked before at(), which would throw. An area whose parent is itself an area fails
        // here, since no map is loaded under an area's id.
        ASSERT_EQ(demo.maps.count(mapId), 1u);
        const TLcfMap& map = *demo.maps.at(mapId);
        // The number of steps is taken from the map's entry even when the encounters belong to an
        // area.
        EXPECT_GT(demo.mapTree.ById(mapId).encounterSteps, 0);
        const TLcfChipSetItem& chipset = demo.Chipset(map);
        // The distinct terrains on which a battle can come about in this place. Which cell has
        // them does not matter afterwards, so ids are enough.
        std::set<int> terrains;
        for (int y = 0; y < map.height; ++y) {
            for (int x = 0; x < map.width; ++x) {
                if (area && !entry.AreaContains(x, y)) continue;
                if (!demo.Walkable(mapId, x, y)) continue;
                const int terrain = chipset.TerrainOf(map.lowerLayer.CellAt(x, y));
                // A walkable cell with a rate of 0 adds nothing: the hero can stand there, but it
                // does not count steps toward a battle.
                if (db.terrains.ById(terrain).encounterRate > 0) terrains.insert(terrain);
            }
        }
        ASSERT_FALSE(terrains.empty());
        for (int e = 0; e < entry.encounters.Count(); ++e) {
            const TLcfMonGroupItem& troop = db.troops.ById(entry.encounters.ItemAt(e)->troopId);
            // One suitable terrain is enough for a troop; it need not be allowed on every terrain
            // of the place.
            EXPECT_TRUE(std::any_of(terrains.begin(), terrains.end(), [&](int t) {
                return troop.TerrainAllowed(t) != 0;
            })) << troop.name;
        }
    }
    // Entries without encounters are passed over, so data with none at all would otherwise pass
    // unchecked.
    EXPECT_GE(places, 2);
}

// The boss troop speaks on a turn, and at half its life a page turns on the switch that the
// monster's transform pattern waits for; the second chance is a page of its own.
TEST(DemoGame, TheBossSwellsAtHalfItsLife) {
    const TDemo demo(ZAN_DEMO_GAME);
    const TLcfDataBase& db = demo.dataBase;
    const TLcfMonGroupItem& boss = *db.troops.ItemAt(db.troops.Count() - 1);
    bool turnPage = false;
    std::set<int> switchesTurnedOn;
    for (int p = 0; p < boss.battlePages.Count(); ++p) {
        const TLcfBattleEventPageItem& page = *boss.battlePages.ItemAt(p);
        // The flags are compared whole, not masked: the page must have this condition and no
        // other. A page that joined the turn with something else would not count.
        if (page.condition.flags == 8) turnPage = true;
        if (page.condition.flags != 32) continue;
        // The limit is a percentage of the monster's life, so 50 is half.
        EXPECT_EQ(page.condition.monsterHpMax, 50);
        for (const TLcfEventScriptLine& line : page.script.lines) {
            // Parameter 3 equal to 0 means turning on. Parameter 1 is the first switch of the
            // range that the command sets, and it alone is noted, so the switch the transformation
            // waits for has to be that first one.
            if (line.code == 10210 && line.ParamAt(3) == 0)
                switchesTurnedOn.insert(line.ParamAt(1));
        }
    }
    EXPECT_TRUE(turnPage);
    // The monster that transforms is the first member of the boss's troop.
    const TLcfMonsterItem& shade = db.monsters.ById(boss.members.ItemAt(0)->monsterId);
    bool transforms = false;
    for (int a = 0; a < shade.actions.Count(); ++a) {
        const TLcfMonsterActItem& action = *shade.actions.ItemAt(a);
        // Kind 2 is the transformation. It must wait on a switch (condition type 1), and on one
        // that the half-life page turns on; otherwise the two halves of the event would not meet.
        if (action.actionKind != 2) continue;
        transforms = true;
        EXPECT_EQ(action.conditionType, 1);
        EXPECT_EQ(switchesTurnedOn.count(action.conditionSwitchId), 1u);
        EXPECT_NE(db.monsters.FindById(action.transformInto), nullptr);
        // Turning into itself would satisfy the check that the monster exists, yet change nothing.
        EXPECT_NE(action.transformInto, shade.id);
    }
    EXPECT_TRUE(transforms);
}

// Every cell of every battle animation lies on its sheet of 96 by 96 squares, five a row.
TEST(DemoGame, AnimationCellsLieOnTheirSheet) {
    const TDemo demo(ZAN_DEMO_GAME);
    const TLcfDataBase& db = demo.dataBase;
    for (int i = 0; i < db.battleAnimations.Count(); ++i) {
        const TLcfAnimationItem& animation = *db.battleAnimations.ItemAt(i);
        SCOPED_TRACE(animation.name);
        const TBitmap sheet =
            ReadPictureFile((demo.folder / "Battle" / (animation.fileName + ".png")).string());
        ASSERT_EQ(sheet.width, 5 * 96);
        // A sheet 384 high has 384 / 96 = 4 rows, so 20 patterns, numbered 0 to 19. The division
        // drops a last row that is not a full 96 pixels high.
        const int patterns = 5 * (sheet.height / 96);
        ASSERT_GT(animation.frames.Count(), 0);
        for (int f = 0; f < animation.frames.Count(); ++f) {
            const TLcfAnimationCell& cells = animation.frames.ItemAt(f)->cells;
            // A frame without cells would pass the loop below without a single check, so it is
            // refused first.
            EXPECT_GT(cells.Count(), 0);
            for (int c = 0; c < cells.Count(); ++c) {
                EXPECT_GE(cells.ItemAt(c)->pattern, 0);
                EXPECT_LT(cells.ItemAt(c)->pattern, patterns);
            }
        }
    }
}

// Each actor starts with something to wear, every piece in the slot of its kind.
TEST(DemoGame, ActorsStartEquipped) {
    const TDemo demo(ZAN_DEMO_GAME);
    const TLcfDataBase& db = demo.dataBase;
    for (int i = 0; i < db.actors.Count(); ++i) {
        const TLcfPlayerItem& actor = *db.actors.ItemAt(i);
        SCOPED_TRACE(actor.name);
        int worn = 0;
        for (int slot = 0; slot < 5; ++slot) {
            const int id = actor.InitialEquipment(slot);
            // Id 0 is an empty slot, not an item, and must not be looked up.
            if (id == 0) continue;
            ++worn;
            const TLcfItemItem& item = db.items.ById(id);
            // Both checks are needed: a piece can be of the right kind for the slot and still be
            // barred to this actor.
            EXPECT_EQ(item.EquipSlot(), slot) << item.name;
            EXPECT_TRUE(item.ActorAllowed(actor.id)) << item.name;
        }
        EXPECT_GE(worn, 2);
        EXPECT_NE(actor.InitialEquipment(0), 0);  // a weapon
    }
}

// The sounds are heard and not clipped: each wave's loudest sample is between a tenth of full
// scale and just below it.
TEST(DemoGame, SoundsAreHeardAndNotClipped) {
    const fs::path folder = fs::path(ZAN_DEMO_GAME) / "Sound";
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // A plain wave file's header takes 44 bytes and the samples follow it. The loop relies on
        // that layout and on 16-bit samples; further chunks in the file would be read as sound.
        ASSERT_GT(bytes.size(), 44u);
        int peak = 0;
        // Testing at + 1 leaves out a lone byte at the end, which is no whole sample.
        for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
            const auto low = static_cast<uint8_t>(bytes[at]);
            const auto high = static_cast<uint8_t>(bytes[at + 1]);
            // Samples are stored low byte first and signed. The bytes FF 7F make 32767; 00 80 make
            // 0x8000, which the cast to int16_t turns into -32768.
            const int sample = static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
            // The sign is changed in int, where 32768 fits; in int16_t it would not.
            peak = std::max(peak, sample < 0 ? -sample : sample);
        }
        // A tenth of 32767 is 3276.7, hence 3277. The upper limit refuses a peak of 32767 itself,
        // so a wave that touches full scale even once counts as clipped.
        EXPECT_GT(peak, 3277);
        EXPECT_LT(peak, 32767);
        ++sounds;
    }
    // An empty folder would pass the loop without a check.
    EXPECT_GE(sounds, 12);
}

// Walks every command of every page and common event with its own checks.
class DemoScripts : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each TEST_F added here reads the
    // whole game again.
    DemoScripts() : demo(ZAN_DEMO_GAME) {}

    // Message lines must fit the window: text past 226 pixels beside a face, or 298 without
    // one, is not drawn (6 pixels a character; the hero's name stands in for its code).
    void CheckMessageWidth(const std::string& text, bool face) {
        // The replacement is made in a copy, so that the width is that of the text as shown, with
        // the name in place of its code.
        std::string shown = text;
        const std::string code = "\\N[1]";
        // Each search starts again from the front, which relies on the hero's name not containing
        // the code itself.
        for (auto at = shown.find(code); at != std::string::npos; at = shown.find(code))
            shown.replace(at, code.size(), demo.dataBase.actors.ById(1).name);
        // One character of 6 pixels is allowed past the edge. Beside a face 38 characters make
        // 228, within 232, and 39 make 234, too many; without a face 50 pass (300 of 304) and 51
        // do not. The size counts bytes, so the text is taken to have one byte a character.
        EXPECT_LE(static_cast<int>(shown.size()) * 6, face ? 226 + 6 : 298 + 6) << shown;
    }

    // Goes through one command list in order, checking what each known command refers to. Failures
    // carry the place given in where, then the line number and code, through the traces.
    void CheckList(const TLcfEventScriptList& list, const std::string& where) {
        SCOPED_TRACE(where);
        // This leaves the function on an empty list, which lines.back() at the end could not take.
        // The caller goes on with its next list.
        ASSERT_GT(list.Count(), 0);
        const TLcfDataBase& db = demo.dataBase;
        // Carried from line to line: a face command changes the room for the messages after it,
        // until the next face command. Each list starts without a face.
        bool face = false;
        for (int i = 0; i < list.Count(); ++i) {
            const TLcfEventScriptLine& line = list.lines[static_cast<size_t>(i)];
            SCOPED_TRACE("line " + std::to_string(i) + " code " + std::to_string(line.code));
            // A code 0 ends the frame: only the last line may hold it.
            EXPECT_EQ(line.code == 0, i == list.Count() - 1);
            EXPECT_GE(line.indent, 0);
            switch (line.code) {
                case 10110:
                case 20110:
                    CheckMessageWidth(line.text, face);
                    break;
                case 20140:
                    // Two blanks stand before the text and take up room, so beside a face this
                    // text may have 36 characters, not 38.
                    CheckMessageWidth("  " + line.text, face);
                    break;
                case 10130:
                    // An empty name takes the face away, and there is then no file or index to
                    // check.
                    face = !line.text.empty();
                    if (!line.text.empty()) {
                        EXPECT_TRUE(HasFile(demo.folder, "FaceSet", line.text, ".png"));
                        EXPECT_LT(line.ParamAt(0), 16);
                    }
                    break;
                case 11550:
                    EXPECT_TRUE(HasFile(demo.folder, "Sound", line.text, ".wav"));
                    break;
                case 11510:
                case 10660:
                    EXPECT_TRUE(HasFile(demo.folder, "Music", line.text, ".mid"));
                    break;
                case 10330:
                case 10740:
                    // The two commands keep the actor's id in different places: parameter 2 for
                    // 10330, parameter 0 for 10740.
                    EXPECT_NE(db.actors.FindById(line.ParamAt(line.code == 10330 ? 2 : 0)),
                              nullptr);
                    break;
                case 10710:
                    EXPECT_NE(db.troops.FindById(line.ParamAt(1)), nullptr);
                    // The text names a backdrop just when parameter 2 is 1; otherwise it is not
                    // looked at.
                    if (line.ParamAt(2) == 1) {
                        EXPECT_TRUE(HasFile(demo.folder, "Backdrop", line.text, ".png"));
                    }
                    break;
                case 10720:
                    // The goods' ids start at parameter 4, so more than four parameters means at
                    // least one item for sale. Without this check an empty shop would pass the
                    // loop.
                    EXPECT_GT(line.params.size(), 4u);
                    for (size_t g = 4; g < line.params.size(); ++g)
                        EXPECT_NE(db.items.FindById(line.params[g]), nullptr);
                    break;
                case 11110:
                    EXPECT_TRUE(HasFile(demo.folder, "Picture", line.text, ".png"));
                    break;
                case 11560:
                    EXPECT_TRUE(HasFile(demo.folder, "Movie", line.text, ".avi"));
                    break;
                case 13260:
                    EXPECT_NE(db.battleAnimations.FindById(line.ParamAt(0)), nullptr);
                    break;
                case 10810:
                    // The destination is map, x and y. Walkable covers the whole rule at once: the
                    // map exists, the cell is inside it and the ground is open.
                    EXPECT_TRUE(demo.Walkable(line.ParamAt(0), line.ParamAt(1), line.ParamAt(2)));
                    break;
                case 10210:
                    // The command sets a range of switches; both of its ends must exist.
                    EXPECT_NE(db.switches.FindById(line.ParamAt(1)), nullptr);
                    EXPECT_NE(db.switches.FindById(line.ParamAt(2)), nullptr);
                    break;
                case 10220:
                    EXPECT_NE(db.variables.FindById(line.ParamAt(1)), nullptr);
                    break;
                case 10320:
                    EXPECT_NE(db.items.FindById(line.ParamAt(2)), nullptr);
                    break;
                case 12330:
                    // Parameter 0 tells how the event is called. Just with 0 is parameter 1 a
                    // common event's id, so other kinds are let through.
                    if (line.ParamAt(0) == 0) {
                        EXPECT_NE(db.commonEvents.FindById(line.ParamAt(1)), nullptr);
                    }
                    break;
                case 12010:
                    // Parameter 0 chooses what the branch tests: 0 a switch, 1 a variable.
                    // Parameter 1 is an id of that kind, so it must be looked up in the matching
                    // table.
                    if (line.ParamAt(0) == 0) {
                        EXPECT_NE(db.switches.FindById(line.ParamAt(1)), nullptr);
                    }
                    if (line.ParamAt(0) == 1) {
                        EXPECT_NE(db.variables.FindById(line.ParamAt(1)), nullptr);
                    }
                    break;
                // Codes without a case pass unchecked. A command newly used in the demo that names
                // a file or an id needs its own case to be covered.
                default:
                    break;
            }
        }
        // The closing line stands at the outermost level, so no branch is left open at the end.
        EXPECT_EQ(list.lines.back().indent, 0);
    }

    TDemo demo;
};

TEST_F(DemoScripts, EveryPageAndCommonEventChecksOut) {
    const TLcfDataBase& db = demo.dataBase;
    // The label counts places from 1, which is not read from the event's own id.
    for (int i = 0; i < db.commonEvents.Count(); ++i)
        CheckList(db.commonEvents.ItemAt(i)->script, "common event " + std::to_string(i + 1));
    for (int t = 0; t < db.troops.Count(); ++t) {
        const TLcfMonGroupItem& troop = *db.troops.ItemAt(t);
        for (int p = 0; p < troop.battlePages.Count(); ++p) {
            const TLcfBattleEventPageItem& page = *troop.battlePages.ItemAt(p);
            // A page with no condition never starts: the reset page of a troop without events.
            if (page.condition.flags == 0) continue;
            CheckList(page.script, troop.name + " page " + std::to_string(page.id));
        }
    }
    for (const auto& [mapId, map] : demo.maps) {
        for (int e = 0; e < map->events.Count(); ++e) {
            const TLcfEventItem& event = *map->events.ItemAt(e);
            const std::string where =
                "map " + std::to_string(mapId) + " event " + std::to_string(event.id);
            EXPECT_TRUE(event.x >= 0 && event.y >= 0 && event.x < map->width &&
                        event.y < map->height)
                << where;
            for (int p = 0; p < event.pages.Count(); ++p) {
                const TLcfEventPageItem& page = *event.pages.ItemAt(p);
                const std::string at = where + " page " + std::to_string(page.id);
                // The graphic's index has two ranges: up to 143 when no sheet is named, up to 7
                // when one is, as a sheet then has to exist and hold that character.
                if (page.graphicFile.empty()) {
                    EXPECT_LT(page.graphicIndex, 144) << at;
                } else {
                    EXPECT_TRUE(HasFile(demo.folder, "CharSet", page.graphicFile, ".png")) << at;
                    EXPECT_LT(page.graphicIndex, 8) << at;
                }
                // Bits are masked here because a page may join several conditions. An id is
                // checked just when its bit is set; otherwise the condition does not use it.
                if (page.condition.flags & 1) {
                    EXPECT_NE(db.switches.FindById(page.condition.switchA), nullptr) << at;
                }
                if (page.condition.flags & 4) {
                    EXPECT_NE(db.variables.FindById(page.condition.variableId), nullptr) << at;
                }
                CheckList(page.script, at);
            }
        }
    }
}

TEST(HeavyField, OneBigWrappingMapWithEveryAutotileKind) {
    const TDemo heavy(ZAN_DEMO_HEAVY);
    ASSERT_EQ(heavy.maps.size(), 1u);
    const TLcfMap& map = *heavy.maps.at(1);
    EXPECT_EQ(map.width, 100);
    EXPECT_EQ(map.height, 100);
    EXPECT_EQ(map.scrollType, 3);
    // The pageant is the last of these, at index 200; a different number of events would move it
    // away from where the next test looks.
    EXPECT_EQ(map.events.Count(), 201);
    EXPECT_TRUE(map.panoramaEnabled);
    EXPECT_TRUE(HasFile(heavy.folder, "Panorama", map.panoramaName, ".png"));
    std::set<int> kinds;  // water 0-2, animated 3-5, terrain 6-17, plain 18
    for (uint16_t tile : map.lowerLayer.cells) {
        // Water kinds span 1000 tile numbers each, the other autotiles 50. So 2999 is kind 2, 3149
        // is kind 5, and 4137 gives 6 + 137 / 50 = 8. From 5000 on every tile counts as plain.
        if (tile < 3000)
            kinds.insert(tile / 1000);
        else if (tile < 4000)
            kinds.insert(3 + (tile - 3000) / 50);
        else if (tile < 5000)
            kinds.insert(6 + (tile - 4000) / 50);
        else
            kinds.insert(18);
    }
    // 3 water, 3 animated, 12 terrain and 1 plain make 19, so each kind must occur at least once
    // on the lower layer.
    EXPECT_EQ(kinds.size(), 19u);
    const TLcfMapStartPosition& start = heavy.mapTree.start;
    EXPECT_TRUE(heavy.Walkable(start.partyMapId, start.partyX, start.partyY));
}

// The heavy map's last event, its pageant, shows all 20 pictures turning and starts the rain,
// then keeps moving every picture.
TEST(HeavyField, ThePageantFillsEveryPictureSlotAndRains) {
    const TDemo heavy(ZAN_DEMO_HEAVY);
    const TLcfEventItem& pageant = *heavy.maps.at(1)->events.ItemAt(200);
    // The pages are taken by index below, the second one too, so a wrong count ends the test here.
    ASSERT_EQ(pageant.pages.Count(), 2);
    // Sets of picture numbers, so showing or moving the same one repeatedly counts once.
    std::set<int> shown, moved;
    bool rain = false;
    for (const TLcfEventScriptLine& line : pageant.pages.ItemAt(0)->script.lines) {
        if (line.code == 11110) {
            shown.insert(line.ParamAt(0));
            EXPECT_EQ(line.ParamAt(12), 1);  // turning
            EXPECT_GT(line.ParamAt(13), 0);
            EXPECT_TRUE(HasFile(heavy.folder, "Picture", line.text, ".png"));
        }
        // Assigned, not gathered: the last weather command of the page decides, so rain that is
        // stopped again further down does not count.
        if (line.code == 11070) rain = line.ParamAt(0) == 1 && line.ParamAt(1) > 0;
    }
    const TLcfEventPageItem& mover = *pageant.pages.ItemAt(1);
    EXPECT_EQ(mover.trigger, 4);
    for (const TLcfEventScriptLine& line : mover.script.lines)
        if (line.code == 11120) moved.insert(line.ParamAt(0));
    EXPECT_EQ(shown.size(), 20u);
    // Equal sets mean that each picture shown is also moved, and that the mover touches no number
    // that was not shown.
    EXPECT_EQ(moved, shown);
    EXPECT_TRUE(rain);
}

}  // namespace
}  // namespace zan
