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
    };
    for (const auto& f : files) {
        // Dump and build share one codec, since the JSON text can only be turned back into the
        // same bytes with the code page that decoded it.
        TJsonTextCodec cp(f.encoding);
        std::string json = DumpDataFile(f.bytes, cp);
        // The comparison is on whole files, so a changed chunk order, a length written differently
        // or a lost unknown value would all fail.
        EXPECT_EQ(BuildDataFile(json, cp), f.bytes) << f.what;
    }
}

// A map unit of hand-made chunks: the signature, then the chunks as given.
std::string MapOfChunks(const std::string& chunks) {
    // The closing 0 is added here, so callers pass chunks without one. The signature is preceded
    // by its length.
    TWriteStream out;
    WriteVarString(out, TLcfMap::kSignature);
    out.WriteBytes(chunks.data(), chunks.size());
    out.WriteByte(0);
    return out.Release();
}

std::string LayerChunk(int id, int cells, uint16_t tile) {
    TWriteStream out;
    WriteVarInt(out, static_cast<uint32_t>(id));
    // A cell takes two bytes, so the length is twice the cell count: 300 cells give 600 bytes.
    WriteVarInt(out, static_cast<uint32_t>(cells * 2));
    for (int i = 0; i < cells; ++i) {
        // The low byte goes first: tile 5001 is 0x1389 and is stored as 0x89, 0x13.
        out.WriteByte(static_cast<uint8_t>(tile));
        out.WriteByte(static_cast<uint8_t>(tile >> 8));
    }
    return out.Release();
}

// Files the reader accepts but the writer would not write so: the build gives what writing
// the read map gives.
TEST(Zandata, BuildOfDumpAgreesWithTheReaderOnMapsOfOddLayers) {
    // Chunks 2 and 3 set the sides to 30 and 4, which makes 120 cells. A layer chunk placed before
    // them is read while the map still has its default size, hence the 300 cells in the cases
    // below.
    const std::string size = Bytes({2, 1, 30, 3, 1, 4});
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"no layer chunks", MapOfChunks(size)},
        {"layers before the size",
         MapOfChunks(LayerChunk(71, 300, 5001) + LayerChunk(72, 300, 10002) + size)},
        {"one layer on each side",
         MapOfChunks(LayerChunk(71, 300, 5001) + size + LayerChunk(72, 120, 10003))},
    };
    TJsonTextCodec cp("1252");
    for (const auto& f : files) {
        TLcfMap map;
        TReadStream in(f.bytes);
        map.Parse(in);
        // The expected bytes come from reading and rewriting the map, not from the input, because
        // the writer puts these files into its own form.
        TWriteStream written;
        map.Write(written);
        EXPECT_EQ(BuildDataFile(DumpDataFile(f.bytes, cp), cp), written.Bytes()) << f.what;
    }
}

TEST(Zandata, DumpSaysWhatTheWriterWouldChange) {
    TJsonTextCodec cp("1252");
    // Each hand-made map has one oddity that the report must count. In the last row 0x80, 9 spells
    // the number 9 in two bytes where one would do; in the row before it chunk 3 comes ahead of
    // chunk 2.
    const struct {
        const char* what;
        std::string bytes;
        const char* note;  // nullptr: in the writer's own form
    } files[] = {
        {"written map", SampleMapFile(), nullptr},
        {"written database", SampleDataBaseFile(), nullptr},
        {"unknown chunk", MapOfChunks(Bytes({40, 2, 7, 7})), "1 unknown chunks dropped"},
        {"misfit byte", MapOfChunks(Bytes({31, 2, 1, 1})), "1 chunks of the wrong length"},
        {"empty panorama name", MapOfChunks(Bytes({32, 0})), "1 empty texts left out"},
        {"default chipset", MapOfChunks(Bytes({1, 1, 1})), "1 values equal to their default"},
        {"descending chunks", MapOfChunks(Bytes({3, 1, 9, 2, 1, 9})), "1 chunks put in ascending"},
        {"long number", MapOfChunks(Bytes({2, 2, 0x80, 9})), "1 numbers and lengths"},
    };
    for (const auto& f : files) {
        // A fresh report for each file keeps the counts of one case out of the next.
        TDumpReport report;
        DumpDataFile(f.bytes, cp, &report);
        std::string note = DescribeNormalisation(report);
        if (!f.note) {
            EXPECT_EQ(note, "") << f.what;
        } else {
            // Only part of the note is compared, so the rest of its wording may change without
            // breaking the test.
            EXPECT_NE(note.find(f.note), std::string::npos) << f.what << ": " << note;
        }
    }
}

