// The display device: owns the screen board, shows it in a window or full screen, keeps the frame
// schedule, handles the global keys (F4, Alt+Enter, F5, F12) and turns a closed window into a
// silent abort.
#pragma once

#include <functional>
#include <memory>

#include "core/TFrameSchedule.h"
#include "platform/IPlatform.h"

namespace zan {

class TVeloraBoard;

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
    // Asked at every message pump: true ends the run as a closed window does (a stop signal),
    // also while the game stands still behind another program.
    std::function<bool()> stopRequested;

private:
    IPlatform& platform_;
    std::unique_ptr<TVeloraBoard> board_;
    TFrameSchedule schedule_;
    TScreenMode screenMode_ = smFullScreen;
    bool screenZoom_ = false;
    bool opened_ = false;
    bool terminating_ = false;
    long frameWaits_ = 0;
    std::vector<TPlatformEvent> events_;
};

}  // namespace zan
