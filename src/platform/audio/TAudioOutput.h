// Our audio output interface: a device (or its stand-in) that pulls stereo frames from a source.
#pragma once

#include <cstddef>

namespace zan {

// Produces interleaved stereo float frames; called from the output's thread.
class TAudioSource {
public:
    virtual ~TAudioSource() = default;
    virtual void Render(float* stereo, std::size_t frames) = 0;
    // Moves on by frames exactly as Render would, producing no samples: for an output nobody
    // hears, where only the state the game reads must keep time.
    virtual void Skip(std::size_t frames) = 0;
};

class TAudioOutput {
public:
    virtual ~TAudioOutput() = default;

    // Fixed for the output's life, so synths and resamplers can be set up once.
    virtual int SampleRate() const = 0;
    // Begins pulling from source. Never fails: without a device the output stays silent.
    virtual void Start(TAudioSource& source) = 0;
    // When it returns, Render is not running and will not be called until the next Start.
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
    // The game runs this many times as fast (fast-forward): the source moves on as much faster,
    // and what is heard is every so-many-th stretch of it.
    virtual void SetSpeed(int times) = 0;
};

}  // namespace zan
