// The headless backend.
#include "platform/headless/THeadlessPlatform.h"

#include <iostream>

namespace zan {

// Simulates the clock, the sampler and the keyboard without threads or devices. Idle moves the
// clock and calls the sampler on the way: with a period of 10, Idle(25) from 0 samples at 10 and
// 20 and ends at 25. SetHeldKeys supplies the keys, which SampleKeys and PumpEvents then consume
// independently of each other.
void THeadlessPlatform::Idle(std::uint64_t untilMs) {
    // The sampler runs at each of its periods that the jump passes, as a real timer would.
    while (sample_ && nextSample_ <= untilMs) {
        now_ = nextSample_;
        nextSample_ += samplePeriod_;
        sample_();
    }
    if (untilMs > now_) now_ = untilMs;
}

void THeadlessPlatform::StartSampler(std::uint32_t periodMs, std::function<void()> sample) {
    // A period of 0 would keep nextSample_ in place and the loop in Idle would never end.
    samplePeriod_ = periodMs == 0 ? 1 : periodMs;
    nextSample_ = now_ + samplePeriod_;
    sample_ = std::move(sample);
}

void THeadlessPlatform::PumpEvents(std::vector<TPlatformEvent>& events) {
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        const auto key = static_cast<TKey>(i);
        if (held_.Has(key) && !reported_.Has(key)) {
            events.push_back({TPlatformEvent::evKeyDown, key, held_.Has(TKey::Alt)});
        }
    }
    // Remembering the keys makes a key held over several pumps give one key-down event.
    reported_ = held_;
    if (quitRequested_) events.push_back({TPlatformEvent::evQuit});
    quitRequested_ = false;
}

void THeadlessPlatform::ShowMessage(const std::string& caption, const std::string& text) {
    std::cerr << caption << ": " << text << '\n';
}

TKeySet THeadlessPlatform::SampleKeys() {
    TKeySet keys = held_;
    keys |= latched_;
    // A press is latched until one sample has seen it, even if the key was released before.
    latched_.Clear();
    return keys;
}

void THeadlessPlatform::SetHeldKeys(const TKeySet& keys) {
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        const auto key = static_cast<TKey>(i);
        if (keys.Has(key) && !held_.Has(key)) latched_.Set(key);
    }
    held_ = keys;
}

}  // namespace zan