TEST(Zandata, DumpShowsFieldsByName) {
    TJsonTextCodec cp("1252");
    std::string json = DumpDataFile(SampleMapFile(), cp);
    TJsonDocument doc = ParseJson(json);
    const TJsonValue& root = doc.Root();
    EXPECT_EQ(doc.Text(*doc.Find(root, "kind")), "map");
    EXPECT_EQ(doc.Elements(*doc.Find(root, "lowerLayer")).size(), 300u);
    const TJsonValue& event = doc.Elements(*doc.Find(root, "events"))[0];
    // Keys keep the order in which they were written, and an event's id comes first.
    EXPECT_EQ(doc.KeyAt(event, 0), "id");
    const TJsonValue& page = doc.Elements(*doc.Find(event, "pages"))[0];
    EXPECT_EQ(doc.Find(page, "commandsLength"), nullptr);  // only states a size
    const TJsonValue& line = doc.Elements(*doc.Find(page, "commands"))[0];
    EXPECT_NE(doc.Find(line, "params"), nullptr);
    const TJsonValue& route = *doc.Find(page, "moveRoute");
    EXPECT_NE(doc.Find(route, "repeat"), nullptr);
    // Index 1 is the route's second command, the one that carries a switch number.
    const TJsonValue& second = doc.Elements(*doc.Find(route, "commands"))[1];
    EXPECT_EQ(doc.Find(second, "switchId")->integer, 5);

    std::string db = DumpDataFile(SampleDataBaseFile(), cp);
    TJsonDocument dbDoc = ParseJson(db);
    for (const char* table : {"actors", "skills", "items", "monsters", "troops", "terrains",
                              "attributes", "conditions", "battleAnimations", "chipsets",
                              "vocabulary", "system", "switches", "variables", "commonEvents"}) {
        // Every listed table must appear under its own key at the top level of the dump.
        EXPECT_NE(dbDoc.Find(dbDoc.Root(), table), nullptr) << table;
    }
    // An unnamed chunk.
    EXPECT_NE(dbDoc.Find(*dbDoc.Find(dbDoc.Root(), "system"), "chunk81"), nullptr);
}

TEST(Zandata, TextsRoundTripInEveryCodePage) {
    // Bytes with no character become U+DC00 plus the byte, so 0x81 turns into U+DC81, three bytes
    // in this UTF-8 form. The row with two byte forms matters because several byte pairs in 932
    // mean the same character, and a plain conversion back could pick the other pair.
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
        // Encode must give back the exact bytes even where the text itself was not compared.
        EXPECT_EQ(cp.Encode(text), c.bytes) << c.encoding;
        // And through the JSON writer and parser.
        TJsonWriter w;
        // The JSON step must also carry the lone surrogates that stand for undefined bytes.
        w.String(text);
        TJsonDocument parsed = ParseJson(w.Text());
        EXPECT_EQ(parsed.Text(parsed.Root()), text) << w.Text();
    }
    TJsonWriter w;
    w.String(TJsonTextCodec("1252").Decode("\x81"));
    // A lone surrogate is not valid UTF-8, so the writer emits it as an escape and the JSON stays
    // plain ASCII here.
    EXPECT_EQ(w.Text(), "\"\\udc81\"");
}

TEST(Zandata, ErrorsNameTheirCause) {
    TJsonTextCodec cp("1252");
    // The column points at the offending value, not at its key: for "wdth" it is 10, where the 3
    // stands. A width of 3 with the default height of 15 makes the 45 expected cells. In the last
    // case the bracket at column 258 is the first one refused.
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
        {"{\"kind\": \"save\"}", "JSON error at line 1, column 10: unknown kind \"save\""},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
         "JSON error at line 1, column 258: nesting too deep"},
    };
    for (const auto& c : cases) {
        try {
            BuildDataFile(c.json, cp);
            // This is reached only when the build raised nothing, so a missing error fails the
            // case too.
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The leading 0x0B promises 11 characters but only 10 follow, so reading fails inside the
    // signature before any file kind can be recognised.
    EXPECT_THROW(DumpDataFile("\x0BLcfSaveDat", cp), EStreamReadError);
}

}  // namespace
}  // namespace zan
