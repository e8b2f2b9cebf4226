// The paced platform.
#include "app/TPacedPlatform.h"

#include <thread>

#include "core/TInputRecorder.h"

namespace zan {
namespace {

// Further behind than this (a slow frame, a loaded machine), the wall clock is not caught up
// with: the game goes on at its pace from now, as the frame schedule does when it falls behind.
constexpr std::chrono::milliseconds kMaxBehind{250};

}  // namespace

TPacedPlatform::TPacedPlatform(IPlatform& real, const TKeySet& fastForwardKeys,
                               const TKeySet& screenshotKeys)
    : real_(real),
      joystick_(real),
      fastForwardKeys_(fastForwardKeys),
      screenshotKeys_(screenshotKeys) {
    SetStartDate(real.LocalDateTime());
}

TKeySet TPacedPlatform::TakeKeys() {
    const TKeySet real = real_.SampleKeys();
    std::uint16_t joystick = 0;
    TJoystickState state;
    if (!joystick_.joystickOff && real_.ReadJoystick(state))
        joystick = joystick_.JoystickButtons(state);
    const TKeySet script =
        TInputRecorder::ScriptKeys(real, joystick, joystick_.keyTable, fastForwardKeys_);
    // The player's own keys are held too, so that fast-forward and screenshots act; the game
    // takes the fast-forward keys out, and reads none of the screenshot keys left here.
    TKeySet held = script;
    if (fastForwardKeys_.Any() && real.Contains(fastForwardKeys_)) held |= fastForwardKeys_;
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        const auto key = static_cast<TKey>(i);
        if (!real.Has(key) || !screenshotKeys_.Has(key)) continue;
        TKeySet alone;
        alone.Set(key);
        if (!TInputRecorder::ScriptKeys(alone, 0, joystick_.keyTable, {}).Any()) held |= alone;
    }
    SetHeldKeys(held);
    return script;
}

void TPacedPlatform::SetClockRate(int times) {
    anchored_ = false;
    THeadlessPlatform::SetClockRate(times);
}

void TPacedPlatform::Idle(std::uint64_t untilMs) {
    if (!real_.IsActive()) {
        real_.WaitEvent();
        anchored_ = false;
        return;
    }
    const auto wall = std::chrono::steady_clock::now();
    if (!anchored_) {
        anchored_ = true;
        anchorWall_ = wall;
        anchorMs_ = NowMs();
    }
    if (untilMs > anchorMs_) {
        const auto due =
            anchorWall_ + std::chrono::microseconds((untilMs - anchorMs_) * 1000 /
                                                    static_cast<unsigned>(clockRate()));
        if (wall < due) {
            std::this_thread::sleep_until(due);
        } else if (wall - due > kMaxBehind) {
            anchorWall_ = wall;
            anchorMs_ = untilMs;
        }
    }
    THeadlessPlatform::Idle(untilMs);
}

void TPacedPlatform::PumpEvents(std::vector<TPlatformEvent>& events) {
    // The window's own events are handled; of them only a closed window reaches the game, whose
    // key presses come from the keys taken at the frame waits.
    realEvents_.clear();
    real_.PumpEvents(realEvents_);
    for (const TPlatformEvent& e : realEvents_) {
        if (e.kind == TPlatformEvent::evQuit) RequestQuit();
    }
    THeadlessPlatform::PumpEvents(events);
}

void TPacedPlatform::SetCaption(const std::string& utf8Caption) {
    THeadlessPlatform::SetCaption(utf8Caption);
    real_.SetCaption(utf8Caption);
}

}  // namespace zan
