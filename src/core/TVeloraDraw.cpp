// The display device.
#include "core/TVeloraDraw.h"

#include <algorithm>
#include <cmath>

#include "core/VeloraExceptions.h"
#include "graphics/TVeloraBoard.h"
#include "platform/TMovie.h"

namespace zan {

namespace {

// A movie's time moves on with the clock, but by no more than this at one frame: after a slow
// frame the movie goes on where it was rather than leaping.
constexpr std::uint64_t kMaxMovieStepMs = 100;

}  // namespace

TVeloraDraw::TVeloraDraw(IPlatform& platform)
    : platform_(platform), board_(std::make_unique<TVeloraBoard>(320, 240)) {
    ResetSchedule();
}

TVeloraDraw::~TVeloraDraw() = default;

long TVeloraDraw::moviePicture() const {
    return movie_ ? movie_->PictureNumber() : 0;
}

void TVeloraDraw::DrawMoviePicture() {
    const TPixelView picture = movie_->Picture();
    if (!picture.pixels || !board_) return;
    const TBoardView view = board_->View();
    const int left = std::max(movieRect_.left, 0);
    const int top = std::max(movieRect_.top, 0);
    const int right = std::min({movieRect_.left + picture.width, movieRect_.right, view.width});
    const int bottom = std::min({movieRect_.top + picture.height, movieRect_.bottom, view.height});
    for (int y = top; y < bottom; ++y) {
        const std::uint16_t* from =
            picture.pixels + static_cast<std::ptrdiff_t>(y - movieRect_.top) * picture.pitch +
            (left - movieRect_.left);
        std::copy(from, from + std::max(right - left, 0),
                  view.pixels + static_cast<std::ptrdiff_t>(y) * view.pitch + left);
    }
}

void TVeloraDraw::PlayMovie(const std::string& path, int x, int y, int width, int height,
                            const TMovieCall& call) {
    if (!movieOpener_ || moviePlaying_) return;
    // However it ends (its end, a skip, an error, a reset or a closed window), the picture is
    // the game's again.
    struct TMovieEnd {
        TVeloraDraw& draw;
        TMovieAudioSink* audio;
        ~TMovieEnd() {
            if (audio) audio->SetPaused(false);
            draw.movieAudio_ = nullptr;
            draw.moviePlaying_ = false;
            draw.movie_.reset();
            draw.movieRect_ = {};
            draw.movieFile_.clear();
            draw.ResetSchedule();
        }
    } end{*this, call.audio};
    movieAudio_ = call.audio;
    // Far beyond the board is as good as anywhere there; the sums stay in range.
    constexpr int kFar = 1 << 20;
    x = std::clamp(x, -kFar, kFar);
    y = std::clamp(y, -kFar, kFar);
    width = std::clamp(width, 0, kFar);
    height = std::clamp(height, 0, kFar);
    movieRect_ = {x, y, x + width, y + height};
    movieFile_ = path;
    movie_ = movieOpener_->Open(path, width, height, call.audio, call.sampleRate);
    moviePlaying_ = true;
    // The movie's own time: its pictures come when their timestamps say, whatever the game's
    // frame rate; a headless run's virtual clock moves it as it moves the game.
    double seconds = 0;
    std::uint64_t last = platform_.NowMs();
    while (movie_->AdvanceTo(seconds)) {
        DrawMoviePicture();
        Present();
        const std::uint64_t stoodBefore = stoodStillMs_;
        WaitFrame();
        const std::uint64_t now = platform_.NowMs();
        // Time that stood still behind another program does not count.
        const std::uint64_t stood = stoodStillMs_ - stoodBefore;
        const std::uint64_t step = now - last > stood ? now - last - stood : 0;
        seconds += static_cast<double>(std::min(step, kMaxMovieStepMs)) / 1000.0;
        last = now;
        if (movieSkip && call.skipPressed && call.skipPressed()) break;
    }
}

void TVeloraDraw::Open() {
    opened_ = true;
    platform_.ApplyScreenMode(screenMode_ == smFullScreen, screenZoom_);
    ResetSchedule();
}

void TVeloraDraw::Present() {
    // Fast-forward shows one frame in so many; the rest are run but not shown.
    if (speed_ > 1 && frameWaits_ % speed_ != 0) {
        presentDue_ = true;
        return;
    }
    ShowBoard();
}

void TVeloraDraw::ShowBoard() {
    presentDue_ = false;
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
        if (onScreenshot && screenshotKeys.Has(e.key) && e.key != TKey::Shift &&
            e.key != TKey::Ctrl && e.key != TKey::Alt &&
            platform_.HeldKeys().Contains(screenshotKeys)) {
            onScreenshot();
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

void TVeloraDraw::FollowFastForward() {
    const bool held = fastForwardKeys.Any() && platform_.HeldKeys().Contains(fastForwardKeys);
    const int speed = held ? kFastForwardTimes : 1;
    if (speed == speed_) return;
    // The clock itself runs faster: the frame schedule, movies and everything else that keeps
    // time keep it as before, only more of it passes.
    speed_ = speed;
    platform_.SetClockRate(speed_);
    if (onSpeedChange) onSpeedChange(speed_);
}

void TVeloraDraw::WaitFrame() {
    // A picture passed over by fast-forward is shown at the next frame that shows one.
    if (presentDue_ && frameWaits_ % speed_ == 0) ShowBoard();
    const long number = ++frameWaits_;
    if (onFrameWait) onFrameWait(number);
    FollowFastForward();
    bool away = false;
    std::uint64_t awayFrom = 0;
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
        // Another program is active: the game stands still until it is ours again, and so do
        // a movie's time and sound.
        if (!away) {
            away = true;
            awayFrom = platform_.NowMs();
            if (movieAudio_) movieAudio_->SetPaused(true);
        }
        platform_.WaitEvent();
        ResetSchedule();
    }
    if (away) {
        stoodStillMs_ += platform_.NowMs() - awayFrom;
        if (movieAudio_) movieAudio_->SetPaused(false);
    }
    if (afterFrameWait) afterFrameWait(number);
}

}  // namespace zan
