// The SDL2 backend.
#include "platform/sdl/TSdlPlatform.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/BoardPlace.h"
#include "platform/EPlatformError.h"

namespace zan {
namespace {

// Shows a 320 x 240 picture of 16-bit pixels in an SDL window and supplies input, a clock that can
// run fast, and a periodic sampler thread. The main thread calls PumpEvents, which turns SDL's
// events into atomic key states and joystick copies; SampleKeys and ReadJoystick read those
// without calling SDL, so the sampler's callback can use them. Presses of keys and the request to
// quit are also handed to the caller as events. ApplyScreenMode creates the window on its first
// call, and until then Present shows nothing.
constexpr int kBoardWidth = 320;
constexpr int kBoardHeight = 240;

// SDL_GetError holds the latest failure, so this must be called before any other SDL call can
// replace it.
[[noreturn]] void Fail(const char* call) {
    throw EPlatformError(std::string("Display Error(") + call + ": " + SDL_GetError() + ")");
}

// Maps a key by its position. The three ranges are mapped by offset, which needs TKey to list its
// letters, F keys and keypad digits in SDL's order: SDL_SCANCODE_C is two past A and gives TKey::A
// + 2.
TKey KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<TKey>(static_cast<int>(TKey::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<TKey>(static_cast<int>(TKey::F1) + (code - SDL_SCANCODE_F1));
    }
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
        return static_cast<TKey>(static_cast<int>(TKey::Kp1) + (code - SDL_SCANCODE_KP_1));
    }
    switch (code) {
        case SDL_SCANCODE_DOWN:
            return TKey::Down;
        case SDL_SCANCODE_LEFT:
            return TKey::Left;
        case SDL_SCANCODE_RIGHT:
            return TKey::Right;
        case SDL_SCANCODE_UP:
            return TKey::Up;
        // SDL numbers keypad 0 after keypad 9, outside the range handled above.
        case SDL_SCANCODE_KP_0:
            return TKey::Kp0;
        case SDL_SCANCODE_SPACE:
            return TKey::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return TKey::Enter;
        case SDL_SCANCODE_ESCAPE:
            return TKey::Escape;
        case SDL_SCANCODE_INSERT:
            return TKey::Insert;
        case SDL_SCANCODE_TAB:
            return TKey::Tab;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return TKey::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return TKey::Ctrl;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return TKey::Alt;
        default:
            return TKey::None;
    }
}

// Letters are the keys as labelled, so that the decision key "Z" is the key marked Z on any Latin
// layout; a layout without Latin letters falls back to the key's position, as do all other keys.
TKey KeyFromSymbol(const SDL_Keysym& symbol) {
    if (symbol.sym >= SDLK_a && symbol.sym <= SDLK_z) {
        return static_cast<TKey>(static_cast<int>(TKey::A) + (symbol.sym - SDLK_a));
    }
    return KeyFromScancode(symbol.scancode);
}

// SDL falls back to a driver that shows nothing when there is no display; a player that runs
// invisibly forever helps nobody, so those drivers are used only when asked for by name.
void RefuseInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || (asked && *asked)) return;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return;
    // Copied because the driver's name belongs to SDL, which is shut down on the next line. That
    // shutdown is needed here: the throw leaves TSdlPlatform's constructor, so its destructor
    // won't run.
    const std::string name = driver;
    SDL_Quit();
    throw EPlatformError("no display to show the game on (SDL offers only its \"" + name +
                         "\" video driver); run it in a desktop session, use --headless, or set "
                         "SDL_VIDEODRIVER=" +
                         name + " to run without a visible window");
}

// Owns the window, its renderer and texture, at most one open controller or joystick, and the
// sampler thread. SDL calls belong on the main thread; what the sampler reads is kept in atomics.
class TSdlPlatform final : public IPlatform {
public:
    TSdlPlatform() {
        // Nearest-pixel scaling, for sharp enlarged pixels. SDL reads this hint when a texture is
        // created, so it has to be set before CreateWindow.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("SDL_Init");
        RefuseInvisibleDriver();
        // A missing joystick subsystem only means no joystick.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
        rateFrom_ = std::chrono::steady_clock::now();
        OpenFirstController();
    }

