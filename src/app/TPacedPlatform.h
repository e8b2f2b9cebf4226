// A recorded window run's platform: the headless backend's virtual clock and keys, paced to the
// wall clock, over a real window. The game so runs on the very time base of a headless run (the
// same frame times, input samples and dates), and sees only the keys taken from the real one at
// each frame wait: what a replay of the recording gives it.
#pragma once

#include <chrono>
#include <cstdint>

#include "core/TMultiInput.h"
#include "platform/headless/THeadlessPlatform.h"

namespace zan {

class TPacedPlatform final : public THeadlessPlatform {
public:
    // `real` shows the window and gives the keys; the fast-forward and screenshot keys are the
    // player's own and act as in any window run. The clock starts at the real one's date.
    TPacedPlatform(IPlatform& real, const TKeySet& fastForwardKeys, const TKeySet& screenshotKeys);

    // At a frame wait: the real keys (and joystick) become the keys held until the next one.
    // Returns the script keys of what the game sees of them.
    TKeySet TakeKeys();

    void SetClockRate(int times) override;
    // Sleeps until the wall clock reaches the virtual time, then moves to it. While another
    // program is active the time stands still and the game with it.
    void Idle(std::uint64_t untilMs) override;
    void PumpEvents(std::vector<TPlatformEvent>& events) override;
    void WaitEvent() override { real_.WaitEvent(); }
    void ApplyScreenMode(bool fullScreen, bool zoom) override {
        real_.ApplyScreenMode(fullScreen, zoom);
    }
    void Present(const TPixelView& picture) override { real_.Present(picture); }
    void SetCaption(const std::string& utf8Caption) override;
    void ShowMessage(const std::string& caption, const std::string& text) override {
        real_.ShowMessage(caption, text);
    }

private:
    IPlatform& real_;
    // Calibrated on the real joystick, never started: it only reads the joystick's buttons.
    TMultiInput joystick_;
    TKeySet fastForwardKeys_;
    TKeySet screenshotKeys_;
    bool anchored_ = false;
    std::chrono::steady_clock::time_point anchorWall_;
    std::uint64_t anchorMs_ = 0;
    std::vector<TPlatformEvent> realEvents_;
};

}  // namespace zan
