// The headless backend: no window and no devices; a virtual clock that moves only when the player
// waits, and keys held as a script says, so that whole runs are deterministic and fast.
#pragma once

#include <functional>

#include "platform/IPlatform.h"

namespace zan {

class THeadlessPlatform : public IPlatform {
public:
    // The date the virtual clock starts at unless told otherwise: 1 January 2020, midnight.
    static constexpr double kStartDate = 43831.0;

    std::uint64_t NowMs() override { return now_; }
    double LocalDateTime() override { return startDate_ + static_cast<double>(now_) / 86400000.0; }
    // The date the clock started at (days since 30 December 1899, as LocalDateTime).
    void SetStartDate(double date) { startDate_ = date; }
    void SleepMs(std::uint32_t) override {}
    void Idle(std::uint64_t untilMs) override;
    void SetClockRate(int times) override { clockRate_ = times; }
    int clockRate() const { return clockRate_; }

    void StartSampler(std::uint32_t periodMs, std::function<void()> sample) override;
    void StopSampler() override { sample_ = nullptr; }

    void PumpEvents(std::vector<TPlatformEvent>& events) override;
    void WaitEvent() override {}

    void ApplyScreenMode(bool, bool) override {}
    void Present(const TPixelView&) override {}
    void SetCaption(const std::string& utf8Caption) override { caption_ = utf8Caption; }
    void ShowMessage(const std::string& caption, const std::string& text) override;
    bool IsActive() override { return true; }

    TKeySet SampleKeys() override;
    TKeySet HeldKeys() override { return held_; }
    TJoystickCaps JoystickCaps() override { return {}; }
    bool ReadJoystick(TJoystickState&) override { return false; }

    // The keys held from now on; keys that were not held before count as pressed.
    void SetHeldKeys(const TKeySet& keys);
    // The next event pump reports that the window was closed.
    void RequestQuit() { quitRequested_ = true; }
    // The window caption the player asked for.
    const std::string& caption() const { return caption_; }

private:
    std::uint64_t now_ = 0;
    double startDate_ = kStartDate;
    int clockRate_ = 1;
    std::uint32_t samplePeriod_ = 10;
    std::uint64_t nextSample_ = 10;
    std::function<void()> sample_;
    TKeySet held_;
    TKeySet latched_;   // pressed since the last sample
    TKeySet reported_;  // held at the last event pump
    std::string caption_;
    bool quitRequested_ = false;
};

}  // namespace zan