    ~TSdlPlatform() override {
        // The thread goes first, since its callback may still be using this object. After that,
        // what was made from the window is destroyed before the window, and SDL itself last.
        StopSampler();
        if (controller_) SDL_GameControllerClose(controller_);
        if (joystick_) SDL_JoystickClose(joystick_);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Multiplies the microseconds before dividing, so that fractions of a millisecond count at
    // higher rates: 2500 us at rate 4 give 10 ms, where whole milliseconds would give 8.
    std::uint64_t NowMs() override {
        const auto real = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - rateFrom_)
                              .count();
        return rateFromMs_ + static_cast<std::uint64_t>(real) *
                                 static_cast<std::uint64_t>(clockRate_.load()) / 1000;
    }
    void SetClockRate(int times) override {
        // The time is read at the old rate before anything changes, so the clock goes on from the
        // same value instead of jumping. Switched to 4 at 1000 ms, it reads 2000 after 250 ms of
        // real time. Rates below 1 count as 1.
        const std::uint64_t now = NowMs();
        rateFrom_ = std::chrono::steady_clock::now();
        rateFromMs_ = now;
        clockRate_ = times < 1 ? 1 : times;
    }
    // Sleeps in real time, whatever the clock's rate.
    void SleepMs(std::uint32_t ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    // Sleeps 1 ms of real time at most and may return well before untilMs, so the caller has to
    // loop. At rate 4 that one sleep moves NowMs on by about 4.
    void Idle(std::uint64_t untilMs) override {
        if (NowMs() < untilMs) SleepMs(1);
    }

    void StartSampler(std::uint32_t periodMs, std::function<void()> sample) override {
        // An earlier sampler is joined first; assigning over a std::thread that is still joinable
        // would end the program.
        StopSampler();
        samplerRunning_ = true;
        sampler_ = std::thread([this, periodMs, sample = std::move(sample)] {
            auto next = std::chrono::steady_clock::now();
            while (samplerRunning_) {
                // Its period is on the player's clock, which fast-forward makes faster.
                next += std::chrono::microseconds(periodMs * 1000 / clockRate_.load());
                std::this_thread::sleep_until(next);
                sample();
            }
        });
    }
    // Waits for the thread, which notices the flag only after its current sleep and one more call
    // of sample. What the callback uses must therefore live until this returns, and the callback
    // must not call this itself.
    void StopSampler() override {
        samplerRunning_ = false;
        if (sampler_.joinable()) sampler_.join();
    }

    void PumpEvents(std::vector<TPlatformEvent>& events) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e, events);
        // After the events, so that a controller just plugged in or removed is already accounted
        // for.
        ReadControllerState();
    }
    // Returns at the first event or after 100 ms. The null pointer leaves the event in the queue
    // for PumpEvents.
    void WaitEvent() override { SDL_WaitEventTimeout(nullptr, 100); }

    void ApplyScreenMode(bool fullScreen, bool zoom) override {
        const int w = zoom ? kBoardWidth * 2 : kBoardWidth;
        const int h = zoom ? kBoardHeight * 2 : kBoardHeight;
        if (!window_) CreateWindow(w, h);
        fullScreen_ = fullScreen;
        if (fullScreen) {
            // Where no window manager answers the full-screen request (a bare X server), SDL
            // counts the window as screen-sized while it keeps its size, and the board would be
            // cut to it: the window covers the display itself first.
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
                SDL_SetWindowPosition(window_, bounds.x, bounds.y);
                SDL_SetWindowSize(window_, bounds.w, bounds.h);
            }
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                Fail("SDL_SetWindowFullscreen");
            }
        } else {
            // Full screen is left before the size is set, so that the size applies to the ordinary
            // window.
            if (SDL_SetWindowFullscreen(window_, 0) != 0) Fail("SDL_SetWindowFullscreen");
            SDL_SetWindowSize(window_, w, h);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        // The window is created hidden and shown only here, once its size and place are settled.
        SDL_ShowWindow(window_);
        UpdatePointer();
    }

    void Present(const TPixelView& picture) override {
        if (!renderer_ || !picture.pixels) return;
        // The pitch is counted in pixels and SDL wants bytes: 320 pixels make 640. The null
        // rectangle means the whole texture, so the picture must hold at least 320 x 240 pixels.
        SDL_UpdateTexture(texture_, nullptr, picture.pixels,
                          picture.pitch * static_cast<int>(sizeof(std::uint16_t)));
        // The area around the board is cleared to black for each picture, since the board may not
        // fill the output.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // The output's size in pixels, which a display of high density makes a multiple of the
        // window's; unknown, it stays 0 and nothing but black is shown.
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const TBoardPlace place =
            BoardPlace(width, height, kBoardWidth, kBoardHeight, !fullScreen_);
        const SDL_Rect target{place.x, place.y, place.width, place.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
        SDL_RenderPresent(renderer_);
    }

    void SetCaption(const std::string& utf8Caption) override {
        // Kept even without a window, so that CreateWindow can use it later.
        caption_ = utf8Caption;
        if (window_) SDL_SetWindowTitle(window_, caption_.c_str());
    }

    void ShowMessage(const std::string& caption, const std::string& text) override {
        // Written to the error stream as well, so the text is not lost if the box can't be shown.
        // Before the window exists, the box simply has no parent.
        std::cerr << caption << ": " << text << '\n';
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), window_);
    }

    bool IsActive() override { return active_; }

    // Reports keys held now or pressed since the last call, and uses up the press mark in the same
    // atomic step, so a press arriving in between isn't lost. A key tapped between two calls goes
    // from 3 to 2, is reported once and ends at 0; one still held goes from 3 to 1 and is reported
    // again. Since a call consumes these marks, a second caller would miss short taps.
    TKeySet SampleKeys() override {
        TKeySet keys;
        for (std::size_t i = 1; i < kKeyCount; ++i) {
            // Bit 0: held; bit 1: went down since the last sample.
            if (keyState_[i].fetch_and(1) != 0) keys.Set(static_cast<TKey>(i));
        }
        return keys;
    }
    // Looks only at the held bit and changes nothing, so it doesn't take presses away from
    // SampleKeys.
    TKeySet HeldKeys() override {
        TKeySet keys;
        for (std::size_t i = 1; i < kKeyCount; ++i) {
            if (keyState_[i] & 1) keys.Set(static_cast<TKey>(i));
        }
        return keys;
    }

    TJoystickCaps JoystickCaps() override {
        TJoystickCaps caps;
        caps.present = controller_ != nullptr || joystick_ != nullptr;
        // The range of SDL's axes, and also the values the direction pad is given in
        // ReadControllerState.
        caps.xMin = caps.yMin = -32768;
        caps.xMax = caps.yMax = 32767;
        return caps;
    }
    bool ReadJoystick(TJoystickState& state) override {
        // False until PumpEvents has run once with a device open, because the copies are filled
        // there.
        if (!joyPresent_) return false;
        state.x = joyX_;
        state.y = joyY_;
        const int b = joyButtons_;
        state.button1 = b & 1;
        state.button2 = b & 2;
        state.button3 = b & 4;
        return true;
    }

