// Play tests of the message commands: a script runs in the foreground interpreter while the
// message window types and takes scripted keys, frame by frame.
#include <gtest/gtest.h>

#include "ScriptFixtures.h"
#include "TRecordingSceneRequests.h"
#include "TTestGame.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TScriptState.h"
#include "script/TLcfgScripter.h"
#include "state/TLcfMessagePool.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {
namespace {

// Scripts run against the game's message window while keys are held and released on a test
// platform. In each frame the input is read first, then the window updates, then the interpreter
// steps, so what a script asks for meets the window's update in the following frame. Tests
// alternate between waiting for the window and pressing keys, then read the outcome from the
// window or from the switches, variables and gold the script changed. The game is reachable from
// outside, so a test can prepare its state before the first frame.
class TMessagePlay {
public:
    // Start only readies the script; its commands run in Step, so gold or scenes set after
    // construction still count.
    explicit TMessagePlay(const TLcfEventScriptList& script) {
        game().state().scripter.Start(0, script);
    }
    TGameContext& game() { return test.game(); }
    TLcfMessageWindow& window() { return game().messageWindow(); }
    bool Running() { return game().state().scripter.IsRunning(); }

    // One frame with `key` held (None: nothing held).
    void Frame(TKey key = TKey::None) {
        // A fresh set is handed over in every frame, so a key is released as soon as a frame does
        // not name it.
        TKeySet keys;
        if (key != TKey::None) keys.Set(key);
        test.platform.SetHeldKeys(keys);
        game().input().Sample();
        game().input().Poll();
        ++game().state().system.frameCount;
        window().Update();
        game().state().scripter.Step(game());
    }
    // Frames until the window waits for the player (or `limit` frames).
    void UntilWaiting(int limit = 200) {
        // At least one frame always runs before the check. FAIL returns from this helper alone, so
        // the calling test goes on after a timeout.
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (window().IsOpen() && window().AllTyped() && window().waitCounter == 0) return;
        }
        FAIL() << "the window never waited";
    }
    // A key pressed for one frame, then released.
    void Press(TKey key) {
        // The released frame lets the same key count as a new press next time; two Downs in a row
        // move the cursor twice.
        Frame(key);
        Frame();
    }
    // Frames until the script ends.
    void UntilDone(int limit = 200) {
        // The loop stops in the very frame the script ends, so a window that is still closing can
        // be checked right after it.
        for (int i = 0; i < limit && Running(); ++i) Frame();
        EXPECT_FALSE(Running());
    }

    TTestGame test;
};

// Builds a message, its choices and one case per answer, whose body turns switch 10 + answer on:
// answer 2 sets switch 12. Script's closing line is taken off first so the cases can follow the
// choices, and an empty line is put back at the end. The bodies have indent 1 to belong to the
// case above them.
TLcfEventScriptList Choices(int cancel, std::initializer_list<int> cases) {
    TLcfEventScriptList list = Script({{kMessage, 0, {}, "Pick one"}, {kChoices, 0, {cancel}}});
    list.lines.pop_back();
    for (int answer : cases) {
        TLcfEventScriptLine c;
        c.code = kChoiceCase;
        c.params = {answer};
        c.text = "Answer" + std::to_string(answer);
        list.lines.push_back(c);
        TLcfEventScriptLine body;
        body.code = kSwitches;
        body.indent = 1;
        body.params = {0, 10 + answer, 0, 0};  // switch 10 + answer ON
        list.lines.push_back(body);
    }
    list.lines.push_back(TLcfEventScriptLine{kChoicesEnd, 0, {}, {}});
    list.lines.emplace_back();
    return list;
}

