// A movie's sound on its way to the mixer: a ring of stereo frames that the movie writes on the
// main thread and the mixer reads on the audio thread, without a lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "platform/TMovie.h"

namespace zan {

class TMovieSound final : public TMovieAudioSink {
public:
    // Holds up to `frames` frames; what would not fit is dropped (an output that does not pull).
    explicit TMovieSound(std::size_t frames);

    // Main thread.
    void Write(const float* stereo, std::size_t frames) override;
    void SetPaused(bool paused) override { paused_.store(paused, std::memory_order_relaxed); }

    // Audio thread: adds up to `frames` frames into stereo (null: takes them unheard) and
    // returns how many it took. Nothing while paused.
    std::size_t Mix(float* stereo, std::size_t frames);
    // Frames written and not yet taken.
    std::size_t Queued() const;

private:
    std::vector<float> ring_;  // two floats a frame
    std::size_t capacity_;     // in frames
    std::atomic<std::size_t> written_{0};
    std::atomic<std::size_t> taken_{0};
    std::atomic<bool> paused_{false};
};

}  // namespace zan