private:
    void CreateWindow(int w, int h) {
        // Hidden until ApplyScreenMode has placed it. High density is allowed, so the renderer's
        // output may have more pixels than the window's size says; Present asks for it each time.
        window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) Fail("SDL_CreateWindow");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        // Falls back to drawing in software where no accelerated renderer is to be had.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) Fail("SDL_CreateRenderer");
        // Stays at the board's own size in 5-6-5; enlarging is left to SDL_RenderCopy.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                     kBoardWidth, kBoardHeight);
        if (!texture_) Fail("SDL_CreateTexture");
    }

    void SetKey(TKey key, bool down) {
        if (key == TKey::None) return;
        auto& state = keyState_[static_cast<std::size_t>(key)];
        if (down) {
            // Both bits: held, and pressed since the last sample.
            state = 3;
        } else {
            state &= 2;  // keep a press not yet sampled
        }
    }

    // Clears the press marks too, so a tap not yet sampled is dropped.
    void ReleaseAll() {
        for (auto& state : keyState_) state = 0;
    }

    void HandleEvent(const SDL_Event& e, std::vector<TPlatformEvent>& events) {
        switch (e.type) {
            case SDL_QUIT:
                events.push_back({TPlatformEvent::evQuit});
                break;
            case SDL_KEYDOWN: {
                const TKey key = KeyFromSymbol(e.key.keysym);
                // The key-up releases what the key-down set, even if the layout changed between.
                if (e.key.keysym.scancode < SDL_NUM_SCANCODES) downAs_[e.key.keysym.scancode] = key;
                SetKey(key, true);
                // Auto-repeat keeps the key marked as held but queues no further event.
                if (!e.key.repeat && key != TKey::None) {
                    events.push_back(
                        {TPlatformEvent::evKeyDown, key, (e.key.keysym.mod & KMOD_ALT) != 0});
                }
                break;
            }
            case SDL_KEYUP: {
                const SDL_Scancode code = e.key.keysym.scancode;
                SetKey(code < SDL_NUM_SCANCODES ? downAs_[code] : KeyFromSymbol(e.key.keysym),
                       false);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // Mouse buttons share the key table, so they show up in SampleKeys and HeldKeys
                // but queue no event.
                if (e.button.button == SDL_BUTTON_LEFT) SetKey(TKey::MouseLeft, down);
                if (e.button.button == SDL_BUTTON_RIGHT) SetKey(TKey::MouseRight, down);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        active_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        active_ = false;
                        // Key-ups now go to another window, and without this the keys would stay
                        // held.
                        ReleaseAll();
                        break;
                    default:
                        break;
                }
                UpdatePointer();
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_JOYDEVICEADDED:
                // SDL also announces devices present at the start, and may announce one device
                // both ways; whatever is already open is kept.
                if (!controller_ && !joystick_) OpenFirstController();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_JOYDEVICEREMOVED:
                CloseControllerIfGone();
                break;
            default:
                break;
        }
    }

    // The pointer is hidden over the picture while the player is the active program.
    void UpdatePointer() { SDL_ShowCursor(active_ ? SDL_DISABLE : SDL_ENABLE); }

    // Takes the first device that opens, preferably as a game controller, whose buttons SDL maps
    // to known places, and otherwise as a plain joystick. Call it only with both pointers null, or
    // an open device would be lost.
    void OpenFirstController() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_IsGameController(i) && (controller_ = SDL_GameControllerOpen(i))) return;
            if ((joystick_ = SDL_JoystickOpen(i))) return;
        }
    }

    void CloseControllerIfGone() {
        // The event may concern some other device, so the open one is closed only if it is really
        // detached. Another that is still plugged in then takes its place.
        if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
        if (joystick_ && !SDL_JoystickGetAttached(joystick_)) {
            SDL_JoystickClose(joystick_);
            joystick_ = nullptr;
        }
        if (!controller_ && !joystick_) OpenFirstController();
    }

    // The sampler thread reads only these copies, made on the main thread.
    void ReadControllerState() {
        int x = 0, y = 0, buttons = 0;
        if (controller_) {
            x = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
            y = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
            // The direction pad overrides the stick at full deflection.
            if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT))
                x = -32768;
            if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
                x = 32767;
            if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP)) y = -32768;
            if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN))
                y = 32767;
            // One bit for each button, taken apart again in ReadJoystick: A and X together give 5,
            // which is button1 and button3.
            buttons = (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_A) ? 1 : 0) |
                      (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_B) ? 2 : 0) |
                      (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_X) ? 4 : 0);
        } else if (joystick_) {
            x = SDL_JoystickGetAxis(joystick_, 0);
            y = SDL_JoystickGetAxis(joystick_, 1);
            for (int b = 0; b < 3; ++b) {
                if (SDL_JoystickGetButton(joystick_, b)) buttons |= 1 << b;
            }
        }
        joyX_ = x;
        joyY_ = y;
        joyButtons_ = buttons;
        // Set last, so that the first time it turns true the values are already there.
        joyPresent_ = controller_ != nullptr || joystick_ != nullptr;
    }

    // The clock: rateFromMs_ at rateFrom_, then clockRate_ times real time.
    std::chrono::steady_clock::time_point rateFrom_;
    std::uint64_t rateFromMs_ = 0;
    std::atomic<int> clockRate_{1};
    std::string caption_ = "Untitled";
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool fullScreen_ = false;
    SDL_GameController* controller_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;
    // For each key, bit 0 is held and bit 1 is pressed since the last sample. Atomic, because the
    // main thread sets the bits while the sampler may be clearing them.
    std::array<std::atomic<std::uint8_t>, kKeyCount> keyState_{};
    // What each physical key meant when it went down, for its key-up to release.
    std::array<TKey, SDL_NUM_SCANCODES> downAs_{};  // main thread only
    std::atomic<bool> active_{true};
    std::atomic<int> joyX_{0}, joyY_{0}, joyButtons_{0};
    std::atomic<bool> joyPresent_{false};
    std::atomic<bool> samplerRunning_{false};
    std::thread sampler_;
};

}  // namespace

// Throws EPlatformError if SDL can't start or offers only an invisible driver nobody asked for.
// The window comes later, with ApplyScreenMode.
std::unique_ptr<IPlatform> CreateSdlPlatform() {
    return std::make_unique<TSdlPlatform>();
}

}  // namespace zan
