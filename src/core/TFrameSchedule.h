// The frame schedule: frames at a fixed rate, re-anchored on whole seconds so that the rounding
// of the period never accumulates, restarted when the program falls too far behind.
#pragma once

#include <cstdint>

namespace zan {

class TFrameSchedule {
public:
    int FrameRate() const { return frameRate_; }
    // Values of 0 or less are ignored.
    void SetFrameRate(int rate);
    int MaxLag() const { return maxLag_; }
    // Values below 2 become 1.
    void SetMaxLag(int lag) { maxLag_ = lag < 2 ? 1 : lag; }
    double Period() const { return period_; }

    // Frame periods that `now` lies past the next frame's time, rounded to the nearest (ties to
    // even); negative when ahead.
    int Lag(std::uint64_t now) const;
    // The time after which the next frame may start: schedule base + frame index × period.
    double NextFrameTime() const { return static_cast<double>(base_) + index_ * period_; }
    // One frame has been scheduled.
    void Advance();
    void Reset(std::uint64_t now);
    // The draw rule of every frame loop: draw while the lag is below half the limit.
    bool ShouldDraw(std::uint64_t now) const { return Lag(now) < maxLag_ / 2; }

    std::uint64_t base() const { return base_; }
    int index() const { return index_; }

private:
    int frameRate_ = 20;
    int maxLag_ = 4;
    double period_ = 50.0;
    std::uint64_t base_ = 0;
    int index_ = 0;
};

}  // namespace zan