TEST(MessagePlay, AMessageWithItsFaceIsShownAndClosed) {
    TMessagePlay play(Script({{kFace, 0, {5, 1, 0}, "Hero"},
                              {kMessage, 0, {}, "Hello"},
                              {kMessageMore, 0, {}, "there"},
                              {kSwitches, 0, {0, 1, 1, 0}}}));
    play.UntilWaiting();
    EXPECT_EQ(play.window().lines, (std::vector<std::string>{"Hello", "there"}));
    EXPECT_TRUE(ScriptFace(play.game()).visible);
    EXPECT_TRUE(ScriptFace(play.game()).right);
    for (int i = 0; i < 30; ++i) play.Frame();
    EXPECT_TRUE(play.window().IsOpen());  // no key, no close
    EXPECT_FALSE(SwitchOn(play.game(), 1));
    play.Press(TKey::Z);
    EXPECT_TRUE(play.window().IsClosing());
    // The script goes on while the window closes.
    play.UntilDone();
    EXPECT_TRUE(SwitchOn(play.game(), 1));
    EXPECT_TRUE(play.window().IsClosing());
    // Seven frames are a whole closing, so the window is gone however far it had already closed.
    for (int i = 0; i < 7; ++i) play.Frame();
    EXPECT_FALSE(play.window().IsShown());
}

// One message line and three choices make four lines, which still fit in one window. Two Downs
// lead from answer 0 to answer 2, hence switch 12 alone.
TEST(MessagePlay, AChoicePickedByTheCursorRunsItsCase) {
    TMessagePlay play(Choices(0, {0, 1, 2}));
    play.UntilWaiting();
    // The choices join the message in its window.
    EXPECT_EQ(play.window().lines,
              (std::vector<std::string>{"Pick one", "  Answer0", "  Answer1", "  Answer2"}));
    play.Press(TKey::Down);
    play.Press(TKey::Down);
    play.Press(TKey::X);  // cancel setting 0: the cancel key does nothing
    EXPECT_TRUE(play.window().IsOpen());
    play.Press(TKey::Z);
    play.UntilDone();
    EXPECT_FALSE(SwitchOn(play.game(), 10));
    EXPECT_FALSE(SwitchOn(play.game(), 11));
    EXPECT_TRUE(SwitchOn(play.game(), 12));
}

// A setting of n stands for answer n - 1: setting 5 runs the case of answer 4 and sets switch 14,
// setting 2 runs answer 1 and sets switch 11. The case of answer 4 adds no line to pick, so only
// two choices are counted.
TEST(MessagePlay, AChoiceCancelledRunsTheCancelCase) {
    // Cancel setting 5: cancel answers the case of its own, which is not shown.
    TMessagePlay play(Choices(5, {0, 1, 4}));
    play.UntilWaiting();
    EXPECT_EQ(play.window().ChoiceCount(), 2);
    play.Press(TKey::X);
    play.UntilDone();
    EXPECT_FALSE(SwitchOn(play.game(), 10));
    EXPECT_TRUE(SwitchOn(play.game(), 14));

    // Setting 2: cancel answers the second choice.
    TMessagePlay second(Choices(2, {0, 1}));
    second.UntilWaiting();
    second.Press(TKey::X);
    second.UntilDone();
    EXPECT_TRUE(SwitchOn(second.game(), 11));
}

// Two message lines and three choices would make five lines, one more than the case that still
// fits. The first Z therefore only ends the message, and the second one picks answer 0.
TEST(MessagePlay, ChoicesThatDoNotFitOpenAfterTheMessage) {
    TLcfEventScriptList list = Choices(0, {0, 1, 2});
    TLcfEventScriptLine more;
    more.code = kMessageMore;
    more.text = "second line";
    // The extra line goes in right behind the message command and before the choices, where it
    // continues that message.
    list.lines.insert(list.lines.begin() + 1, more);
    TMessagePlay play(list);
    play.UntilWaiting();
    EXPECT_EQ(play.window().lines, (std::vector<std::string>{"Pick one", "second line"}));
    play.Press(TKey::Z);
    play.UntilWaiting();
    EXPECT_EQ(play.window().ChoiceCount(), 3);
    play.Press(TKey::Z);
    play.UntilDone();
    EXPECT_TRUE(SwitchOn(play.game(), 10));
}

