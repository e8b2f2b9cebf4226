// Reading list entries through their learnt field layout gives what reading them chunk by chunk,
// as each record describes itself, gives: on our files, on damaged copies, and on records whose
// storage lies outside them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "data/TCatalog.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "fixtures/DataFixtures.h"

namespace zan {
namespace {

// What a reader made of bytes: what it writes back, or that it failed (and what it kept).
struct TOutcome {
    std::string error;  // empty when it succeeded
    std::string written;
    bool operator==(const TOutcome&) const = default;
};

using TReader = std::function<std::string(const std::string& bytes, TReadNotes* notes)>;

// Notes on the stream make the reader describe every chunk, so with and without them the two
// ways of reading meet the same bytes.
TOutcome Read(const TReader& reader, const std::string& bytes, bool described) {
    TReadNotes notes;
    TOutcome outcome;
    try {
        outcome.written = reader(bytes, described ? &notes : nullptr);
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    return outcome;
}

template <class T>
std::string WrittenAfterParse(const std::string& bytes, TReadNotes* notes) {
    auto target = std::make_unique<T>();
    TReadStream in(bytes);
    in.notes = notes;
    target->Parse(in);
    TWriteStream out;
    target->Write(out);
    return out.Release();
}

struct TFileCase {
    const char* name;
    std::string bytes;
    TReader reader;
};

TEST(LayoutReading, EqualsDescribedReadingOnFilesAndDamagedCopies) {
    const TFileCase cases[] = {
        {"database", SampleDataBaseFile(), &WrittenAfterParse<TLcfDataBase>},
        {"map tree", SampleMapTreeFile(), &WrittenAfterParse<TLcfMapTree>},
        {"map unit", SampleMapFile(), &WrittenAfterParse<TLcfMap>},
    };
    std::mt19937 random(9);
    for (const TFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Read(c.reader, c.bytes, false).error, "");
        EXPECT_EQ(Read(c.reader, c.bytes, false), Read(c.reader, c.bytes, true));
        // Damaged copies: a few bytes changed (lengths and ids among them), or cut short.
        for (int n = 0; n < 150; ++n) {
            std::string damaged = c.bytes;
            std::uniform_int_distribution<size_t> at(0, damaged.size() - 1);
            for (int k = 0; k < 1 + n % 4; ++k) damaged[at(random)] = static_cast<char>(random());
            if (n % 5 == 0) damaged.resize(at(random));
            SCOPED_TRACE(n);
            EXPECT_EQ(Read(c.reader, damaged, false), Read(c.reader, damaged, true));
        }
    }
}

// Entries whose storage the layout cannot place: cells on the heap, and a block whose storage
// is prepared as it is read, of the size read before it.
class TOutsideEntry : public TCatalogItem {
public:
    std::unique_ptr<std::array<uint8_t, 2>> cells = std::make_unique<std::array<uint8_t, 2>>();
    int32_t width = 0;
    std::vector<uint8_t> row;
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override {
        switch (chunkId) {
            case 1:
                d.SetFixedBytes("cells", cells->data(), cells->size(), etU8).KeepOnReset();
                break;
            case 2:
                d.SetInteger("width", width, 0);
                break;
            case 3:
                if (forReading) row.assign(static_cast<size_t>(width), 0);
                d.SetFixedBytes("row", row.data(), row.size(), etU8).KeepOnReset();
                break;
        }
    }
};

TEST(LayoutReading, StorageOutsideTheRecordIsDescribedForEachChunk) {
    // Two entries: cells 7 8, width 3, row 1 2 3; then cells 9 9, width 1, row 4.
    const std::string bytes =
        Bytes({2, 1, 1, 2, 7, 8, 2, 1, 3, 3, 3, 1, 2, 3, 0, 2, 1, 2, 9, 9, 2, 1, 1, 3, 1, 4, 0});
    TCatalogOf<TOutsideEntry> list;
    TReadStream in(bytes);
    list.LoadFromStream(in);
    ASSERT_EQ(list.Count(), 2);
    const TOutsideEntry& first = *list.ItemAt(0);
    const TOutsideEntry& second = *list.ItemAt(1);
    EXPECT_EQ(*first.cells, (std::array<uint8_t, 2>{7, 8}));
    EXPECT_EQ(first.row, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(*second.cells, (std::array<uint8_t, 2>{9, 9}));
    EXPECT_EQ(second.row, (std::vector<uint8_t>{4}));
}

}  // namespace
}  // namespace zan
