// The input object: key repeat, direction choice, Alt, presses between polls.
#include <gtest/gtest.h>

#include <initializer_list>

#include "KeySets.h"
#include "core/TMultiInput.h"
#include "platform/headless/THeadlessPlatform.h"

namespace zan {
namespace {

class MultiInputTest : public ::testing::Test {
protected:
    // One frame: the keys are held for one 10 ms sample, then the frame polls.
    void Frame(std::initializer_list<TKey> keys) {
        platform.SetHeldKeys(Keys(keys));
        input.Sample();
        input.Poll();
    }

    THeadlessPlatform platform;
    TMultiInput input{platform};
};

TEST_F(MultiInputTest, HeldKeyRepeatsAtOnceThenAfter23FramesThenEvery4) {
    std::vector<int> signals;
    for (int frame = 1; frame <= 40; ++frame) {
        Frame({TKey::Down});
        if (input.repeatButtons == btDown) signals.push_back(frame);
        EXPECT_TRUE(input.repeatButtons == 0 || input.repeatButtons == btDown);
    }
    EXPECT_EQ(signals, (std::vector<int>{1, 24, 28, 32, 36, 40}));
}

TEST_F(MultiInputTest, SecondPressRestartsRepeatWithHigherButton) {
    Frame({TKey::Down});
    for (int i = 0; i < 10; ++i) Frame({TKey::Down});
    Frame({TKey::Down, TKey::Space});  // decision (bit 4) is higher than down (bit 0)
    EXPECT_EQ(input.repeatButtons, btDecision);
    EXPECT_EQ(input.repeatButton, 4);
    Frame({TKey::Down, TKey::Space});
    EXPECT_EQ(input.repeatButtons, 0);
    // A released repeat button gives no signal and keeps its count.
    const int count = input.repeatCount;
    Frame({TKey::Down});
    EXPECT_EQ(input.repeatButtons, 0);
    EXPECT_EQ(input.repeatCount, count);
}

TEST_F(MultiInputTest, DirectionFollowsTheAxisPressedLast) {
    struct Step {
        std::initializer_list<TKey> keys;
        int direction;
    };
    const Step steps[] = {
        {{TKey::Right}, 6},
        {{TKey::Right, TKey::Down}, 2},  // down pressed later wins
        {{TKey::Right}, 6},
        {{}, 0},
        {{TKey::Down}, 2},
        {{TKey::Down, TKey::Right}, 6},
        {{TKey::Left, TKey::Right}, 0},  // opposite keys cancel
        {{TKey::Up, TKey::Down, TKey::Left}, 4},
        {{TKey::K}, 8},
        {{TKey::Kp4}, 4},
    };
    for (const Step& step : steps) {
        Frame(step.keys);
        EXPECT_EQ(input.inputDirection, step.direction);
    }
}

TEST_F(MultiInputTest, AltDisablesKeyboardButtonsButNotShiftAndCtrl) {
    Frame({TKey::Alt, TKey::Enter, TKey::Shift, TKey::Ctrl, TKey::MouseLeft});
    EXPECT_EQ(input.heldButtons, btShift | btCtrl | btMouseLeft);
    Frame({TKey::Enter});
    EXPECT_EQ(input.heldButtons, btDecision);
    EXPECT_EQ(input.pressedButtons, btDecision);
}

// The player's own keys, held together, are none of the game's; one of them alone still is.
TEST_F(MultiInputTest, ThePlayersOwnKeysHeldTogetherAreNotTheGames) {
    input.playerKeys = Keys({TKey::Shift, TKey::Tab});
    const struct {
        std::initializer_list<TKey> keys;
        std::uint16_t held;
    } cases[] = {
        {{TKey::Shift, TKey::Tab}, 0},
        {{TKey::Shift, TKey::Tab, TKey::Down}, btDown},
        {{TKey::Shift}, btShift},
        {{TKey::Shift, TKey::Ctrl}, btShift | btCtrl},
        {{TKey::Tab, TKey::Enter}, btDecision},
    };
    for (const auto& c : cases) {
        Frame(c.keys);
        EXPECT_EQ(input.heldButtons, c.held);
    }
}

TEST_F(MultiInputTest, PressAndReleaseBetweenPollsIsPressedNotHeld) {
    platform.SetHeldKeys(Keys({TKey::Z}));
    input.Sample();
    platform.SetHeldKeys({});
    input.Sample();
    input.Poll();
    EXPECT_EQ(input.pressedButtons, btDecision);
    EXPECT_EQ(input.heldButtons, 0);
    input.Poll();
    EXPECT_EQ(input.pressedButtons, 0);
}

TEST_F(MultiInputTest, AKeyTooShortForASampleIsStillSeen) {
    platform.SetHeldKeys(Keys({TKey::X}));
    platform.SetHeldKeys({});
    input.Sample();
    input.Poll();
    EXPECT_EQ(input.pressedButtons, btCancel);
}

TEST_F(MultiInputTest, JoystickDeadZoneIsAQuarterOfEachHalfRange) {
    EXPECT_EQ(input.joystickLowX, 32767 - 8191);
    EXPECT_EQ(input.joystickHighX, 32767 + 8191);
    // None attached at start: still read, so that one plugged in later works.
    EXPECT_FALSE(input.joystickOff);
}

}  // namespace
}  // namespace zan
