// The input object: keyboard, mouse buttons and the first joystick turned into ten logical buttons,
// sampled every 10 ms and taken as one snapshot per frame.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/IPlatform.h"

namespace zan {

// Logical buttons, bits of a 16-bit word.
enum TButton : std::uint16_t {
    btDown = 0x001,
    btLeft = 0x002,
    btRight = 0x004,
    btUp = 0x008,
    btDecision = 0x010,
    btCancel = 0x020,
    btMouseLeft = 0x040,
    btMouseRight = 0x080,
    btShift = 0x100,
    btCtrl = 0x200,
};

class TMultiInput {
public:
    static constexpr int kRows = 10;
    static constexpr int kSlots = 8;
    using TKeyTable = std::array<std::array<TKey, kSlots>, kRows>;

    // Sets the defaults and calibrates the joystick; call `Start` to begin sampling.
    explicit TMultiInput(IPlatform& platform);
    ~TMultiInput();
    TMultiInput(const TMultiInput&) = delete;
    TMultiInput& operator=(const TMultiInput&) = delete;

    void Start();
    void Stop();

    // One sample of the devices: the 10 ms timer's work.
    void Sample();
    // Once per frame: takes the snapshot.
    void Poll();
    // Forgets presses made meanwhile: two polls in a row.
    void ClearInput() {
        Poll();
        Poll();
    }

    static TKeyTable DefaultKeyTable();
    // The buttons a joystick position gives, by the calibrated dead zone.
    std::uint16_t JoystickButtons(const TJoystickState& joy) const;

    std::uint16_t heldButtons = 0;
    std::uint16_t pressedButtons = 0;
    std::uint16_t repeatButtons = 0;
    int inputDirection = 0;  // 0 none, 2 down, 4 left, 6 right, 8 up

    int repeatInterval = 4;
    int repeatButton = 0;
    int repeatCount = 0;
    bool lastAxisHorizontal = false;
    bool joystickOff = false;
    int joystickLowX = 0, joystickHighX = 0, joystickLowY = 0, joystickHighY = 0;
    TKeyTable keyTable;
    // Held together, these are the player's own keys (fast-forward): the game sees none of them,
    // so that Shift+Tab is not a Shift to the game. Set before Start.
    TKeySet playerKeys;

private:
    void Calibrate();

    IPlatform& platform_;
    std::atomic<std::uint16_t> rawHeld_{0};
    std::atomic<std::uint16_t> rawPressed_{0};
    bool started_ = false;
};

}  // namespace zan
