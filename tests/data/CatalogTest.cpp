// Tests of the chunked records and numbered lists, on small record classes made here.
#include <gtest/gtest.h>

#include "data/TCatalog.h"
#include "fixtures/DataFixtures.h"

namespace zan {
namespace {

// Each class starts in its reset state, as every record class does.
class TSampleEntry : public TCatalogItem {
public:
    int32_t level = 1;
    // One description serves reading, writing and resetting. An id that is not described here
    // counts as unknown, and its payload is skipped on reading.
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) override {
        if (chunkId == 1) d.SetInteger("level", level, 1);
    }
};

class TSampleInner : public TCatalogBaseItem {
public:
    std::string fileName = "(OFF)";
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) override {
        if (chunkId == 1) d.SetString("fileName", fileName, false).ResetTo("(OFF)");
    }
};

// One field of every kind.
class TSampleRecord : public TCatalogItem {
public:
    std::string name;
    std::string note;
    // The initial values here repeat the reset values given in DescribeChunk; the two have to be
    // changed together.
    int32_t count = 10;
    int32_t actorId = 1;
    uint8_t flag = 1;
    double rate = 1.5;
    uint8_t direction = 2;
    std::array<uint16_t, 3> table{15, 15, 15};
    int32_t ranksLength = 0;
    std::vector<uint8_t> ranks;
    std::vector<uint16_t> party{1};
    TSampleInner inner;
    TCatalogOf<TSampleEntry> entries;

    // Matches ResetEntries(1) in chunk 13: a fresh record already holds one entry, with id 1.
    TSampleRecord() { entries.ResetEntries(1); }

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) override {
        switch (chunkId) {
            case 1:
                // With true an empty string writes no chunk; with false, as for note below, it
                // writes a chunk of size 0.
                d.SetString("name", name, true);
                break;
            case 2:
                d.SetString("note", note, false);
                break;
            case 3:
                d.SetInteger("count", count, 10);
                break;
            case 4:
                // The default decides whether the chunk is written, ResetTo what the field holds
                // without one. With 0 and 1 here, a reset record still writes its actorId.
                d.SetInteger("actorId", actorId, 0).ResetTo(1);
                break;
            case 5:
                d.SetByte("flag", flag, 1);
                break;
            case 6:
                d.SetReal("rate", rate, 1.5);
                break;
            case 7:
                // A fixed field is written even at its reset value, and a stored payload of
                // another size is ignored.
                d.SetFixed("direction", direction).ResetTo(2);
                break;
            case 8:
                d.SetFixed("table", table).ResetTo(15);
                break;
            case 9:
                // The length written is that of the ranks block, not the ranksLength field, so
                // filling ranks is enough.
                d.SetLength("ranksLength", ranksLength, ranks, 0);
                break;
            case 10:
                d.SetBlock("ranks", ranks);
                break;
            case 11:
                d.SetBlock("party", party).ResetBlock(1, 1);
                break;
            case 12:
                // A nested record is stored as a payload with its own chunks and its own end byte.
                d.SetRecord("inner", inner);
                break;
            case 13:
                d.SetList("entries", entries).ResetEntries(1);
                break;
        }
    }
};

TEST(Catalog, EmptyRecordYieldsResetValues) {
    TSampleRecord r;
    // Values unlike the reset ones, to show that loading resets fields the stream says nothing
    // about.
    r.name = "x";
    r.count = 99;
    // A lone 0 is the end mark, so this record has no chunks.
    const std::string bytes = Bytes({0});
    TReadStream in(bytes);
    r.LoadFromStream(in);
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.count, 10);
    EXPECT_EQ(r.actorId, 1);
    EXPECT_EQ(r.flag, 1);
    EXPECT_EQ(r.rate, 1.5);
    EXPECT_EQ(r.direction, 2);
    EXPECT_EQ(r.table, (std::array<uint16_t, 3>{15, 15, 15}));
    EXPECT_TRUE(r.ranks.empty());
    EXPECT_EQ(r.party, std::vector<uint16_t>{1});
    EXPECT_EQ(r.inner.fileName, "(OFF)");
    ASSERT_EQ(r.entries.Count(), 1);
    EXPECT_EQ(r.entries.ItemAt(0)->id, 1);
    EXPECT_EQ(r.entries.ItemAt(0)->level, 1);
}

