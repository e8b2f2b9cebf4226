// A movie's sound on its way to the mixer.
#include "audio/TMovieSound.h"

#include <algorithm>

namespace zan {

// Write alone advances the written count and Mix alone the taken count. Their difference is the
// number of queued frames, and a count modulo the capacity is its slot in the ring. The minimum of
// one frame keeps that modulo from dividing by zero.
TMovieSound::TMovieSound(std::size_t frames)
    : ring_(std::max<std::size_t>(frames, 1) * 2), capacity_(std::max<std::size_t>(frames, 1)) {}

std::size_t TMovieSound::Queued() const {
    return written_.load(std::memory_order_acquire) - taken_.load(std::memory_order_acquire);
}

void TMovieSound::Write(const float* stereo, std::size_t frames) {
    const std::size_t written = written_.load(std::memory_order_relaxed);
    // With capacity 4, 6 written and 3 taken, room is 1 and the next slot is 6 % 4 = 2.
    const std::size_t room = capacity_ - (written - taken_.load(std::memory_order_acquire));
    const std::size_t n = std::min(frames, room);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = (written + i) % capacity_;
        ring_[2 * at] = stereo[2 * i];
        ring_[2 * at + 1] = stereo[2 * i + 1];
    }
    // Released after the copy, so a Mix that acquires this count sees finished samples.
    written_.store(written + n, std::memory_order_release);
}

std::size_t TMovieSound::Mix(float* stereo, std::size_t frames) {
    if (paused_.load(std::memory_order_relaxed)) return 0;
    const std::size_t taken = taken_.load(std::memory_order_relaxed);
    const std::size_t n = std::min(frames, written_.load(std::memory_order_acquire) - taken);
    if (stereo) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t at = (taken + i) % capacity_;
            stereo[2 * i] += ring_[2 * at];
            stereo[2 * i + 1] += ring_[2 * at + 1];
        }
    }
    // Stored last, because it hands these slots back to Write for overwriting.
    taken_.store(taken + n, std::memory_order_release);
    return n;
}

}  // namespace zan
