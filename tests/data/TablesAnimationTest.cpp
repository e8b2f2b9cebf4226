// The battle animation list's own reading, and animations written and read back.
#include <gtest/gtest.h>

#include "data/TLcfAnimation.h"

namespace zan {
namespace {

// An animation list with entries of the given ids, each named after its id.
std::string AnimationList(std::initializer_list<int32_t> ids, const std::string& suffix = "") {
    TLcfAnimation list;
    // Cleared first, so the output holds the requested ids and nothing the list may start with.
    list.Clear();
    for (int32_t id : ids) list.FindOrCreate(id).name = "anim" + std::to_string(id) + suffix;
    TWriteStream out;
    list.SaveToStream(out);
    return out.Bytes();
}

// The end check matters for skipped records too: a record that is not parsed must still move the
// stream past its bytes, or the next one would start in the wrong place.
void Read(TLcfAnimation& list, const std::string& bytes) {
    TReadStream in(bytes);
    list.LoadFromStream(in);
    EXPECT_TRUE(in.AtEnd());
}

std::vector<int32_t> Ids(const TLcfAnimation& list) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list.Count(); ++i) ids.push_back(list.ItemAt(i)->id);
    return ids;
}

// A record whose bytes equal those of the previous reading is not parsed again. Changes made to
// such an entry in memory therefore survive a reload, which the mark on entry 2 makes visible.
TEST(TablesAnimation, UnchangedRecordsAreSkippedOnASecondReading) {
    TLcfAnimation list;
    const std::string bytes = AnimationList({1, 2, 3});
    Read(list, bytes);
    ASSERT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(list.ItemAt(0)->WasRead());
    // A mark that only a fresh parse would overwrite.
    list.ItemAt(1)->fileName = "kept";
    Read(list, bytes);
    EXPECT_EQ(list.ItemAt(1)->fileName, "kept");
    EXPECT_EQ(list.ItemAt(2)->name, "anim3");
}

TEST(TablesAnimation, ChangedRecordsAreParsedAgainAndTheListKeepsEntriesUpToTheStoredCount) {
    // Each case starts from a list read with ids 1, 2 and 3 and then reads the second bytes into
    // the same list. The ids show which entries remain, and the last name shows that new or
    // changed records were really parsed.
    const struct {
        const char* what;
        std::string second;
        std::vector<int32_t> ids;
        std::string lastName;
    } cases[] = {
        {"other bytes", AnimationList({1, 2, 3}, "x"), {1, 2, 3}, "anim3x"},
        {"fewer entries", AnimationList({1, 2}), {1, 2}, "anim2"},
        // Entry 3 goes as the list is cut to two entries; entry 2 stays, unread.
        {"other ids", AnimationList({1, 4}), {1, 2, 4}, "anim4"},
        {"more entries", AnimationList({1, 2, 3, 7}), {1, 2, 3, 7}, "anim7"},
        {"empty list", AnimationList({}), {}, ""},
    };
    for (const auto& c : cases) {
        TLcfAnimation list;
        Read(list, AnimationList({1, 2, 3}));
        list.ItemAt(0)->fileName = "stale";
        Read(list, c.second);
        EXPECT_EQ(Ids(list), c.ids) << c.what;
        // An empty list has neither a last entry nor an entry 1, so the lookups below would have
        // nothing to point to.
        if (c.ids.empty()) continue;
        EXPECT_EQ(list.ItemAt(list.Count() - 1)->name, c.lastName) << c.what;
        // Entry 1's record is the same in every case, so the stale mark survives.
        EXPECT_EQ(list.ItemAt(0)->fileName, c.second.find("x") == std::string::npos ? "stale" : "")
            << c.what;
    }
}

