// The display device: owns the screen board, shows it in a window or full screen, keeps the frame
// schedule, handles the global keys (F4, Alt+Enter, F5, F12) and the player's own (fast-forward,
// screenshot), plays movies over the picture and turns a closed window into a silent abort.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/TFrameSchedule.h"
#include "graphics/TRect.h"
#include "platform/IPlatform.h"

namespace zan {

class TMovie;
class TMovieAudioSink;
class TMovieOpener;
class TVeloraBoard;

// What a movie needs of the rest of the program besides the display.
struct TMovieCall {
    TMovieAudioSink* audio = nullptr;  // where its sound goes; null: unheard
    int sampleRate = 48000;            // of that sound
    // Asked once a frame while skipping is allowed: the decision or cancel key was pressed.
    std::function<bool()> skipPressed;
};

enum TScreenMode { smWindow = 0, smFullScreen = 1 };

class TVeloraDraw {
public:
    explicit TVeloraDraw(IPlatform& platform);
    ~TVeloraDraw();
    TVeloraDraw(const TVeloraDraw&) = delete;
    TVeloraDraw& operator=(const TVeloraDraw&) = delete;

    // Brings the window up in the recorded mode.
    void Open();
    // Shows the screen board.
    void Present();

    TScreenMode ScreenMode() const { return screenMode_; }
    void SetScreenMode(TScreenMode mode);
    void ToggleScreenMode() { SetScreenMode(screenMode_ == smWindow ? smFullScreen : smWindow); }
    bool ScreenZoom() const { return screenZoom_; }
    void SetScreenZoom(bool zoom);

    TFrameSchedule& schedule() { return schedule_; }
    int Lag() { return schedule_.Lag(platform_.NowMs()); }
    // The draw rule of every frame loop.
    bool ShouldDraw() { return schedule_.ShouldDraw(platform_.NowMs()); }
    void WaitFrame();
    void ResetSchedule() { schedule_.Reset(platform_.NowMs()); }
    // Handles pending window events: global keys while the main procedure runs, and a quit
    // request, which raises EVeloraDrawAbort.
    void PumpMessages();
    [[noreturn]] void RaiseReset();

    // The movie player; without one a movie is passed over, as with no movie facility.
    void SetMoviePlayer(TMovieOpener* opener) { movieOpener_ = opener; }
    // Plays a movie file over the picture at (x, y), width by height board pixels, and returns
    // when it ends or is skipped; the global keys and a closed window act meanwhile. Raises
    // EDirectShowError when the file cannot be played.
    void PlayMovie(const std::string& path, int x, int y, int width, int height,
                   const TMovieCall& call);
    bool moviePlaying() const { return moviePlaying_; }
    // Board pixels; empty while no movie plays.
    const TRect& movieRect() const { return movieRect_; }
    const std::string& movieFile() const { return movieFile_; }
    // The number of the movie's picture now shown, from 1; 0 before the first.
    long moviePicture() const;
    // The decision or cancel key ends a movie (the user's setting).
    bool movieSkip = true;

    TVeloraBoard& board() { return *board_; }
    IPlatform& platform() { return platform_; }

    // Set while the main procedure runs; the global keys act only then.
    bool inMain = false;
    // Frame waits since the device was created, nested loops included: the time base of
    // scripted runs.
    long frameWaits() const { return frameWaits_; }
    // Called at the start of every frame wait with its number (counted from 1), and at its end.
    std::function<void(long)> onFrameWait;
    std::function<void(long)> afterFrameWait;
    // Held, these keys run the game kFastForwardTimes as fast: every frame is run, only one
    // present in so many reaches the screen. Empty: no fast-forward.
    TKeySet fastForwardKeys;
    static constexpr int kFastForwardTimes = 4;
    // 1, or kFastForwardTimes while fast-forwarding.
    int speed() const { return speed_; }
    // Called when the speed changes, with the new one (audio keeps pace).
    std::function<void(int)> onSpeedChange;
    // Pressed together (the last one going down), these call onScreenshot.
    TKeySet screenshotKeys;
    std::function<void()> onScreenshot;

    // Asked at every message pump: true ends the run as a closed window does (a stop signal),
    // also while the game stands still behind another program.
    std::function<bool()> stopRequested;

private:
    // The movie's picture into its rectangle of the board, cut at the board's edges.
    void DrawMoviePicture();
    // Fast-forward while its keys are held, at a frame wait's start.
    void FollowFastForward();
    void ShowBoard();

    IPlatform& platform_;
    std::unique_ptr<TVeloraBoard> board_;
    TFrameSchedule schedule_;
    TScreenMode screenMode_ = smFullScreen;
    bool screenZoom_ = false;
    bool opened_ = false;
    bool terminating_ = false;
    long frameWaits_ = 0;
    int speed_ = 1;
    bool presentDue_ = false;  // a present was passed over while fast-forwarding
    std::vector<TPlatformEvent> events_;
    TMovieOpener* movieOpener_ = nullptr;
    std::unique_ptr<TMovie> movie_;
    TMovieAudioSink* movieAudio_ = nullptr;  // the playing movie's sound
    std::uint64_t stoodStillMs_ = 0;         // behind another program, since the start
    bool moviePlaying_ = false;
    TRect movieRect_{};
    std::string movieFile_;
};

}  // namespace zan