TEST(Catalog, WritesCanonicalChunks) {
    TSampleRecord r;
    r.Reset();
    r.actorId = 1;  // differs from the chunk default 0, so it is written
    r.count = -1;   // five bytes
    r.ranks = {3, 4};
    // An empty list is still written, as chunk 13 with a count of 0.
    r.entries.Clear();
    TWriteStream out;
    r.SaveToStream(out);
    // Numbers are stored in groups of seven bits, highest first, with the top bit set on all but
    // the last byte. The 32 bits of -1 need five: four bits in 0x8F, then 28 more. Chunks 1, 5 and
    // 6 are absent because name, flag and rate are at their defaults.
    EXPECT_EQ(out.Bytes(),
              Bytes({2,  0,                                                 // unmarked empty string
                     3,  5, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F,                   // count -1
                     4,  1, 1,                                              // actorId
                     7,  1, 2,    8,    6,    15,   0,    15,  0,   15, 0,  // fixed blocks always
                     9,  1, 2,    10,   2,    3,    4,                      // length from the block
                     11, 2, 1,    0,                                        // party
                     12, 8, 1,    5,    '(',  'O',  'F',  'F', ')', 0,  13, 1, 0, 0}));
    TSampleRecord back;
    TReadStream in(out.Bytes());
    back.LoadFromStream(in);
    EXPECT_EQ(back.count, -1);
    EXPECT_EQ(back.ranks, (std::vector<uint8_t>{3, 4}));
    // The constructor gave this record one entry; the stored empty list replaces it.
    EXPECT_EQ(back.entries.Count(), 0);
}

TEST(Catalog, ReadsAnyOrderRepeatsAndSkipsUnknownOrMisfitChunks) {
    TSampleRecord r;
    // Descending ids, a repeated id (last wins), unknown id 500, misfit fixed and real sizes.
    std::string bytes = Bytes({5, 1, 0, 3, 1, 7, 3, 1, 8, 1, 2, 'h', 'i', 0x83, 0x74,
                               3, 1, 2, 3, 7, 2, 9, 9, 6, 1, 0, 10,  0,   0});
    // The unknown id is coded 0x83 0x74, that is 3 * 128 + 116 = 500. Its three payload bytes must
    // be skipped by size, or they would be taken for chunk ids.
    TReadStream in2(bytes);
    r.LoadFromStream(in2);
    EXPECT_EQ(r.flag, 0);
    EXPECT_EQ(r.count, 8);
    EXPECT_EQ(r.name, "hi");
    // Two bytes were stored for a one-byte field, and one byte for the real below, so both keep
    // their reset values.
    EXPECT_EQ(r.direction, 2);
    EXPECT_EQ(r.rate, 1.5);
    EXPECT_TRUE(r.ranks.empty());
    EXPECT_TRUE(in2.AtEnd());
}

TEST(Catalog, BlockOfPartialLastElementKeepsEveryByte) {
    TSampleRecord r;
    // Three bytes for 16-bit elements: 5, 1 make 0x105, and the lone 7 becomes a second element
    // with a zero high byte. The last 0 is the end mark, not part of the block.
    const std::string bytes = Bytes({11, 3, 5, 1, 7, 0});
    TReadStream in(bytes);
    r.LoadFromStream(in);
    EXPECT_EQ(r.party, (std::vector<uint16_t>{0x105, 7}));
}

TEST(Catalog, TruncatedOrOversizedDataRaisesReadError) {
    const std::string inputs[] = {
        "",                                        // no end
        Bytes({3, 1}),                             // ends before the payload
        Bytes({1, 5, 'a'}),                        // length beyond the data
        Bytes({13, 3, 0x8F, 0xFF, 0x7F}),          // list count larger than what remains
        Bytes({13, 2, 1, 1}),                      // list entry without its end
        Bytes({1, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}),  // 4 GiB length
    };
    for (const std::string& bytes : inputs) {
        // A new record for each input, so that an earlier failure leaves nothing behind for the
        // next.
        TSampleRecord r;
        TReadStream in(bytes);
        EXPECT_THROW(r.LoadFromStream(in), EStreamReadError) << ::testing::PrintToString(bytes);
    }
}

TEST(Catalog, FailedListReadClearsTheList) {
    TCatalogOf<TSampleEntry> list;
    list.ResetEntries(3);
    // Announces two entries: entry 1 is complete, entry 2 breaks off after its id. Neither the
    // three old entries nor the finished one may remain.
    const std::string bytes = Bytes({2, 1, 0, 2});
    TReadStream in(bytes);
    EXPECT_THROW(list.LoadFromStream(in), EStreamReadError);
    EXPECT_EQ(list.Count(), 0);
}

