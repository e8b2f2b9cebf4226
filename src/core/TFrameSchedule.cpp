// The frame schedule.
#include "core/TFrameSchedule.h"

#include <cmath>

namespace zan {

void TFrameSchedule::SetFrameRate(int rate) {
    if (rate <= 0) return;
    frameRate_ = rate;
    period_ = 1000.0 / rate;
    // Keeps index_ below the rate, as Advance does.
    if (index_ >= frameRate_) index_ = 0;
}

// At 20 frames a second with base 1000 and index 3 the next frame is due at 1150; at 1275 the lag
// is 125 / 50 = 2.5, which rounds to 2.
int TFrameSchedule::Lag(std::uint64_t now) const {
    const double behind = static_cast<double>(now) - NextFrameTime();
    return static_cast<int>(std::nearbyint(behind / period_));
}

void TFrameSchedule::Advance() {
    if (++index_ >= frameRate_) {
        base_ += 1000;
        index_ = 0;
    }
}

void TFrameSchedule::Reset(std::uint64_t now) {
    base_ = now;
    index_ = 0;
}

}  // namespace zan
