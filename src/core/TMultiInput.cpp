// The input object.
#include "core/TMultiInput.h"

namespace zan {

TMultiInput::TMultiInput(IPlatform& platform) : keyTable(DefaultKeyTable()), platform_(platform) {
    Calibrate();
}

// The sampler's callback holds `this`, so sampling has to stop before the object goes.
TMultiInput::~TMultiInput() {
    Stop();
}

// A row's index is its button's bit in TButton: row 4 sets 1 << 4, btDecision. Rows 6 to 9 are
// empty because Sample reads the mouse buttons, Shift and Ctrl directly.
TMultiInput::TKeyTable TMultiInput::DefaultKeyTable() {
    using K = TKey;
    constexpr K _ = K::None;
    return {{
        {K::Down, K::Kp2, K::J, _, _, _, _, _},
        {K::Left, K::Kp4, K::H, _, _, _, _, _},
        {K::Right, K::Kp6, K::L, _, _, _, _, _},
        {K::Up, K::Kp8, K::K, _, _, _, _, _},
        {K::Space, K::Enter, _, K::Z, _, _, _, _},
        {K::Escape, K::Kp0, K::Insert, K::X, K::C, K::V, K::B, K::N},
        {},
        {},
        {},
        {},
    }};
}

void TMultiInput::Calibrate() {
    const TJoystickCaps caps = platform_.JoystickCaps();
    // The dead zone reaches a quarter of the half range to either side of the centre. For 0 to
    // 65535 the half is 32767, the margin 8191 and the centre 32767, so the edges are 24576 and
    // 40958.
    const auto edges = [](int min, int max, int& low, int& high) {
        const int half = (max - min) / 2;
        const int margin = half * 25 / 100;
        const int centre = (max + min) / 2;
        low = centre - margin;
        high = centre + margin;
    };
    edges(caps.xMin, caps.xMax, joystickLowX, joystickHighX);
    edges(caps.yMin, caps.yMax, joystickLowY, joystickHighY);
    // With none attached there is nothing to time; one plugged in later is read at once.
    if (!caps.present) return;
    // A joystick whose reads are slow would stall every sample: leave it off.
    const std::uint64_t start = platform_.NowMs();
    TJoystickState state;
    for (int i = 0; i < 60; ++i) platform_.ReadJoystick(state);
    // More than 500 ms for 60 reads is over 8 ms a read, nearly the whole 10 ms between samples.
    if (platform_.NowMs() - start > 500) joystickOff = true;
}

void TMultiInput::Start() {
    if (started_) return;
    started_ = true;
    platform_.StartSampler(10, [this] { Sample(); });
}

void TMultiInput::Stop() {
    if (!started_) return;
    started_ = false;
    platform_.StopSampler();
}

void TMultiInput::Sample() {
    // Without focus, presses not yet polled are dropped too, so none of them reaches the game
    // later.
    if (!platform_.IsActive()) {
        rawHeld_ = 0;
        rawPressed_ = 0;
        return;
    }
    const std::uint16_t old = rawHeld_;
    std::uint16_t held = 0;
    TJoystickState joy;
    if (!joystickOff && platform_.ReadJoystick(joy)) held |= JoystickButtons(joy);
    TKeySet keys = platform_.SampleKeys();
    if (playerKeys.Any() && keys.Contains(playerKeys)) keys.Remove(playerKeys);
    // Alt turns the keyboard buttons off, so that Alt+Enter is never a decision.
    if (!keys.Has(TKey::Alt)) {
        for (int row = 0; row < kRows; ++row) {
            for (TKey key : keyTable[row]) {
                if (key != TKey::None && keys.Has(key)) held |= 1u << row;
            }
        }
    }
    if (keys.Has(TKey::MouseLeft)) held |= btMouseLeft;
    if (keys.Has(TKey::MouseRight)) held |= btMouseRight;
    if (keys.Has(TKey::Shift)) held |= btShift;
    if (keys.Has(TKey::Ctrl)) held |= btCtrl;
    rawHeld_ = held;
    // Presses gather here until Poll takes them, so a tap shorter than a frame is still seen. With
    // 0x001 held before and 0x011 now, 0x010 is added.
    rawPressed_ |= static_cast<std::uint16_t>(held & ~old);
}

std::uint16_t TMultiInput::JoystickButtons(const TJoystickState& joy) const {
    std::uint16_t held = 0;
    if (joy.x < joystickLowX) held |= btLeft;
    if (joy.x > joystickHighX) held |= btRight;
    if (joy.y < joystickLowY) held |= btUp;
    if (joy.y > joystickHighY) held |= btDown;
    if (joy.button1 || joy.button3) held |= btDecision;
    if (joy.button2) held |= btCancel;
    return held;
}

void TMultiInput::Poll() {
    heldButtons = rawHeld_;
    // Taking and clearing in one atomic step loses no press that a sample adds in between.
    pressedButtons = rawPressed_.exchange(0);

    if (pressedButtons != 0) {
        repeatCount = 1;
        // Of several buttons pressed at once the highest bit repeats, so decision goes before a
        // direction.
        for (int b = 9; b >= 0; --b) {
            if (pressedButtons & (1u << b)) {
                repeatButton = b;
                break;
            }
        }
    }
    repeatButtons = 0;
    if (repeatCount > 0 && (heldButtons & (1u << repeatButton))) {
        // With an interval of 4 the button fires at count 1, then at 24, 28, 32 and so on, while
        // it stays held.
        if (repeatCount == 1 ||
            (repeatCount >= 6 * repeatInterval && repeatCount % repeatInterval == 0)) {
            repeatButtons = static_cast<std::uint16_t>(1u << repeatButton);
        }
        ++repeatCount;
    }

    int dx = 0, dy = 0;
    if (heldButtons & btDown) ++dy;
    if (heldButtons & btUp) --dy;
    if (heldButtons & btLeft) --dx;
    if (heldButtons & btRight) ++dx;
    // Opposite directions have cancelled to 0 by now, so this is a true diagonal. Holding right
    // and then adding down gives down.
    if (dx != 0 && dy != 0) {
        // The axis pressed later wins: the one that was not held alone last.
        if (lastAxisHorizontal) {
            dx = 0;
        } else {
            dy = 0;
        }
    } else if (dx != 0) {
        lastAxisHorizontal = true;
    } else if (dy != 0) {
        lastAxisHorizontal = false;
    }
    inputDirection = dy > 0 ? 2 : dx < 0 ? 4 : dx > 0 ? 6 : dy < 0 ? 8 : 0;
}

}  // namespace zan
