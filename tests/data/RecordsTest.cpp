// Tests of the system, vocabulary, event, map tree and map unit records and the database.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "../support/TTempFolder.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "fixtures/DataFixtures.h"

namespace zan {
namespace {

// The value of a number-like field found by its name through the record's description.
int64_t FieldValue(TCatalogBaseItem& record, const std::string& name) {
    TCatalogVarData d;
    for (int16_t id : record.DescribedIds()) {
        // The description is reused from one id to the next, so the kind is cleared first. An id
        // that leaves it untouched then matches neither return below instead of being read with
        // the previous id's kind.
        d.kind = ckNone;
        record.DescribeChunk(id, d, false);
        // The null test has to come first, because comparing a std::string with a null pointer is
        // undefined.
        if (!d.name || name != d.name) continue;
        // The target points into the record itself, and the kind decides the type it is read as:
        // four bytes for an integer, one for a byte or a scalar fixed chunk. Reading with the
        // wrong width would pick up neighbouring fields.
        if (d.kind == ckInteger) return *static_cast<int32_t*>(d.target);
        if (d.kind == ckByte || (d.kind == ckFixed && d.scalar)) {
            return *static_cast<uint8_t*>(d.target);
        }
    }
    // Reached for an unknown name and also for a field that is not a single number, such as a
    // string. The failure does not stop the test, so a value is still returned; no case in the
    // table expects -999.
    ADD_FAILURE() << "no number field " << name;
    return -999;
}

// The record is made through a function, so one table can hold cases for different classes and
// each case starts from a new object.
struct ResetCase {
    const char* record;
    std::function<std::unique_ptr<TCatalogBaseItem>()> make;
    const char* field;
    int64_t value;
};

// Hides the concrete class behind the base pointer: the lambda makes a T, and the returned
// unique_ptr converts to one of TCatalogBaseItem, which is all that FieldValue needs.
template <class T>
std::function<std::unique_ptr<TCatalogBaseItem>()> Make() {
    return [] { return std::make_unique<T>(); };
}

TEST(Records, AbsentChunksGiveResetValues) {
    const ResetCase cases[] = {
        {"music", Make<TLcfMusic>(), "volume", 100},
        {"music", Make<TLcfMusic>(), "balance", 50},
        {"sound", Make<TLcfSound>(), "tempo", 100},
        {"system", Make<TLcfSystem>(), "startPartyCount", 1},
        {"test player", Make<TLcfTestPlayerItem>(), "level", 1},
        {"event condition", Make<TLcfEventCondition>(), "actorId", 1},
        {"event condition", Make<TLcfEventCondition>(), "switchA", 1},
        {"event page", Make<TLcfEventPageItem>(), "direction", 2},
        {"event page", Make<TLcfEventPageItem>(), "pattern", 1},
        {"event page", Make<TLcfEventPageItem>(), "moveSpeed", 3},
        {"event page", Make<TLcfEventPageItem>(), "trigger", 0},
        {"common event", Make<TLcfCommonEventItem>(), "trigger", 5},
        {"common event", Make<TLcfCommonEventItem>(), "switchId", 1},
        {"move route", Make<TLcfMoveRoute>(), "repeat", 1},
        {"map tree entry", Make<TLcfMapTreeItem>(), "encounterSteps", 25},
        {"encounter", Make<TLcfEncountItem>(), "troopId", 1},
        {"map", Make<TLcfMap>(), "chipsetId", 1},
        {"map", Make<TLcfMap>(), "width", 20},
        {"map", Make<TLcfMap>(), "height", 15},
    };
    // A single 0 where a chunk id would stand ends the record, so this is a record with no chunks
    // at all. No Reset is called before loading, so the expected values must come from
    // construction or from the load itself.
    const std::string empty = Bytes({0});
    for (const ResetCase& c : cases) {
        auto record = c.make();
        TReadStream in(empty);
        record->LoadFromStream(in);
        EXPECT_EQ(FieldValue(*record, c.field), c.value) << c.record << "." << c.field;
    }
}

// Two different defaults meet here. The writer leaves out actorId when it is 0, while the reader
// starts from the reset value 1, so a 0 turns into 1 on its way through a file. Code that stores a
// condition cannot count on getting that 0 back.
TEST(Records, ChunkDefaultThatDiffersFromResetReadsBackAsReset) {
    TLcfEventCondition condition;
    condition.Reset();
    condition.actorId = 0;  // the chunk default: not written
    TWriteStream out;
    condition.SaveToStream(out);
    // Chunk id 1, length 1, one data byte 0, then the 0 that ends the record.
    EXPECT_EQ(out.Bytes(), Bytes({1, 1, 0, 0}));  // only the fixed block
    TLcfEventCondition back;
    TReadStream in(out.Bytes());
    back.LoadFromStream(in);
    EXPECT_EQ(back.actorId, 1);
}

TEST(Records, MusicAndStartParty) {
    TLcfMusic absent, empty;
    // The first record has no chunks, the second has chunk 1 with length 0. A missing file name
    // becomes "(OFF)", while one that is present but empty stays empty, so the two must not be
    // treated as equal.
    const std::string a = Bytes({0}), b = Bytes({1, 0, 0});
    TReadStream ina(a), inb(b);
    absent.LoadFromStream(ina);
    empty.LoadFromStream(inb);
    EXPECT_EQ(absent.fileName, "(OFF)");
    EXPECT_EQ(empty.fileName, "");
    EXPECT_FALSE(absent.SameAs(empty));
    empty.Assign(absent);
    EXPECT_TRUE(absent.SameAs(empty));

    TLcfSystem system;
    system.Reset();
    // After a reset the party has one member, number 1. An index outside the party, negative or
    // equal to the count, gives 0 instead of failing.
    EXPECT_EQ(system.StartPartyMember(0), 1);
    EXPECT_EQ(system.StartPartyMember(1), 0);  // index equal to the count
    EXPECT_EQ(system.StartPartyMember(-1), 0);
    // Only the list is changed; startPartyCount still holds 1 in this object. The 3 read back
    // below shows that the writer takes the count from the list, so callers need not keep the two
    // in step.
    system.startParty = {4, 5, 6};
    TWriteStream out;
    system.SaveToStream(out);
    TLcfSystem back;
    TReadStream in(out.Bytes());
    back.LoadFromStream(in);
    EXPECT_EQ(back.startPartyCount, 3);  // recomputed from the block when written
    EXPECT_EQ(back.StartPartyMember(2), 6);

    TLcfTestPlayerItem member;
    member.Reset();
    member.equipment = {7, 0, 0, 0, 9};
    EXPECT_EQ(member.EquipmentAt(0), 7);
    EXPECT_EQ(member.EquipmentAt(4), 9);
    // Five slots are filled, so index 5 is the first one past the end and gives 0.
    EXPECT_EQ(member.EquipmentAt(5), 0);
}

TEST(Records, VocabularyTextsAndKinds) {
    TLcfVocabulary vocabulary;
    // Chunk 1 carries the two letters "hi", chunk 54 the single letter "w", and the last 0 ends
    // the record. Texts without a chunk, such as victory, come out empty.
    const std::string bytes = Bytes({1, 2, 'h', 'i', 54, 1, 'w', 0});
    TReadStream in(bytes);
    vocabulary.LoadFromStream(in);
    EXPECT_EQ(vocabulary.enemiesAppear, "hi");
    EXPECT_EQ(vocabulary.ShopTexts(1)->greeting, "w");
    EXPECT_EQ(vocabulary.victory, "");
    // An index past the last set gives a null pointer, so a caller must check it before using the
    // texts.
    EXPECT_EQ(vocabulary.ShopTexts(3), nullptr);
    EXPECT_EQ(vocabulary.InnTexts(2), nullptr);
    EXPECT_NE(vocabulary.InnTexts(1), nullptr);
    // Every text is written, the empty ones too.
    TWriteStream out;
    vocabulary.SaveToStream(out);
    // Chunks 5 and 6, each with length 0, stand side by side in the output. Other records leave
    // out chunks that hold their default; were that done here, this sequence would be missing.
    EXPECT_NE(out.Bytes().find(Bytes({5, 0, 6, 0})), std::string::npos);
}

TEST(Records, CommandListsAndPages) {
    TLcfEventPageItem page;
    page.Reset();
    // A reset script is not empty: it holds one line with code 0.
    ASSERT_EQ(page.script.Count(), 1);
    EXPECT_EQ(page.script.lines[0].code, 0);

    // Chunk 52 without chunk 51 is decoded completely.
    const std::string bytes = Bytes({52, 8, 0x81, 0x00, 1, 1, 'x', 2, 5, 0x7F, 0, 0});
    // The eight bytes of chunk 52 are one command: 0x81 0x00 is 1 * 128 + 0 = 128 for the code,
    // then indent 1, a text of length 1, and two parameters, 5 and 127.
    TReadStream in(bytes);
    page.LoadFromStream(in);
    // The count is still 1 because the loaded list replaces the line left by Reset and is not
    // appended to it.
    ASSERT_EQ(page.script.Count(), 1);
    const TLcfEventScriptLine& line = page.script.lines[0];
    EXPECT_EQ(line.code, 128);
    EXPECT_EQ(line.indent, 1);
    EXPECT_EQ(line.text, "x");
    EXPECT_EQ(line.params, (TLcfParamList{5, 127}));
    EXPECT_EQ(line.ParamAt(2), 0);

    TLcfEventScriptList list = SampleScript(12);
    TLcfEventScriptList copy;
    copy.Assign(list);
    // Comparing the encoded bytes covers the whole list in one step: code, indent, text and
    // parameters of each line.
    EXPECT_EQ(copy.Encode(), list.Encode());
    EXPECT_EQ(copy.lines[4].params, list.lines[4].params);

    TLcfEventItem event;
    event.Reset();
    ASSERT_EQ(event.pages.Count(), 1);
    EXPECT_EQ(event.pages.ItemAt(0)->id, 1);
    // ById throws for a missing id, so its result needs no null check, unlike lookups that return
    // a null pointer.
    EXPECT_THROW(event.pages.ById(2), ELookupError);
}

TEST(Records, ParameterListsGrowBeyondTheirInlineStorage) {
    for (size_t n : {0u, 1u, 6u, 7u, 40u}) {
        TLcfParamList params;
        // Subtracting 3 puts negative numbers at the front (-3, -2, -1, 0 and so on), so sign
        // handling is covered along with growth.
        for (size_t i = 0; i < n; ++i) params.push_back(static_cast<int32_t>(i) - 3);
        TLcfParamList copy = params;
        TLcfParamList moved = std::move(copy);
        ASSERT_EQ(moved.size(), n);
        // The moved list is compared with params because copy has been moved from and its content
        // can no longer be relied on.
        EXPECT_EQ(moved, params);
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(moved[i], static_cast<int32_t>(i) - 3);
        moved.resize(n + 3);
        // Resizing from n to n + 3 adds indexes n to n + 2, and the new places must be zero. The
        // assignment that follows goes the other way and has to shrink the list back to n values.
        EXPECT_EQ(moved[n + 2], 0);
        moved = params;
        EXPECT_EQ(moved, params);
    }
    TLcfEventScriptLine line;
    line.SetParamCount(9);
    line.SetParamAt(8, 5);
    // With a count of 9 the valid indexes are 0 to 8. Writing outside them neither grows the list
    // nor fails, and reading outside them gives 0.
    line.SetParamAt(9, 6);  // beyond the count: ignored
    EXPECT_EQ(line.ParamAt(8), 5);
    EXPECT_EQ(line.ParamAt(9), 0);
    EXPECT_EQ(line.ParamAt(-1), 0);
}

TEST(Records, MoveRouteEncoding) {
    std::vector<TLcfMoveRouteItem> items = {{mrPlaySound, 0, "", 0, "", 100, 100, 50},
                                            {mrSwitchOff, 300, "", 0, "", 0, 0, 0},
                                            {12, 0, "", 0, "", 0, 0, 0},
                                            {mrChangeGraphic, 0, "A", 2, "", 0, 0, 0}};
    // Which fields follow a code depends on the code. 35 is followed by an empty name and 100,
    // 100, 50; 33 by switch 300 as 0x82 0x2C, which is 2 * 128 + 44; 12 stands alone; 34 by a name
    // of length 1 and the number 2. Encoder and decoder must agree on this, or the later commands
    // are read from the wrong place.
    std::vector<uint8_t> bytes = EncodeMoveRoute(items);
    EXPECT_EQ(bytes,
              (std::vector<uint8_t>{35, 0, 100, 100, 50, 33, 0x82, 0x2C, 12, 34, 1, 'A', 2}));
    auto back = DecodeMoveRoute(bytes.data(), bytes.size());
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[1].switchId, 300);
    EXPECT_EQ(back[3].graphicFile, "A");

