// The data tool's JSON: exact round trips on files of every kind, code pages, and errors.
#include <gtest/gtest.h>

#include "DataFiles.h"
#include "data/json/Json.h"
#include "data/json/TJsonTextCodec.h"
#include "fixtures/DataFixtures.h"

namespace zan {
namespace {

TEST(Zandata, BuildOfDumpGivesTheSameBytes) {
    const struct {
        const char* what;
        std::string bytes;
        const char* encoding;
    } files[] = {
        {"database", SampleDataBaseFile(), "1252"},
        {"database in 932", SampleDataBaseFile(), "932"},
        {"map tree", SampleMapTreeFile(), "1252"},
        {"map", SampleMapFile(), "1252"},
        {"wide map", SampleMapFile(37, 5, 12), "1251"},
        // Chunks out of order and of unknown ids come back as they were.
        {"save", std::string("\x0BLcfSaveData\x65\x00\x64\x03\x01\x01\x00\x7f\x02\xff\x00", 23),
         "1252"},
    };
    for (const auto& f : files) {
        TJsonTextCodec cp(f.encoding);
        std::string json = DumpDataFile(f.bytes, cp);
        EXPECT_EQ(BuildDataFile(json, cp), f.bytes) << f.what;
    }
}

TEST(Zandata, DumpShowsFieldsByName) {
    TJsonTextCodec cp("1252");
    std::string json = DumpDataFile(SampleMapFile(), cp);
    TJsonValue doc = ParseJson(json);
    EXPECT_EQ(doc.Find("kind")->text, "map");
    EXPECT_EQ(doc.Find("lowerLayer")->elements.size(), 300u);
    const TJsonValue& event = doc.Find("events")->elements.at(0);
    EXPECT_EQ(event.members.at(0).first, "id");
    const TJsonValue& page = event.Find("pages")->elements.at(0);
    EXPECT_EQ(page.Find("commandsLength"), nullptr);  // only states a size
    const TJsonValue& line = page.Find("commands")->elements.at(0);
    EXPECT_NE(line.Find("params"), nullptr);
    const TJsonValue& route = *page.Find("moveRoute");
    EXPECT_NE(route.Find("repeat"), nullptr);
    EXPECT_EQ(route.Find("commands")->elements.at(1).Find("switchId")->integer, 5);

    std::string db = DumpDataFile(SampleDataBaseFile(), cp);
    TJsonValue dbDoc = ParseJson(db);
    for (const char* table : {"actors", "skills", "items", "monsters", "troops", "terrains",
                              "attributes", "conditions", "battleAnimations", "chipsets",
                              "vocabulary", "system", "switches", "variables", "commonEvents"}) {
        EXPECT_NE(dbDoc.Find(table), nullptr) << table;
    }
    EXPECT_NE(dbDoc.Find("system")->Find("chunk81"), nullptr);  // an unnamed chunk
}

TEST(Zandata, TextsRoundTripInEveryCodePage) {
    const struct {
        const char* encoding;
        std::string bytes;
        std::string utf8;  // empty: only the round trip is checked
    } cases[] = {
        {"1252", "Caf\xE9", "Caf\xC3\xA9"},
        {"1252", "x\x81y", "x\xED\xB2\x81y"},  // undefined in 1252: kept as U+DC81
        {"932", "\x82\xA0", "\xE3\x81\x82"},
        {"932", "\x82", ""},              // half a character
        {"932", "\x87\x90\xFA\x5B", ""},  // characters with two byte forms
        {"1251", "\xCF\xF0\xE8", "\xD0\x9F\xD1\x80\xD0\xB8"},
    };
    for (const auto& c : cases) {
        TJsonTextCodec cp(c.encoding);
        std::string text = cp.Decode(c.bytes);
        if (!c.utf8.empty()) {
            EXPECT_EQ(text, c.utf8) << c.encoding;
        }
        EXPECT_EQ(cp.Encode(text), c.bytes) << c.encoding;
        // And through the JSON writer and parser.
        TJsonWriter w;
        w.String(text);
        EXPECT_EQ(ParseJson(w.Text()).text, text) << w.Text();
    }
    TJsonWriter w;
    w.String(TJsonTextCodec("1252").Decode("\x81"));
    EXPECT_EQ(w.Text(), "\"\\udc81\"");
}

TEST(Zandata, ErrorsNameTheirCause) {
    TJsonTextCodec cp("1252");
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"{\"kind\": \"map\", \"width\": }",
         "JSON error at line 1, column 26: unexpected character"},
        {"{\"kind\": \"map\",\n \"wdth\": 3}",
         "JSON error at line 2, column 10: unknown field \"wdth\""},
        {"{\"kind\": \"map\", \"width\": 3, \"lowerLayer\": [1]}",
         "JSON error at line 1, column 43: expected 45 values"},
        {"{\"kind\": \"map\", \"scrollType\": 256}",
         "JSON error at line 1, column 31: value out of range 0 to 255"},
        {"{\"kind\": \"saves\"}", "JSON error at line 1, column 10: unknown kind \"saves\""},
        {"{\"kind\": \"save\", \"chunks\": [{\"id\": 100, \"bytes\": \"0g\"}]}",
         "JSON error at line 1, column 50: not a hex digit"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
         "JSON error at line 1, column 258: nesting too deep"},
    };
    for (const auto& c : cases) {
        try {
            BuildDataFile(c.json, cp);
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(DumpDataFile("\x0BLcfSaveDat", cp), EStreamReadError);
}

}  // namespace
}  // namespace zan
