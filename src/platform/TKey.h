// Our own key codes: the keys the player reads, independent of any windowing library.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zan {

enum class TKey : std::uint8_t {
    None,
    Down,
    Left,
    Right,
    Up,
    Kp0,
    Kp1,
    Kp2,
    Kp3,
    Kp4,
    Kp5,
    Kp6,
    Kp7,
    Kp8,
    Kp9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Enter,
    Escape,
    Insert,
    Shift,
    Ctrl,
    Alt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    MouseLeft,
    MouseRight,
    Tab,
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(TKey::Count);

// A set of keys, indexed by TKey.
class TKeySet {
public:
    bool Has(TKey key) const { return bits_.test(static_cast<std::size_t>(key)); }
    void Set(TKey key, bool down = true) { bits_.set(static_cast<std::size_t>(key), down); }
    void Clear() { bits_.reset(); }
    bool Any() const { return bits_.any(); }
    // Every key of `keys` is in this set.
    bool Contains(const TKeySet& keys) const { return (bits_ & keys.bits_) == keys.bits_; }
    void Remove(const TKeySet& keys) { bits_ &= ~keys.bits_; }
    TKeySet& operator|=(const TKeySet& other) {
        bits_ |= other.bits_;
        return *this;
    }
    bool operator==(const TKeySet&) const = default;

private:
    std::bitset<kKeyCount> bits_;
};

}  // namespace zan