    TLcfMoveRoute a, b;
    a.Reset();
    b.Reset();
    a.items = items;
    b.items = items;
    b.items[1].switchId = 1;  // parameters are not compared
    // SameAs still holds with switch 300 against 1 but fails once a code changes from 12 to 13, so
    // a true result does not mean that the routes do the same thing.
    EXPECT_TRUE(a.SameAs(b));
    b.items[2].code = 13;
    EXPECT_FALSE(a.SameAs(b));
    // The old items are replaced: 32 takes the 7 as its switch, and 1 is a command without data,
    // which makes two items from three bytes.
    a.SetFromBytes({32, 7, 1});
    ASSERT_EQ(a.items.size(), 2u);
    EXPECT_EQ(a.items[0].switchId, 7);
}

TEST(Records, MapTreePlacesAndInheritance) {
    TLcfMapTree tree;
    FillSampleMapTree(tree);
    const TLcfMapTreeItem& area = tree.ById(2);
    struct {
        int x, y;
        bool inside;
    } points[] = {{1, 1, true}, {4, 3, true}, {5, 3, false}, {0, 1, false}, {2, 4, false}};
    // The left and top edges belong to the area and the right and bottom edges do not: x = 4 is
    // inside and x = 5 is outside, y = 3 is inside and y = 4 is outside.
    for (auto p : points) EXPECT_EQ(area.AreaContains(p.x, p.y), p.inside) << p.x << "," << p.y;
    TLcfMapTreeItem empty;
    empty.areaRect = {5, 0, 5, 9};  // right <= left
    EXPECT_FALSE(empty.AreaContains(5, 1));

    // The field is passed as a member pointer, so one climb through the parents serves several
    // settings.
    EXPECT_EQ(tree.InheritedValue(2, &TLcfMapTreeItem::musicType), 2);    // from the parent
    EXPECT_EQ(tree.InheritedValue(2, &TLcfMapTreeItem::saveAllowed), 0);  // none up to the root
    // Entry 2 becomes its own parent. A climb that only looked for the root would never return.
    tree.ById(2).parentId = 2;                                            // a cycle ends too
    EXPECT_EQ(tree.InheritedValue(2, &TLcfMapTreeItem::saveAllowed), 0);
    EXPECT_THROW(tree.ById(7), ELookupError);
}

TEST(Records, MapLayers) {
    TLcfMap map;
    map.Reset();
    EXPECT_EQ(map.lowerLayer.width, 20);
    EXPECT_EQ(map.lowerLayer.CellAt(19, 14), 0);
    EXPECT_EQ(map.upperLayer.CellAt(0, 0), 10000);
    map.lowerLayer.SetCell(19, 0, 4321);
    // Scroll type 2 wraps columns only. With a width of 20, column -1 becomes 19 and 39 becomes 39
    // - 20 = 19, while row -1 stays outside and gives -1.
    map.SetScrollType(2);
    EXPECT_EQ(map.lowerLayer.CellAt(-1, 0), 4321);
    EXPECT_EQ(map.lowerLayer.CellAt(39, 0), 4321);
    EXPECT_EQ(map.lowerLayer.CellAt(0, -1), -1);
    map.SetScrollType(3);
    // Type 3 wraps both ways: column -21 + 40 = 19, and row 15 - 15 = 0, which is the cell set
    // above.
    EXPECT_EQ(map.lowerLayer.CellAt(-21, 15), 4321);

    TLcfMapLayer layer(7);
    layer.Resize(3, 2);
    layer.SetCell(2, 1, 9);
    layer.SetCell(0, 0, 1);
    // Going from 3 by 2 to 2 by 3 keeps cells by position, not by their place in memory. Cell (0,
    // 0) keeps its 1, the 9 in column 2 is dropped with its column, and row 2 is new.
    layer.Resize(2, 3);
    EXPECT_EQ(layer.CellAt(0, 0), 1);
    EXPECT_EQ(layer.CellAt(1, 2), 7);  // new cells take the fill
    EXPECT_EQ(layer.CellAt(2, 1), -1);

    // A layer chunk of the wrong size leaves the layer filled at the size read so far.
    TLcfMap odd;
    const std::string bytes = Bytes({2, 1, 2, 3, 1, 1, 71, 3, 1, 2, 3, 72, 4, 1, 0, 2, 0, 0});
    // The chunks set width 2 and height 1, so a layer needs 2 * 1 * 2 = 4 bytes. Chunk 71 has only
    // 3 and is passed over, leaving zeros; chunk 72 has 4 and gives the cells 1 and 2, low byte
    // first.
    TReadStream in(bytes);
    odd.LoadFromStream(in);
    EXPECT_EQ(odd.lowerLayer.width, 2);
    EXPECT_EQ(odd.lowerLayer.CellAt(1, 0), 0);
    EXPECT_EQ(odd.upperLayer.CellAt(1, 0), 2);
}

TEST(Records, MapFilesByIdAndChipsetCheck) {
    const test::TTempFolder dir("zan-map-files");
    TLcfMap map;
    FillSampleMap(map, 30, 10, 2);
    // A new database has no chipset 2, which is what makes the checked load further down fail.
    map.chipsetId = 2;
    struct {
        int id;
        const char* file;
    } names[] = {{1, "Map0001.lmu"}, {12345, "Map12345.lmu"}};
    for (auto n : names) {
        // The number is padded to four digits and grows beyond that when needed, so 12345 is not
        // cut.
        EXPECT_EQ(TLcfBaseMapUnit::FileNameOf(n.id), n.file);
        map.SaveToFile((dir / n.file).string());
    }
    EXPECT_EQ(map.saveCount, 2);  // each save is counted
    TLcfMap back;
    // No database is set yet, so the map loads although its chipset cannot be looked up.
    back.LoadFromFile((dir / "Map12345.lmu").string());
    EXPECT_EQ(back.lowerLayer.width, 30);
    EXPECT_EQ(back.lowerLayer.CellAt(3, 2), map.lowerLayer.CellAt(3, 2));
    EXPECT_EQ(back.events.Count(), 2);
    EXPECT_EQ(back.events.ById(2).pages.Count(), 2);

    auto db = std::make_unique<TLcfDataBase>();
    // The map gets a plain pointer and does not own the database; db keeps it alive through the
    // loads below.
    back.dataBase = db.get();
    try {
        back.LoadFromFile((dir / "Map0001.lmu").string());
        // Reached only when nothing was thrown. The try block is used in place of EXPECT_THROW so
        // that the message can be compared too.
        FAIL();
    } catch (const ELookupError& e) {
        EXPECT_STREQ(e.what(), "Invalid ChipSet Name");
    }
    try {
        back.LoadFromFile((dir / "Map0002.lmu").string());
        FAIL();
    } catch (const EFileOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + (dir / "Map0002.lmu").string());
    }
}

