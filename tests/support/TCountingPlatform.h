// The headless platform, counting the pictures it is given to show and keeping the clock rates
// it is asked for.
#pragma once

#include "platform/headless/THeadlessPlatform.h"

namespace zan::test {

// Passes platform calls on to a headless platform it owns, so clock, input and events behave as
// they do there. Two calls are treated differently: a picture to present is counted and goes no
// further, and a clock rate is noted before it is passed on. A test reads the totals from the
// public members and can reach the inner platform directly.
class TCountingPlatform final : public IPlatform {
public:
    std::uint64_t NowMs() override { return inner.NowMs(); }
    double LocalDateTime() override { return inner.LocalDateTime(); }
    void SleepMs(std::uint32_t ms) override { inner.SleepMs(ms); }
    void Idle(std::uint64_t untilMs) override { inner.Idle(untilMs); }
    // Repeated rates are all kept, in order, so a test can see each request and not just the last.
    void SetClockRate(int times) override {
        rates.push_back(times);
        inner.SetClockRate(times);
    }
    void StartSampler(std::uint32_t periodMs, std::function<void()> sample) override {
        inner.StartSampler(periodMs, std::move(sample));
    }
    void StopSampler() override { inner.StopSampler(); }
    void PumpEvents(std::vector<TPlatformEvent>& events) override { inner.PumpEvents(events); }
    void WaitEvent() override { inner.WaitEvent(); }
    void ApplyScreenMode(bool fullScreen, bool zoom) override {
        inner.ApplyScreenMode(fullScreen, zoom);
    }
    // The pixels are dropped; the inner platform never learns of the picture.
    void Present(const TPixelView&) override { ++presents; }
    void SetCaption(const std::string& caption) override { inner.SetCaption(caption); }
    void ShowMessage(const std::string& caption, const std::string& text) override {
        inner.ShowMessage(caption, text);
    }
    bool IsActive() override { return inner.IsActive(); }
    TKeySet SampleKeys() override { return inner.SampleKeys(); }
    TKeySet HeldKeys() override { return inner.HeldKeys(); }
    TJoystickCaps JoystickCaps() override { return inner.JoystickCaps(); }
    bool ReadJoystick(TJoystickState& state) override { return inner.ReadJoystick(state); }

    THeadlessPlatform inner;
    long presents = 0;
    std::vector<int> rates;  // every clock rate asked for
};

}  // namespace zan::test
