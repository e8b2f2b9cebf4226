// The headless output: no device; audio is mixed only when the virtual clock advances.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/TAudioOutput.h"
#include "platform/audio/TWavFileWriter.h"

namespace zan {

class TNullAudioOutput : public TAudioOutput {
public:
    explicit TNullAudioOutput(int sampleRate = 48000);

    int SampleRate() const override { return sampleRate_; }
    void Start(TAudioSource& source) override { source_ = &source; }
    void Stop() override { source_ = nullptr; }
    bool Running() const override { return source_ != nullptr; }
    // Virtual time then moves the source on that many times as far.
    void SetSpeed(int times) override { speed_ = times < 1 ? 1 : times; }

    // Mixes exactly the frames that fall into the next milliseconds of virtual time (fractions
    // carry over, so 60 calls of 1000/60 ms make one second). Stopped: time passes in silence.
    // Without a file or capture the source only keeps time (TAudioSource::Skip).
    void Advance(double milliseconds);
    void AdvanceFrames(std::size_t frames);

    // Appends everything mixed from now on to a WAV file (throws "Cannot open file %s").
    void WriteTo(const std::string& path);
    void CloseFile();

    // Hands every frame mixed from now on to `heard` (interleaved stereo, so many frames), as it
    // is mixed: a device can so play a run whose audio keeps the virtual clock's time.
    void SetListener(std::function<void(const float*, std::size_t)> heard) {
        heard_ = std::move(heard);
    }

    // Keeps the mixed frames in memory, for tests.
    void SetCapture(bool on) { capture_ = on; }
    const std::vector<float>& Captured() const { return captured_; }
    void ClearCaptured() { captured_.clear(); }

private:
    int sampleRate_;
    TAudioSource* source_ = nullptr;
    double pendingFrames_ = 0;
    int speed_ = 1;
    std::vector<float> buffer_;
    std::unique_ptr<TWavFileWriter> file_;
    bool capture_ = false;
    std::function<void(const float*, std::size_t)> heard_;
    std::vector<float> captured_;
};

}  // namespace zan