// The number command asks for three digits and stores them in variable 7. Each digit turns on its
// own without a borrow: Down on the middle 0 of 100 gives 9, so 190 and not 90.
TEST(MessagePlay, ANumberIsEnteredDigitByDigit) {
    TMessagePlay play(Script({{kMessage, 0, {}, "How many?"}, {kNumber, 0, {3, 7}}}));
    play.UntilWaiting();
    play.Frame();          // the digits take the cursor
    play.Press(TKey::Up);  // 100
    play.Press(TKey::Right);
    play.Press(TKey::Down);  // 190
    play.Press(TKey::Right);
    play.Press(TKey::Up);
    play.Press(TKey::Up);  // 192
    EXPECT_EQ(play.window().numberValue, 192);
    play.Press(TKey::Z);
    play.UntilDone();
    EXPECT_EQ(Variable(play.game(), 7), 192);
}

// Switch 1 records that the party stayed and switch 2 that it left; their lines have indent 1 to
// fall inside the branches.
TLcfEventScriptList Inn(int price) {
    return Script({{kInn, 0, {0, price}},
                   {kInnStay, 0},
                   {kSwitches, 1, {0, 1, 1, 0}},
                   {kInnLeave, 0},
                   {kSwitches, 1, {0, 2, 2, 0}},
                   {kInnEnd, 0}});
}

// Staying costs 100 - 30 = 70 gold left. With 10 gold against a price of 30, Z on the first choice
// does not end the script, even twice, and only Down and Z leave. A price of 0 stays without
// asking, so that case presses no key.
TEST(MessagePlay, TheInnIsAcceptedAndRefused) {
    const struct {
        const char* name;
        int gold;
        int price;
        std::vector<TKey> keys;
        int goldAfter;
        int switchOn;
        int innSequences;  // the field's stay at the inn
    } cases[] = {
        {"stay", 100, 30, {TKey::Z}, 70, 1, 1},
        {"leave", 100, 30, {TKey::Down, TKey::Z}, 100, 2, 0},
        {"cancel leaves", 100, 30, {TKey::X}, 100, 2, 0},
        {"too poor to stay", 10, 30, {TKey::Z, TKey::Z, TKey::Down, TKey::Z}, 10, 2, 0},
        {"free of charge", 5, 0, {}, 5, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMessagePlay play(Inn(c.price));
        auto recorder = std::make_unique<TRecordingSceneRequests>();
        // The reference is taken before the pointer is moved away; the recorder itself stays at
        // the same address, so its count can be read after the script ends.
        const TRecordingSceneRequests& scenes = *recorder;
        play.game().state().SetScenes(std::move(recorder));
        play.game().state().partyInfo.gold = c.gold;
        if (c.price > 0) {
            play.UntilWaiting();
            ASSERT_EQ(play.window().ChoiceCount(), 2);
            EXPECT_EQ(play.window().lines[0].substr(0, 2), "\\$");
            EXPECT_TRUE(play.window().moneyWindow.IsShown());
        }
        for (TKey key : c.keys) play.Press(key);
        play.UntilDone();
        EXPECT_EQ(play.game().state().partyInfo.gold, c.goldAfter);
        EXPECT_TRUE(SwitchOn(play.game(), c.switchOn));
        // The two switches are 1 and 2, so 3 minus the expected one names the other branch, which
        // must not have run.
        EXPECT_FALSE(SwitchOn(play.game(), 3 - c.switchOn));
        EXPECT_EQ(scenes.innSequences, c.innSequences);
    }
}

// An empty text ends a page. The first one closes the page of "Level up!", the second finds
// nothing to close, and the last two texts share the next page.
TEST(MessagePlay, PooledMessagesShowPageByPage) {
    TMessagePlay play(Script({}));
    // The empty script is dropped before any frame, so the window is fed by the pool alone.
    play.game().state().scripter.Reset();
    for (const char* text : {"Level up!", "", "", "New skill", "Another"}) {
        play.game().messagePool().Add(text);
    }
    play.UntilWaiting();
    EXPECT_EQ(play.window().lines, std::vector<std::string>{"Level up!"});
    EXPECT_FALSE(ScriptFace(play.game()).visible);
    play.Press(TKey::Z);
    play.UntilWaiting();
    // The second empty text found an empty window and was dropped.
    EXPECT_EQ(play.window().lines, (std::vector<std::string>{"New skill", "Another"}));
}

}  // namespace
}  // namespace zan
