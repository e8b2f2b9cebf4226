// The display device.
#include "core/TVeloraDraw.h"

#include <cmath>

#include "core/VeloraExceptions.h"
#include "graphics/TVeloraBoard.h"

namespace zan {

TVeloraDraw::TVeloraDraw(IPlatform& platform)
    : platform_(platform), board_(std::make_unique<TVeloraBoard>(320, 240)) {
    ResetSchedule();
}

TVeloraDraw::~TVeloraDraw() = default;

void TVeloraDraw::Open() {
    opened_ = true;
    platform_.ApplyScreenMode(screenMode_ == smFullScreen, screenZoom_);
    ResetSchedule();
}

void TVeloraDraw::Present() {
    if (!board_) return;
    const TBoardView view = board_->View();
    platform_.Present({view.pixels, view.width, view.height, view.pitch});
}

void TVeloraDraw::SetScreenMode(TScreenMode mode) {
    if (mode == screenMode_) return;
    screenMode_ = mode;
    if (opened_) platform_.ApplyScreenMode(screenMode_ == smFullScreen, screenZoom_);
    ResetSchedule();
}

void TVeloraDraw::SetScreenZoom(bool zoom) {
    if (zoom == screenZoom_) return;
    screenZoom_ = zoom;
    // In full screen the board always fills the screen as far as its proportions allow; the
    // zoom takes effect in the window.
    if (opened_ && screenMode_ == smWindow) platform_.ApplyScreenMode(false, screenZoom_);
    ResetSchedule();
}

void TVeloraDraw::PumpMessages() {
    events_.clear();
    platform_.PumpEvents(events_);
    for (const TPlatformEvent& e : events_) {
        if (e.kind == TPlatformEvent::evQuit) {
            terminating_ = true;
            continue;
        }
        if (!inMain) continue;
        if ((e.key == TKey::F4 && !e.alt) || (e.key == TKey::Enter && e.alt)) {
            ToggleScreenMode();
        } else if (e.key == TKey::F5) {
            SetScreenZoom(!screenZoom_);
        } else if (e.key == TKey::F12) {
            RaiseReset();
        }
    }
    if (terminating_ || (stopRequested && stopRequested())) throw EVeloraDrawAbort();
}

void TVeloraDraw::RaiseReset() {
    throw EVeloraDrawReset();
}

void TVeloraDraw::WaitFrame() {
    const long number = ++frameWaits_;
    if (onFrameWait) onFrameWait(number);
    for (;;) {
        platform_.SleepMs(1);
        if (Lag() > schedule_.MaxLag()) ResetSchedule();
        const std::uint64_t t0 = platform_.NowMs();
        // Wait until the current time is later than the next frame's time.
        for (;;) {
            PumpMessages();
            const double next = schedule_.NextFrameTime();
            if (static_cast<double>(platform_.NowMs()) > next) break;
            platform_.Idle(static_cast<std::uint64_t>(std::floor(next)) + 1);
        }
        schedule_.Advance();
        if (static_cast<double>(platform_.NowMs()) > t0 + 2 * schedule_.Period()) {
            ResetSchedule();
        }
        if (platform_.IsActive()) break;
        // Another program is active: the game stands still until it is ours again.
        platform_.WaitEvent();
        ResetSchedule();
    }
    if (afterFrameWait) afterFrameWait(number);
}

}  // namespace zan
