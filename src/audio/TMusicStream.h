// A piece of music as the mixer plays it: MIDI through the synth, or a decoded wave; both repeat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/TMidiFile.h"
#include "platform/audio/TMidiSynth.h"
#include "platform/audio/TWaveData.h"

namespace zan {

class TMusicStream {
public:
    virtual ~TMusicStream() = default;

    // Writes the next frames (overwriting stereo) at speed 0.5..1.5 and starts over at the end.
    // synth may be null: the piece then runs on in silence.
    virtual void Render(float* stereo, std::size_t frames, double speed, TMidiSynth* synth) = 0;
    // Moves on by frames exactly as Render would, touching no synth and writing nothing.
    virtual void Skip(std::size_t frames, double speed) = 0;

    // Whether the piece has reached its end at least once.
    bool Looped() const { return looped_; }
    virtual std::uint32_t Tick() const { return 0; }

protected:
    bool looped_ = false;
};

class TMidiMusicStream : public TMusicStream {
public:
    TMidiMusicStream(TMidiFile file, int sampleRate);

    void Render(float* stereo, std::size_t frames, double speed, TMidiSynth* synth) override;
    void Skip(std::size_t frames, double speed) override;
    std::uint32_t Tick() const override { return static_cast<std::uint32_t>(tickPos_); }

private:
    // Render's slices; stereo null: no samples.
    void Play(float* stereo, std::size_t frames, double speed, TMidiSynth* synth);
    void Dispatch(TMidiSynth* synth);
    // The synth's next frames, interleaved into stereo.
    void RenderInto(float* stereo, std::size_t frames, TMidiSynth* synth);
    void Restart(TMidiSynth* synth);

    TMidiFile file_;
    int sampleRate_;
    double tickPos_ = 0;
    std::size_t next_ = 0;
    std::uint32_t tempo_ = 500000;
    std::vector<float> left_, right_;
};

// Reads a decoded wave at any rate, with linear interpolation; shared by music and sounds.
class TWaveCursor {
public:
    TWaveCursor() = default;
    TWaveCursor(std::shared_ptr<const TWaveData> wave, int outputRate);

    // Adds frames times the gains into stereo. Returns false once a non-repeating wave is over;
    // a repeating one wraps and sets wrapped.
    bool Mix(float* stereo, std::size_t frames, double speed, float gainLeft, float gainRight,
             bool repeat, bool& wrapped);
    // Moves on as Mix would, adding nothing.
    bool Skip(std::size_t frames, double speed, bool repeat, bool& wrapped);
    const std::shared_ptr<const TWaveData>& Wave() const { return wave_; }

private:
    std::shared_ptr<const TWaveData> wave_;
    double pos_ = 0;
    double step_ = 1;
};

class TWaveMusicStream : public TMusicStream {
public:
    TWaveMusicStream(std::shared_ptr<const TWaveData> wave, int sampleRate)
        : cursor_(std::move(wave), sampleRate) {}

    void Render(float* stereo, std::size_t frames, double speed, TMidiSynth* synth) override;
    void Skip(std::size_t frames, double speed) override;

private:
    TWaveCursor cursor_;
};

}  // namespace zan
