// The interpreter core: the skip rule over indented lists, calls and their limit, the command
// cap, the parallel pass, the start order of events and saving a running stack.
#include <gtest/gtest.h>

#include <vector>

#include "ScriptFixtures.h"
#include "TTestGame.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "party/TScriptState.h"
#include "script/TLcfgRegularScripter.h"
#include "script/TLcfgScripter.h"
#include "script/commands/TCommandTable.h"

namespace zan {
namespace {

constexpr int32_t kTrue = 8;  // the condition "started by the decision key", set on the frame
// A condition number under which the branch is not taken, so a list can force its else side.
constexpr int32_t kFalse = 99;

// Runs a list to its end, one command at a time; returns the texts of the comments executed.
std::string Trace(TGameContext& game, const TLcfEventScriptList& list, int presetAnswer = -1) {
    // The scripter is local, so the lists leave the game's own interpreter alone and a case can't
    // inherit frames from the one before it.
    TLcfgScripter scripter;
    scripter.Start(0, list);
    scripter.Top().startedByDecisionKey = 1;
    // Takes the place of the choice command: the answer goes into the branch state of indent 0,
    // where the choice cases at that indent look for it. With -1 nothing is written.
    if (presetAnswer >= 0) scripter.Top().Branch(0) = static_cast<uint8_t>(presetAnswer);
    std::string out;
    // The bound stops a list that loops for ever. The mark added to the result then makes the
    // comparison fail, even if the letters before it were right.
    for (int i = 0; i < 500 && scripter.IsRunning(); ++i) {
        const TLcfgScriptData& frame = scripter.Top();
        // The line is read before it is executed, because ExecuteOne moves the program counter and
        // may remove the frame these references point into.
        const TLcfEventScriptLine& line = frame.LineAt(frame.programCounter);
        if (line.code == kComment) out += line.text;
        scripter.ExecuteOne(game);
    }
    return scripter.IsRunning() ? out + "(still running)" : out;
}

TLineRow C(const char* text, int32_t indent = 0) {
    return {kComment, indent, {}, text};
}

TEST(Interpreter, BlocksRunOrAreSkippedByIndent) {
    TTestGame test;
    // A break goes on after the next loop end, whichever loop that line belongs to. In "break
    // before an inner loop ends the inner one" the first break stands in the outer loop but finds
    // the inner loop's end, so c still runs and the second break leaves the outer loop: "acz". A
    // break that finds no loop end finishes the list, while a jump without its label just goes on
    // to the next line.
    const struct {
        const char* name;
        TLcfEventScriptList list;
        int answer;
        const char* trace;
    } cases[] = {
        {"true, no else", Script({{kIf, 0, {kTrue}}, C("a", 1), {kIfEnd}, C("z")}), -1, "az"},
        {"false, no else", Script({{kIf, 0, {kFalse}}, C("a", 1), {kIfEnd}, C("z")}), -1, "z"},
        {"true with else",
         Script({{kIf, 0, {kTrue}}, C("a", 1), {kElse}, C("b", 1), {kIfEnd}, C("z")}), -1, "az"},
        {"false with else",
         Script({{kIf, 0, {kFalse}}, C("a", 1), {kElse}, C("b", 1), {kIfEnd}, C("z")}), -1, "bz"},
        {"nested branches",
         Script({{kIf, 0, {kTrue}},
                 {kIf, 1, {kFalse}},
                 C("a", 2),
                 {kElse, 1},
                 C("b", 2),
                 {kIfEnd, 1},
                 C("c", 1),
                 {kElse},
                 C("d", 1),
                 {kIfEnd},
                 C("z")}),
         -1, "bcz"},
        {"choice answer 2 runs only its case",
         Script({{kChoiceCase, 0, {0}},
                 C("a", 1),
                 {kChoiceCase, 0, {1}},
                 C("b", 1),
                 {kChoiceCase, 0, {2}},
                 C("c", 1),
                 {kChoicesEnd},
                 C("z")}),
         2, "cz"},
        {"break leaves the loop",
         Script({{kLoop}, C("a", 1), {kBreak, 1}, C("b", 1), {kLoopEnd}, C("z")}), -1, "az"},
        {"loop repeats until the break",
         Script({{kLoop},
                 C("a", 1),
                 {kIf, 1, {kFalse}},
                 {kIfEnd, 1},
                 {kJump, 1, {1}},
                 {kLoopEnd},
                 {kLabel, 0, {1}},
                 C("z")}),
         -1, "az"},
        {"break in an inner loop",
         Script({{kLoop},
                 C("a", 1),
                 {kLoop, 1},
                 C("b", 2),
                 {kBreak, 2},
                 {kLoopEnd, 1},
                 C("c", 1),
                 {kBreak, 1},
                 {kLoopEnd},
                 C("z")}),
         -1, "abcz"},
        {"break before an inner loop ends the inner one",
         Script({{kLoop},
                 C("a", 1),
                 {kBreak, 1},
                 {kLoop, 1},
                 C("b", 2),
                 {kLoopEnd, 1},
                 C("c", 1),
                 {kBreak, 1},
                 {kLoopEnd},
                 C("z")}),
         -1, "acz"},
        {"jump to a label", Script({{kJump, 0, {7}}, C("a"), {kLabel, 0, {7}}, C("b")}), -1, "b"},
        {"jump to the first of two labels",
         Script({{kJump, 0, {3}}, C("a"), {kLabel, 0, {3}}, C("b"), {kLabel, 0, {3}}, C("c")}), -1,
         "bc"},
        {"jump to a missing label", Script({{kJump, 0, {9}}, C("a")}), -1, "a"},
        {"loop end without a start", Script({C("a"), {kLoopEnd}, C("b")}), -1, "ab"},
        {"break without a loop end", Script({C("a"), {kBreak}, C("b")}), -1, "a"},
        {"unknown code passed over", Script({C("a"), {99999, 0, {1, 2}}, C("b")}), -1, "ab"},
        {"end event processing", Script({C("a"), {kEndEvent}, C("b")}), -1, "a"},
        {"indent without its closing line", Script({{kIf, 2, {kFalse}}, C("a", 3)}), -1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trace(test.game(), c.list, c.answer), c.trace) << c.name;
    }
}

TEST(Interpreter, CommentContinuationLinesArePassedOver) {
    TTestGame test;
    TLcfgScripter scripter;
    scripter.Start(0, Script({C("a"), {kCommentMore}, {kCommentMore}, C("b")}));
    EXPECT_TRUE(scripter.ExecuteOne(test.game()));
    EXPECT_EQ(scripter.Top().programCounter, 3);
}

TEST(Interpreter, CallsNestUpTo1001FramesThenFail) {
    TTestGame test;
    auto& common = test.game().database().commonEvents.FindOrCreate(1);
    // The common event calls itself, so the stack can only grow.
    common.script = Script({{kCall, 0, {0, 1}}});
    TLcfgScripter scripter;
    scripter.Start(0, common.script);
    try {
        // Each command adds a frame to the one Start made: 1000 calls bring the stack to 1001, and
        // the next one throws and leaves those frames in place. The count of 2000 only keeps the
        // loop finite if no limit applies.
        for (int i = 0; i < 2000; ++i) scripter.ExecuteOne(test.game());
        FAIL() << "no error";
    } catch (const EScriptCallLimit& e) {
        EXPECT_STREQ(e.what(), "Events Call Limit Exceeded");
        EXPECT_EQ(scripter.FrameCount(), 1001);
    }
    // A call resumes its caller after the call line.
    common.script = Script({C("x")});
    TLcfgScripter caller;
    caller.Start(0, Script({{kCall, 0, {0, 1}}, C("after")}));
    caller.ExecuteOne(test.game());
    ASSERT_EQ(caller.FrameCount(), 2);
    caller.ExecuteOne(test.game());
    caller.ExecuteOne(test.game());
    ASSERT_EQ(caller.FrameCount(), 1);
    EXPECT_EQ(caller.Top().programCounter, 1);
    // There is no common event 5, so the call fails with a lookup error instead of being passed
    // over.
    EXPECT_THROW(Trace(test.game(), Script({{kCall, 0, {0, 5}}})), ELookupError);
}

TEST(Interpreter, AStepStopsAtTheCommandCapAndGoesOnNextFrame) {
    TTestGame test;
    TLcfgScripter scripter;
    // An empty loop never ends by itself, so that Step returns at all shows the cap at work.
    scripter.Start(0, Script({{kLoop}, {kLoopEnd}}));
    scripter.Step(test.game());
    EXPECT_TRUE(scripter.IsRunning());
    // 10000 commands alternate between the loop's two lines and leave it at its start.
    EXPECT_EQ(scripter.Top().programCounter, 1);

    TLcfEventScriptList labels;
    // More lines than two steps can run, so both steps stop at the cap and not at the end of the
    // list. Labels do nothing when executed, so the counter equals the number of commands run. The
    // list is built by hand here and needs its own closing line.
    labels.lines.resize(25000);
    for (auto& line : labels.lines) line.code = kLabel;
    labels.lines.emplace_back();
    scripter.Start(0, labels);
    scripter.Step(test.game());
    EXPECT_EQ(scripter.Top().programCounter, TLcfgBaseScripter::kCommandsPerFrame);
    scripter.Step(test.game());
    EXPECT_EQ(scripter.Top().programCounter, 2 * TLcfgBaseScripter::kCommandsPerFrame);
}

TEST(Interpreter, AParallelProcessRunsOnePassPerFrame) {
    TTestGame test;
    TLcfgRegularScripter parallel;
    // A list of only its end line yields once per frame and never ends.
    for (int frame = 0; frame < 3; ++frame) {
        // Run gets the list anew each frame, as the caller of a parallel process would pass it.
        // The end line puts the counter back to 0 and keeps the frame, where an ordinary script
        // would finish.
        parallel.Run(test.game(), 0, Script({}));
        ASSERT_TRUE(parallel.IsRunning());
        EXPECT_EQ(parallel.Top().programCounter, 0);
    }
    TLcfgRegularScripter pass;
    pass.Run(test.game(), 0, Script({{kLabel}, {kLabel}, {kLabel}}));
    EXPECT_EQ(pass.Top().programCounter, 0);
    // A frame called from the process ends as usual, back into the process.
    TLcfgRegularScripter calling;
    // Two frames: "a" is the process itself and "b" a call made from it. The step ends "b" and
    // removes its frame, but the end of "a" only yields, so one frame is left.
    calling.Start(0, Script({C("a")}));
    calling.Push(0, Script({C("b")}));
    calling.Step(test.game());
    EXPECT_EQ(calling.FrameCount(), 1);
}

// A map event of the current map whose one page holds `commands`, asking to start.
TLcfgEventItem& AddRequestingEvent(TGameContext& game, int32_t id,
                                   const TLcfEventScriptList& commands) {
    // An event has two halves joined by its id: the commands are in the loaded map, while the
    // request and the other running flags are in the game state. Both are needed before the
    // interpreter can start it.
    game.map().events.FindOrCreate(id).pages.ItemAt(0)->script = commands;
    TLcfgEventItem& event = game.state().map.events.Add(id);
    event.startRequested = 1;
    return event;
}

TEST(Interpreter, RequestedEventRunsBeforeAnAutoStartCommonEvent) {
    TTestGame test;
    auto& common = test.game().database().commonEvents.FindOrCreate(1);
    // Trigger 3 makes the common event ready to start by itself from the first step, so it
    // competes with the requested events below.
    common.trigger = 3;
    common.script = Script({{kLabel}});
    // Event 3 is erased, so event 4's request is taken; event 7 keeps its own for later.
    TLcfgEventItem& erased =
        AddRequestingEvent(test.game(), 3, Script({{kSwitches, 0, {0, 9, 9, 0}}}));
    erased.active = 0;
    TLcfgEventItem& taken =
        AddRequestingEvent(test.game(), 4, Script({{kErase}, {kMessage, 0, {}, "hi"}}));
    TLcfgEventItem& later = AddRequestingEvent(test.game(), 7, Script({{kLabel}}));
    TLcfgScripter& scripter = test.game().state().scripter;
    // One step does it all: it drops event 3's request, takes event 4's, erases that event and
    // stops at the message, which has to be answered first.
    scripter.Step(test.game());
    ASSERT_EQ(scripter.FrameCount(), 2);
    EXPECT_EQ(scripter.Top().ownerEventId, 4);
    EXPECT_FALSE(erased.startRequested);
    EXPECT_FALSE(taken.startRequested);
    // The search ends at the first event that can run, so a request further on is left as it was
    // and can be taken later.
    EXPECT_TRUE(later.startRequested);
    EXPECT_FALSE(taken.active);  // erased, and the script went on to its message
    EXPECT_TRUE(scripter.awaitingMessage);
    EXPECT_FALSE(SwitchOn(test.game(), 9));  // the erased event's commands never ran
}

TEST(Interpreter, EndingTheLastFrameOfAnEventFinishesItsRun) {
    TTestGame test;
    TLcfgEventItem& event = AddRequestingEvent(test.game(), 2, Script({{kLabel}}));
    event.frozen = 1;  // as a started event is while its commands run
    TLcfgScripter scripter;
    // Two frames belong to event 2, the upper one with nothing but its end line. The event may be
    // released only when the lower one has ended too.
    scripter.Start(2, Script({{kLabel}}));
    scripter.Push(2, Script({}));
    // Ends the upper frame. The event stays frozen, since a frame of its own is still on the
    // stack.
    scripter.ExecuteOne(test.game());
    EXPECT_TRUE(event.frozen);
    // The label of the lower frame runs first, then its end line empties the stack and releases
    // the event.
    scripter.ExecuteOne(test.game());
    scripter.ExecuteOne(test.game());
    EXPECT_FALSE(scripter.IsRunning());
    EXPECT_FALSE(event.frozen);
}

TEST(Interpreter, CallingAnEventPageNamesWhatIsMissing) {
    // Id 10005 stands for the event whose commands make the call, here event 2, so the first two
    // rows reach the same page. Event 6 doesn't exist, and event 2 has no page 4.
    const struct {
        int32_t eventId, page;
        const char* error;  // null: the page's commands run in a frame of the event
    } cases[] = {{2, 1, nullptr},
                 {10005, 1, nullptr},
                 {6, 1, "Invalid Event Name"},
                 {2, 4, "Invalid Event Page"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eventId << "/" << c.page);
        // A new game for each row, so that switch 9 turned on by one row can't make the next one
        // pass.
        TTestGame test;
        AddRequestingEvent(test.game(), 2, Script({{kSwitches, 0, {0, 9, 9, 0}}}));
        TLcfgScripter scripter;
        // A first parameter of 1 calls a page of a map event, given by event id and page number.
        // The calls above pass 0 and the id of a common event.
        scripter.Start(2, Script({{kCall, 0, {1, c.eventId, c.page}}}));
        if (c.error) {
            try {
                scripter.ExecuteOne(test.game());
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
            continue;
        }
        scripter.ExecuteOne(test.game());
        ASSERT_EQ(scripter.FrameCount(), 2);
        EXPECT_EQ(scripter.Top().ownerEventId, 2);
        scripter.ExecuteOne(test.game());
        EXPECT_TRUE(SwitchOn(test.game(), 9));
    }
}

TEST(Interpreter, ARunningStackIsSavedAndReadBack) {
    TTestGame test;
    TLcfgScripter scripter;
    // The condition is at indent 1 so that the saved branch state has more than one entry.
    scripter.Start(6, Script({C("a"), {kIf, 1, {kFalse}}, {kIfEnd, 1}, C("b", 0)}));
    scripter.Top().startedByDecisionKey = 1;
    scripter.ExecuteOne(test.game());
    // The comment took the counter from 0 to 1. The false condition now notes its result at indent
    // 1 and skips to its closing line, number 2.
    scripter.ExecuteOne(test.game());
    // The wait belongs to the scripter and not to a frame, so it has to be saved beside the stack.
    scripter.waitCounter = 12;
    TWriteStream out;
    scripter.SaveToStream(out);
    TLcfgScripter loaded;
    TReadStream in(out.Bytes());
    loaded.LoadFromStream(in);
    ASSERT_EQ(loaded.FrameCount(), 1);
    const TLcfgScriptData& frame = loaded.Top();
    EXPECT_EQ(frame.programCounter, 2);
    EXPECT_EQ(frame.ownerEventId, 6);
    EXPECT_EQ(frame.startedByDecisionKey, 1);
    // One entry for each indent: 0 was never set, and 1 holds the mark of the false condition.
    // Without it a loaded game could not tell which side of a branch to run.
    EXPECT_EQ(*frame.branchState, (std::vector<uint8_t>{0, 1}));
    // The four rows given plus the end line that Script adds.
    EXPECT_EQ(frame.LineCount(), 5);
    EXPECT_EQ(frame.LineAt(3).text, "b");
    EXPECT_EQ(loaded.waitCounter, 12);
}

TEST(Interpreter, CommandTableRowsAndTheirHandlers) {
    // Every row of the command table, and whether this build handles it.
    const std::vector<int32_t> handled = {
        0,     10110, 10120, 10130, 10140, 10150, 10210, 10220, 10230, 10310, 10320, 10330, 10410,
        10420, 10430, 10440, 10450, 10460, 10470, 10480, 10490, 10500, 10610, 10620, 10630, 10640,
        10650, 10660, 10670, 10680, 10690, 10710, 10720, 10730, 10740, 10810, 10820, 10830, 10840,
        10850, 10860, 10870, 10910, 10920, 11010, 11020, 11030, 11040, 11050, 11060, 11070, 11110,
        11120, 11130, 11210, 11310, 11320, 11330, 11340, 11350, 11410, 11510, 11520, 11530, 11540,
        11550, 11560, 11610, 11710, 11720, 11740, 11750, 11810, 11820, 11830, 11840, 11910, 11930,
        11950, 11960, 12010, 12110, 12120, 12210, 12220, 12310, 12320, 12330, 12410, 12420, 12510,
        13110, 13120, 13130, 13150, 13210, 13260, 13310, 13410, 20140, 20710, 20711, 20712, 20720,
        20721, 20730, 20731, 22010, 22210, 23310};
    // Empty: each row of the table has a handler. A new row must be added to one of these two
    // lists, at its place in the table, because the comparison below also checks the order.
    const std::vector<int32_t> passedOver = {};
    std::vector<int32_t> gotHandled, gotPassed;
    for (const TCommandRow& row : CommandTable()) {
        (row.handler ? gotHandled : gotPassed).push_back(row.code);
        // The address is compared, not just the code, so two rows with the same code would fail
        // here.
        EXPECT_EQ(FindCommand(row.code), &row);
    }
    EXPECT_EQ(gotHandled, handled);
    EXPECT_EQ(gotPassed, passedOver);
    // Codes without a row give null, whether they fall between two rows or below the first.
    EXPECT_EQ(FindCommand(20110), nullptr);
    EXPECT_EQ(FindCommand(-1), nullptr);
}

}  // namespace
}  // namespace zan