TEST(Records, DataBaseTablesAndEdgeCases) {
    auto db = std::make_unique<TLcfDataBase>();
    // A database may end after its signature. The tables then hold one entry each, with id 1,
    // which is why id 2 is a miss for each lookup below.
    const std::string onlySignature = Bytes({11}) + "LcfDataBase";
    TReadStream in(onlySignature);
    db->Parse(in);
    for (int32_t id = 11; id <= 25; ++id) {
        TLcfDataBase::TTable t = db->TableOf(id);
        // Some ids in the range belong to single records and have no list to check.
        if (t.list) {
            ASSERT_EQ(t.list->Count(), 1) << t.name;
            EXPECT_EQ(t.list->ItemAt(0)->id, 1) << t.name;
        }
    }
    struct {
        TCatalog* list;
        const char* message;
    } lookups[] = {{&db->actors, "Invalid Hero"},
                   {&db->skills, "Invalid Skill"},
                   {&db->items, "Invalid Item"},
                   {&db->monsters, "Invalid Monster Chara"},
                   {&db->troops, "Invalid Monsters Group"},
                   {&db->terrains, "Invalid Terrain"},
                   {&db->attributes, "Invalid Attribute Name"},
                   {&db->conditions, "Invalid Condition"},
                   {&db->battleAnimations, "Invalid Name Of Battle Animations"},
                   {&db->chipsets, "Invalid ChipSet Name"},
                   {&db->switches, "Invalid Switch"},
                   {&db->variables, "Invalid Variable"},
                   {&db->commonEvents, "Invalid Common Event"}};
    for (auto l : lookups) {
        try {
            l.list->ById(2);
            ADD_FAILURE() << l.message;
        } catch (const ELookupError& e) {
            EXPECT_STREQ(e.what(), l.message);
        }
    }

    // Unknown top-level ids (30, and 0) are skipped by their length.
    const std::string skipped = onlySignature + Bytes({30, 2, 9, 9, 0, 1, 7, 21, 4, 1, 1, 'v', 0});
    // Id 30 is passed over with its 2 bytes and id 0 with its 1 byte, then chunk 21 is read as the
    // vocabulary. At this level 0 is an ordinary id; inside a record it marks the end.
    TReadStream in2(skipped);
    db->Parse(in2);
    EXPECT_EQ(db->vocabulary.enemiesAppear, "v");
}

