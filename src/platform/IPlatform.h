// The operating-system services the player uses, behind one small interface with an SDL and a
// headless backend: clock, periodic sampler, window and display, keyboard, mouse and joystick.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/TKey.h"

namespace zan {

// A 5-6-5 picture to show, row by row; pitch counts pixels.
struct TPixelView {
    const std::uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

struct TPlatformEvent {
    enum TKind { evKeyDown, evQuit };
    TKind kind = evKeyDown;
    TKey key = TKey::None;
    bool alt = false;  // Alt was held when the key went down
};

struct TJoystickCaps {
    bool present = false;
    int xMin = 0, xMax = 65535, yMin = 0, yMax = 65535;
};

struct TJoystickState {
    int x = 32767, y = 32767;
    bool button1 = false, button2 = false, button3 = false;
};

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // Milliseconds since the platform was created; SleepMs may do nothing on a virtual clock.
    virtual std::uint64_t NowMs() = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;
    // The local date and time, as save files keep it: days since 30 December 1899 with the
    // fraction of the day. A real clock reads the system's; a virtual clock counts from its own
    // start, so that what a run saves does not depend on when it ran.
    virtual double LocalDateTime() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // 1 January 1970 is day 25569; the local offset keeps the clock the player sees.
        const double seconds = static_cast<double>(now) + static_cast<double>(local.tm_gmtoff);
        return 25569.0 + seconds / 86400.0;
    }
    // From now on the clock (and the sampler with it) runs this many times as fast as real time,
    // going on from where it stands: fast-forward. A virtual clock moves only by the waits the
    // player makes, which a rate does not change; it just keeps the rate it was given.
    virtual void SetClockRate(int times) = 0;
    // Called by a frame wait that has nothing to do before `untilMs`: a real clock sleeps a
    // little, a virtual clock jumps forward.
    virtual void Idle(std::uint64_t untilMs) = 0;

    // Calls `sample` every `periodMs` (on another thread, or as the virtual clock passes).
    virtual void StartSampler(std::uint32_t periodMs, std::function<void()> sample) = 0;
    virtual void StopSampler() = 0;

    // Handles pending window events; appends the key presses and quit requests to `events`.
    virtual void PumpEvents(std::vector<TPlatformEvent>& events) = 0;
    // Blocks until some window event arrives (or a short time passes).
    virtual void WaitEvent() = 0;

    // Window: full screen or a window of 320x240 (640x480 when zoomed).
    virtual void ApplyScreenMode(bool fullScreen, bool zoom) = 0;
    virtual void Present(const TPixelView& picture) = 0;
    virtual void SetCaption(const std::string& utf8Caption) = 0;
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    // Whether the player's window is the active one; safe from any thread.
    virtual bool IsActive() = 0;

    // Keys down since the last call (held now, or pressed and released meanwhile); any thread.
    virtual TKeySet SampleKeys() = 0;
    // Keys down right now, read directly.
    virtual TKeySet HeldKeys() = 0;
    virtual TJoystickCaps JoystickCaps() = 0;
    virtual bool ReadJoystick(TJoystickState& state) = 0;
};

}  // namespace zan