// ResetEntries makes entries that hold reset values but have never been read. They must not pass
// for unchanged, or the first reading would leave their names empty.
TEST(TablesAnimation, FreshlyResetEntriesAreParsed) {
    TLcfAnimation list;
    list.ResetEntries(2);
    EXPECT_FALSE(list.ItemAt(0)->WasRead());
    Read(list, AnimationList({1, 2}));
    EXPECT_EQ(list.ItemAt(0)->name, "anim1");
    EXPECT_EQ(list.ItemAt(1)->name, "anim2");
}

TEST(TablesAnimation, FailedReadingClearsTheList) {
    const std::string good = AnimationList({1, 2});
    // Each input breaks off at another depth: within a record, after a count of 5 with one byte
    // left, and before the count.
    const std::string inputs[] = {
        good.substr(0, good.size() - 1),  // ends inside the last record
        std::string("\x05\x01", 2),       // a count larger than what remains
        std::string(),                    // no count
    };
    for (const std::string& bytes : inputs) {
        TLcfAnimation list;
        // A good reading comes first, so the count of 0 at the end shows that the old entries were
        // removed and that no mix of old and new ones is left.
        Read(list, good);
        TReadStream in(bytes);
        EXPECT_THROW(list.LoadFromStream(in), EStreamReadError);
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST(TablesAnimation, AnimationWithTimingsAndCellsIsWrittenAndReadBack) {
    TLcfAnimationItem anim;
    anim.SetId(3);
    anim.Reset();
    anim.fileName = "Slash";
    anim.placement = 1;
    // Several values here are 0 where the reset value is not: alignment resets to 2, flashGreen to
    // 31 and visible to 1. They come back only if the writer stores a 0 that differs from the
    // reset value.
    anim.alignment = 0;
    TLcfAnimationTimingItem& timing = anim.timings.Append();
    timing.frame = 4;
    timing.sound.fileName = "Hit";
    timing.flashScope = 2;
    timing.flashGreen = 0;
    // A reset animation has 20 frames, so index 19 is the last one; ItemAt gives a null pointer
    // beyond that.
    TLcfAnimationCellItem& cell = anim.frames.ItemAt(19)->cells.Append();
    cell.pattern = 7;
    // A negative offset must come back with its sign.
    cell.offsetX = -12;
    cell.transparency = 40;
    cell.visible = 0;

    TWriteStream out;
    anim.SaveToStream(out);
    TLcfAnimationItem back;
    TReadStream in(out.Bytes());
    back.LoadFromStream(in);
    EXPECT_EQ(back.fileName, "Slash");
    EXPECT_EQ(back.placement, 1);
    EXPECT_EQ(back.alignment, 0);
    ASSERT_EQ(back.timings.Count(), 1);
    EXPECT_EQ(back.timings.ItemAt(0)->frame, 4);
    EXPECT_EQ(back.timings.ItemAt(0)->sound.fileName, "Hit");
    EXPECT_EQ(back.timings.ItemAt(0)->flashScope, 2);
    EXPECT_EQ(back.timings.ItemAt(0)->flashGreen, 0);
    // flashBlue and, further down, zoom were never set, so they show that untouched fields keep
    // their reset values among changed ones.
    EXPECT_EQ(back.timings.ItemAt(0)->flashBlue, 31);
    ASSERT_EQ(back.frames.Count(), 20);
    ASSERT_EQ(back.frames.ItemAt(19)->cells.Count(), 1);
    const TLcfAnimationCellItem& c = *back.frames.ItemAt(19)->cells.ItemAt(0);
    EXPECT_EQ(c.pattern, 7);
    EXPECT_EQ(c.offsetX, -12);
    EXPECT_EQ(c.transparency, 40);
    EXPECT_EQ(c.visible, 0);
    EXPECT_EQ(c.zoom, 100);
    // One cell was added, so index 1 is past the end; ItemAt answers with a null pointer and does
    // not throw.
    EXPECT_EQ(back.frames.ItemAt(19)->cells.ItemAt(1), nullptr);
}

}  // namespace
}  // namespace zan
