// A large database's tables read on a few threads at once give what reading them in turn gives:
// on a record-heavy file and on damaged copies of it (what is raised and what is left).
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "data/TLcfDataBase.h"
#include "fixtures/DataFixtures.h"

namespace zan {
namespace {

struct TOutcome {
    std::string error;    // empty when it succeeded
    std::string written;  // what the tables hold afterwards, written out
    bool operator==(const TOutcome&) const = default;
};

TOutcome Read(const std::string& bytes, bool together) {
    auto db = std::make_unique<TLcfDataBase>();
    db->tablesTogetherFrom = together ? 0 : std::numeric_limits<size_t>::max();
    TOutcome outcome;
    try {
        TReadStream in(bytes);
        db->Parse(in);
        EXPECT_TRUE(in.AtEnd());
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    TWriteStream out;
    db->Write(out);
    outcome.written = out.Release();
    return outcome;
}

std::string RecordHeavyFile(const std::string& titleGraphic = "Title") {
    auto db = std::make_unique<TLcfDataBase>();
    FillSampleDataBase(*db, 2);
    AddRecordHeavyTables(*db);
    db->system.titleGraphic = titleGraphic;
    TWriteStream out;
    db->Write(out);
    return out.Release();
}

// Where the top-level chunk of a table lies: its header and its payload.
struct TChunkAt {
    size_t header = 0;
    size_t payload = 0;
    uint32_t length = 0;
};

TChunkAt FindTable(const std::string& bytes, int32_t id) {
    TReadStream in(bytes);
    std::string signature;
    ReadVarString(in, signature);
    while (!in.AtEnd()) {
        TChunkAt chunk;
        chunk.header = in.Position();
        const auto found = static_cast<int32_t>(ReadVarInt(in));
        chunk.length = ReadVarInt(in);
        chunk.payload = in.Position();
        if (found == id) return chunk;
        in.Seek(chunk.payload + chunk.length);
    }
    throw std::logic_error("no such table");
}

TEST(TablesTogether, ReadWhatReadingInTurnReadsOnFilesAndDamagedCopies) {
    const std::string bytes = RecordHeavyFile();
    const TOutcome whole = Read(bytes, true);
    ASSERT_EQ(whole.error, "");
    EXPECT_EQ(whole, Read(bytes, false));
    EXPECT_EQ(whole.written, bytes);
    // Damaged copies: bytes changed anywhere (table lengths and ids among them), a table given
    // twice, cut short.
    std::mt19937 random(17);
    std::uniform_int_distribution<size_t> at(0, bytes.size() - 1);
    for (int n = 0; n < 24; ++n) {
        SCOPED_TRACE(n);
        std::string damaged = bytes;
        for (int k = 0; k < 1 + n % 3; ++k) damaged[at(random)] = static_cast<char>(random());
        if (n % 4 == 0) damaged.resize(at(random));
        if (n % 6 == 1) damaged += bytes.substr(12, 4000);  // the start of table 11 again
        EXPECT_EQ(Read(damaged, true), Read(damaged, false));
    }
}

TEST(TablesTogether, AFailingTableLeavesWhatReadingInTurnLeaves) {
    const std::string bytes = RecordHeavyFile();
    // The item count (three bytes for 20,000) made larger than the file can hold, in place:
    // every chunk stays whole, so only the item table fails, and the tables after it must
    // hold what they held before, as when they are read in turn.
    std::string badItems = bytes;
    const TChunkAt items = FindTable(bytes, 13);
    ASSERT_EQ(static_cast<uint8_t>(bytes[items.payload + 2]) & 0x80, 0);
    badItems.replace(items.payload, 3, "\xFF\xFF\x7F");
    // The system record given twice, the later one another's: that one holds.
    const std::string other = RecordHeavyFile("Other");
    const TChunkAt system = FindTable(other, 22);
    const std::string systemTwice =
        bytes + other.substr(system.header, system.payload - system.header + system.length);
    for (const std::string& damaged : {badItems, systemTwice}) {
        const TOutcome together = Read(damaged, true);
        EXPECT_EQ(together, Read(damaged, false));
        EXPECT_NE(together.written, bytes);
    }
    EXPECT_EQ(Read(badItems, true).error, "Stream read error");
}

}  // namespace
}  // namespace zan
