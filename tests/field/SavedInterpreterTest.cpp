// Interpreters in a save: a parallel map event and a parallel common event go on from the command
// they were at; the foreground interpreter comes back only for the map file it was saved with.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "FieldFixture.h"
#include "field/TLcfgCommonEvent.h"
#include "field/TLcfgFieldLinks.h"
#include "field/TLcfgMap.h"
#include "party/TScriptState.h"
#include "script/TLcfgScripter.h"

namespace zan {
namespace {

TLcfEventScriptLine Line(int32_t code, std::initializer_list<int32_t> params) {
    TLcfEventScriptLine line;
    line.code = code;
    for (int32_t p : params) line.params.push_back(p);
    return line;
}

// Variable 1 + 1, wait 1 s, variable 2 + 1; then the list starts again.
std::vector<TLcfEventScriptLine> CountingLoop() {
    return {Line(10220, {0, 1, 1, 1, 0, 1}), Line(11410, {10}), Line(10220, {0, 2, 2, 1, 0, 1}),
            TLcfEventScriptLine{}};
}

// The two variables over `frames` field frames.
std::vector<std::pair<int32_t, int32_t>> Play(TTestGame& test, int frames) {
    TStandInInterpreter foreground;
    std::vector<std::pair<int32_t, int32_t>> seen;
    for (int i = 0; i < frames; ++i) {
        PlayFrame(test, foreground);
        seen.emplace_back(Variable(test.game(), 1), Variable(test.game(), 2));
    }
    return seen;
}

TEST(SavedInterpreter, AParallelProcessGoesOnFromItsCommand) {
    struct TCase {
        const char* name;
        bool commonEvent;
    };
    for (const TCase& c : {TCase{"parallel-map-event", false}, TCase{"parallel-common", true}}) {
        SCOPED_TRACE(c.name);
        TFieldFixture f;
        f.AddMap(1, 20, 15);
        f.tree.start.partyMapId = 1;
        if (c.commonEvent) {
            TLcfCommonEventItem& common = f.db.commonEvents.FindOrCreate(1);
            common.trigger = 4;
            common.script.lines = CountingLoop();
        } else {
            f.AddEvent(1, 1, 5, 5, 4).script.lines = CountingLoop();
        }
        auto test = f.Start(c.name);
        TLcfgSaveData& state = test->game().state();
        Play(*test, 20);  // inside the wait, 40 frames to go
        ASSERT_EQ(Variable(test->game(), 1), 1);
        ASSERT_EQ(Variable(test->game(), 2), 0);
        const std::string saved = state.SaveToBytes();
        const auto expected = Play(*test, 100);

        state.LoadFromBytes(saved);
        TLcfgFieldScripter* interpreter = c.commonEvent
                                              ? state.commonEvents.ById(1).parallelInterpreter.get()
                                              : state.map.events.ById(1).parallelInterpreter.get();
        ASSERT_NE(interpreter, nullptr);
        EXPECT_FALSE(interpreter->IsIdle());
        EXPECT_EQ(Play(*test, 100), expected) << "the process started its list again";
    }
}

TEST(SavedInterpreter, TheForegroundComesBackOnlyForTheMapFileItWasSavedWith) {
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "map edited since the save" : "map unchanged");
        TFieldFixture f;
        f.AddMap(1, 20, 15);
        f.AddEvent(1, 1, 5, 5);
        f.tree.start.partyMapId = 1;
        auto before = f.Start("foreground");
        TLcfgSaveData& state = before->game().state();
        TLcfEventScriptList list;
        list.lines = {Line(11410, {50}), Line(10220, {}), TLcfEventScriptLine{}};
        state.scripter.Start(1, list);
        state.scripter.Top().programCounter = 1;
        state.scripter.waitCounter = 77;
        state.map.events.ById(1).x = 9;
        const std::string saved = state.SaveToBytes();

        // Writing the map file again counts up its save counter, as the editor does.
        auto after = edited ? f.Start("foreground")
                            : std::make_unique<TTestGame>(TTestGameOptions{
                                  .gameFolder = std::string(ZAN_TEST_WORK) + "/foreground"});
        TLcfgSaveData& loaded = after->game().state();
        loaded.LoadFromBytes(saved);
        const TLcfgScripter& scripter = loaded.scripter;
        if (edited) {
            // Its frames named the events and pages of a map that is no longer there.
            EXPECT_FALSE(scripter.IsRunning());
            EXPECT_EQ(scripter.waitCounter, 0);
            EXPECT_EQ(loaded.map.events.ById(1).x, 5) << "the events start from their pages";
        } else {
            ASSERT_EQ(scripter.FrameCount(), 1);
            EXPECT_EQ(scripter.Top().programCounter, 1);
            EXPECT_EQ(scripter.Top().ownerEventId, 1);
            EXPECT_EQ(scripter.waitCounter, 77);
            EXPECT_EQ(loaded.map.events.ById(1).x, 9);
        }
    }
}

// A saved frame without even its end line comes back with it, and ends when it runs; so does a
// frame whose saved number is not its place on the stack.
TEST(SavedInterpreter, AFrameSavedWithoutLinesOrItsNumberComesBackAndEnds) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    f.AddEvent(1, 1, 5, 5);
    f.tree.start.partyMapId = 1;
    auto test = f.Start("nolines");
    TLcfgSaveData& state = test->game().state();
    state.scripter.Start(0, TLcfEventScriptList{});
    state.scripter.Top().script.lines.clear();
    state.LoadFromBytes(state.SaveToBytes());
    ASSERT_EQ(state.scripter.FrameCount(), 1);
    EXPECT_EQ(state.scripter.Top().LineCount(), 1);
    EXPECT_EQ(state.scripter.Top().programCounter, 0);
    state.scripter.Step(test->game());
    EXPECT_FALSE(state.scripter.IsRunning());

    state.scripter.Start(0, TLcfEventScriptList{});
    state.scripter.Top().SetId(4);
    state.LoadFromBytes(state.SaveToBytes());
    ASSERT_EQ(state.scripter.FrameCount(), 1);
    state.scripter.Step(test->game());
    EXPECT_FALSE(state.scripter.IsRunning());
}

}  // namespace
}  // namespace zan
