// Malformed data inside the table records: truncations raise the read error, misfit chunks
// are skipped, and no stated count makes a look-up read past what was stored.
#include <gtest/gtest.h>

#include <functional>

#include "data/TLcfAnimation.h"
#include "data/TLcfChipSet.h"
#include "data/TLcfItem.h"
#include "data/TLcfMonGroup.h"
#include "data/TLcfMonster.h"
#include "data/TLcfPlayer.h"
#include "data/TLcfSkill.h"
#include "fixtures/DataFixtures.h"

namespace zan {
namespace {

// One chunk: id, payload length, payload.
std::string Chunk(uint32_t id, const std::string& payload) {
    TWriteStream out;
    // Ids and lengths are written seven bits to a byte, high group first, with the top bit set on
    // all but the last byte. A payload of 600 bytes therefore gets the length 0x84 0x58, since 4 *
    // 128 + 88 = 600.
    WriteVarInt(out, id);
    WriteVarInt(out, static_cast<uint32_t>(payload.size()));
    out.WriteBytes(payload.data(), payload.size());
    return out.Bytes();
}

template <class T>
void LoadFrom(T& record, const std::string& bytes) {
    // The helper sets no id and calls no Reset, so defaults expected after a load must come from
    // building or loading the record itself.
    TReadStream in(bytes);
    record.LoadFromStream(in);
}

template <class T>
void Read(const std::string& bytes) {
    // The record is discarded after the load; callers care only about whether reading raises.
    T record;
    record.SetId(1);
    record.Reset();
    TReadStream in(bytes);
    record.LoadFromStream(in);
}

TEST(TablesMalformed, TruncatedDataRaisesTheReadError) {
    const std::string emptyRecord(1, '\0');
    const struct {
        const char* what;
        std::function<void()> read;
    } cases[] = {
        {"actor stats cut short",
         [] {
             // The length says 600 bytes, but only ten follow.
             Read<TLcfPlayerItem>(Bytes({31, 0x84, 0x58}) + std::string(10, '\0'));
         }},
        {"actor learning entry without its end",
         [] {
             Read<TLcfPlayerItem>(Chunk(63, Bytes({1, 1, 1, 1, 5})));
         }},
        {"skill sound name longer than the data",
         [] {
             Read<TLcfSkillItem>(Chunk(16, Bytes({1, 5, 'A'})));
         }},
        {"monster action count beyond the data",
         [] {
             // The count 0x81 0x00 is 128, while a single entry, id 1 with its closing 0, is
             // stored.
             Read<TLcfMonsterItem>(Chunk(42, Bytes({0x81, 0x00, 1, 0})) + Bytes({0}));
         }},
        {"troop page commands end inside a line",
         [] {
             std::string page = Chunk(12, Bytes({10, 0, 5, 'a'})) + Bytes({0});
             Read<TLcfMonGroupItem>(Chunk(11, Bytes({1, 1}) + page) + Bytes({0}));
         }},
        {"troop page commands end inside a parameter",
         [] {
             // 0x85 has its top bit set, so the second parameter is still unfinished when the
             // block ends.
             std::string page = Chunk(12, Bytes({10, 0, 0, 2, 1, 0x85})) + Bytes({0});
             Read<TLcfMonGroupItem>(Chunk(11, Bytes({1, 1}) + page) + Bytes({0}));
         }},
        {"animation cell list count beyond the data",
         [] {
             // These five bytes spell 4294967295, the largest 32-bit count.
             std::string frame = Chunk(1, Bytes({0x8F, 0xFF, 0xFF, 0xFF, 0x7F})) + Bytes({0});
             Read<TLcfAnimationItem>(Chunk(12, Bytes({1, 1}) + frame) + Bytes({0}));
         }},
        {"chipset name length beyond the data",
         [] {
             Read<TLcfChipSetItem>(Bytes({1, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}));
         }},
        {"item without its end", [] { Read<TLcfItemItem>(Chunk(5, Bytes({7}))); }},
    };
    for (const auto& c : cases) EXPECT_THROW(c.read(), EStreamReadError) << c.what;
}

TEST(TablesMalformed, MisfitFixedBlocksAreSkippedAndKeepTheirResetValues) {
    TLcfPlayerItem actor;
    // 599 bytes is one short of a full stat block. Filling it with 7s makes a partial copy
    // visible, because Stat(0, 1) would then no longer be 40.
    LoadFrom(actor,
             Chunk(31, std::string(599, '\x07')) + Chunk(51, std::string(12, 'x')) + Bytes({0}));
    EXPECT_EQ(actor.Stat(0, 1), 40);
    EXPECT_EQ(actor.InitialEquipment(0), 0);

    TLcfChipSetItem chipset;
    // The 145 zeros are one byte more than the upper table's 144 entries. The valid chunk 11 after
    // the misfits shows that reading resumes at the right place.
    LoadFrom(chipset, Chunk(3, Bytes({9, 0})) + Chunk(5, std::string(145, '\0')) +
                          Chunk(11, Bytes({2})) + Bytes({0}));
    EXPECT_EQ(chipset.TerrainOf(0), 1);
    EXPECT_EQ(chipset.UpperPassageOf(10000), 31);
    EXPECT_EQ(chipset.waterPattern, 2);

    TLcfItemItem item;
    LoadFrom(item, Chunk(3, Bytes({1, 1})) + Chunk(999, "??") + Chunk(5, Bytes({9})) + Bytes({0}));
    EXPECT_EQ(item.itemType, 0);
    EXPECT_EQ(item.price, 9);
}

TEST(TablesMalformed, StatedCountsLargerThanTheirBlocksAreNotTrusted) {
    TLcfPlayerItem actor;
    // The count claims 100 ranks, but the block holds two. Ids start at 1, so id 2 reads the
    // stored 0, and ids 3 and 100 get the default 2.
    LoadFrom(actor, Chunk(71, Bytes({100})) + Chunk(72, Bytes({4, 0})) + Bytes({0}));
    EXPECT_EQ(actor.conditionRanks.size(), 2u);
    EXPECT_EQ(actor.ConditionRank(2), 0);
    EXPECT_EQ(actor.ConditionRank(3), 2);
    EXPECT_EQ(actor.ConditionRank(100), 2);

    TLcfMonGroupItem troop;
    LoadFrom(troop, Chunk(4, Bytes({0x7F})) + Bytes({0}));
    EXPECT_EQ(troop.TerrainAllowed(5), 1);

    // Writing states the count of what is really stored.
    TWriteStream out;
    // The last stored rank is 0 and not the default 2, so trimming on writing leaves both ranks in
    // place.
    actor.SaveToStream(out);
    TLcfPlayerItem back;
    LoadFrom(back, out.Bytes());
    EXPECT_EQ(back.conditionRankCount, 2);
}

}  // namespace
}  // namespace zan