TEST(Catalog, ListOperationsKeepIdOrder) {
    // The text given here becomes the message of the lookup error checked below.
    TCatalogOf<TSampleEntry> list("Invalid Hero");
    list.FindOrCreate(1);
    list.FindOrCreate(2);
    list.FindOrCreate(5);
    // Ids may have gaps, so id and index differ: id 5 sits at index 2. A lookup in a gap or past
    // the last id gives null.
    EXPECT_EQ(list.FindById(5), list.ItemAt(2));
    EXPECT_EQ(list.FindById(3), nullptr);
    EXPECT_EQ(list.FindById(6), nullptr);
    // A missing id is inserted at its sorted place, before 5, not at the end.
    EXPECT_EQ(list.FindOrCreate(3).id, 3);
    EXPECT_EQ(list.ItemAt(2)->id, 3);
    EXPECT_EQ(list.ItemAt(2)->level, 1);  // created entries are reset
    EXPECT_EQ(list.FindOrCreate(-4).id, -4);
    EXPECT_EQ(list.ItemAt(0)->id, -4);
    // Append takes the last id plus one, here 5 + 1.
    EXPECT_EQ(list.Append().id, 6);
    // The ids before this are -4, 1, 2, 3, 5, 6. Entry 2 goes, and 3, 5, 6 become 2, 4, 5, so the
    // gap between them moves along with them.
    list.DeleteAndRenumber(2);  // the entries after it move down by one
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list.Count(); ++i) ids.push_back(list.ItemAt(i)->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{-4, 1, 2, 4, 5}));
    // ItemAt answers a bad index with null, whereas ByIndex and ById throw.
    EXPECT_EQ(list.ItemAt(5), nullptr);
    EXPECT_EQ(list.ItemAt(-1), nullptr);
    try {
        // Id 3 fell into the gap when the entries were renumbered.
        list.ById(3);
        FAIL();
    } catch (const ELookupError& e) {
        EXPECT_STREQ(e.what(), "Invalid Hero");
    }
    EXPECT_THROW(list.ByIndex(5), ELookupError);
    EXPECT_EQ(list.ByIndex(4).id, 5);
}

// A list whose entries are stored in the given id order, each entry's level its id + 100.
std::string StoredList(const std::vector<int32_t>& ids) {
    TWriteStream out;
    WriteVarInt(out, static_cast<uint32_t>(ids.size()));
    for (int32_t id : ids) {
        // A negative id goes through its unsigned 32-bit form and comes back negative, as the
        // cases with -2 and -3 show.
        WriteVarInt(out, static_cast<uint32_t>(id));
        WriteVarInt(out, 1);
        // The flag puts the payload size before the value, as a chunk needs; the id and count
        // above are bare numbers.
        WriteVarInt(out, static_cast<uint32_t>(id + 100), true);
        out.WriteByte(0);
    }
    return out.Release();
}

TEST(Catalog, ListReadsIdsInAnyOrderIntoAscendingEntries) {
    const struct {
        const char* what;
        std::vector<int32_t> stored;
        std::vector<int32_t> ids;
    } cases[] = {
        {"ascending", {1, 2, 5}, {1, 2, 5}},
        {"descending", {9, 5, 2, 1}, {1, 2, 5, 9}},
        {"mixed with repeats", {4, 1, 4, 3, 1, 0}, {0, 1, 3, 4}},
        {"order lost after a repeat", {1, 2, 2, 0, -3}, {-3, 0, 1, 2}},
        {"descending after ascending, repeating the start", {1, 5, 3, 1, -2}, {-2, 1, 3, 5}},
        {"descending, then rising again", {1, 8, 6, 4, 9, 6}, {1, 4, 6, 8, 9}},
    };
    for (const auto& c : cases) {
        TCatalogOf<TSampleEntry> list;
        const std::string bytes = StoredList(c.stored);
        TReadStream in(bytes);
        list.LoadFromStream(in);
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < list.Count(); ++i) {
            ids.push_back(list.ItemAt(i)->id);
            // The level was derived from the id, so this shows that each payload stayed with its
            // entry while the ids were put in order.
            EXPECT_EQ(list.ItemAt(i)->level, list.ItemAt(i)->id + 100) << c.what;
            EXPECT_EQ(list.FindById(list.ItemAt(i)->id), list.ItemAt(i)) << c.what;
        }
        EXPECT_EQ(ids, c.ids) << c.what;
        // No case stores 7, though some have ids on both sides of it, so the search must also miss
        // inside a list.
        EXPECT_EQ(list.FindById(7), nullptr) << c.what;
    }
}

TEST(Catalog, ListReadsRepeatedIdsIntoOneEntryAndAssignCopies) {
    TCatalogOf<TSampleEntry> list;
    // Three stored entries: id 2 with level 4, id 1 without chunks, and id 2 again with level 9.
    // The repeat lands in the existing entry and its level wins, while id 1 keeps the reset level
    // 1.
    const std::string bytes = Bytes({3, 2, 1, 1, 4, 0, 1, 0, 2, 1, 1, 9, 0});
    TReadStream in(bytes);
    list.LoadFromStream(in);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ById(1).level, 1);
    EXPECT_EQ(list.ById(2).level, 9);

    TSampleRecord a;
    a.Reset();
    a.name = "copy";
    a.party = {3, 4};
    // Entry 7 joins the entry 1 that the reset made, so the copy has to carry nested entries as
    // well as plain fields.
    a.entries.FindOrCreate(7).level = 70;
    TSampleRecord b;
    b.Assign(a);
    EXPECT_EQ(b.name, "copy");
    EXPECT_EQ(b.party, (std::vector<uint16_t>{3, 4}));
    EXPECT_EQ(b.entries.ById(7).level, 70);
    TCatalogOf<TSampleEntry> copy;
    copy.Assign(list);
    EXPECT_EQ(copy.ById(2).level, 9);
}

}  // namespace
}  // namespace zan