TEST(Records, DataBaseUnchangedFileReadsTheSame) {
    const test::TTempFolder dir("zan-db");
    const std::filesystem::path path = dir / "zan_db_test.ldb";
    WriteWholeFile(path.string(), SampleDataBaseFile());
    auto db = std::make_unique<TLcfDataBase>();
    db->LoadFromFile(path.string());
    TWriteStream once;
    db->Write(once);
    // The same object reads the same file a second time. Whether or not it parses the records
    // again, what it writes afterwards must match the first output byte for byte.
    db->LoadFromFile(path.string());
    EXPECT_NE(db->fileSize, 0u);
    TWriteStream twice;
    db->Write(twice);
    EXPECT_EQ(once.Bytes(), twice.Bytes());
    EXPECT_EQ(db->actors.ById(1).name, "Alex");
    std::filesystem::remove(path);
    // Having read this path before must not hide that the file is gone.
    EXPECT_THROW(db->LoadFromFile(path.string()), EFileOpenError);
}

TEST(Records, DataBaseSavedToAFileCountsTheSave) {
    const test::TTempFolder dir("zan-db-save");
    const std::filesystem::path path = dir / "zan_db_save_test.ldb";
    auto db = std::make_unique<TLcfDataBase>();
    db->system.saveCount = 6;
    TWriteStream copy;
    db->Write(copy);  // writing to memory (copies, the data tool) counts nothing
    EXPECT_EQ(db->system.saveCount, 6);
    // The count goes up before the data is written, so the file itself holds 7 and not 6.
    db->SaveToFile(path.string());
    auto back = std::make_unique<TLcfDataBase>();
    back->LoadFromFile(path.string());
    EXPECT_EQ(back->system.saveCount, 7);
}

}  // namespace
}  // namespace zan
