// A piece of music as the mixer plays it: MIDI through the synth, or a decoded wave; both repeat.
#include "audio/TMusicStream.h"

#include <algorithm>
#include <cmath>

namespace zan {

namespace {
// Events are sent at the start of each slice: about 1.3 ms at 48 kHz, finer than the synth's
// own block.
constexpr std::size_t kSliceFrames = 64;
// The most the synth renders in one call.
constexpr std::size_t kRenderFrames = 1024;
}  // namespace

TMidiMusicStream::TMidiMusicStream(TMidiFile file, int sampleRate)
    : file_(std::move(file)),
      sampleRate_(sampleRate),
      left_(kRenderFrames),
      right_(kRenderFrames) {}

void TMidiMusicStream::Dispatch(TMidiSynth* synth) {
    const auto& events = file_.Events();
    while (next_ < events.size() && events[next_].tick <= tickPos_) {
        const TMidiEvent& e = events[next_++];
        if (e.status == 0xFF) {
            tempo_ = e.tempo;
        } else if (synth) {
            synth->Send(e.status, e.data1, e.data2);
        }
    }
}

void TMidiMusicStream::Restart(TMidiSynth* synth) {
    if (synth) {
        // Release what still sounds; the piece's own start sets programs and controllers again.
        for (std::uint8_t ch = 0; ch < 16; ++ch) {
            synth->Send(0xB0 | ch, 64, 0);
            synth->Send(0xB0 | ch, 123, 0);
            synth->Send(0xE0 | ch, 0, 64);
        }
    }
    std::uint32_t length = file_.LengthTicks();
    tickPos_ = length > 0 ? std::fmod(tickPos_, static_cast<double>(length)) : 0;
    next_ = 0;
    tempo_ = 500000;
    looped_ = true;
}

void TMidiMusicStream::Render(float* stereo, std::size_t frames, double speed, TMidiSynth* synth) {
    Play(stereo, frames, speed, synth);
}

void TMidiMusicStream::Skip(std::size_t frames, double speed) {
    Play(nullptr, frames, speed, nullptr);
}

void TMidiMusicStream::Play(float* stereo, std::size_t frames, double speed, TMidiSynth* synth) {
    // The tick moves on slice by slice, as it always has, so a skipped run reads the same ticks.
    // The synth renders the slices between two sends in one call: it hears each message at the
    // same place in its output either way, and a call costs less than many.
    float* owedAt = stereo;
    std::size_t owed = 0;
    const auto settle = [&] {
        if (owed > 0) RenderInto(owedAt, owed, synth);
        owedAt += 2 * owed;
        owed = 0;
    };
    const auto& events = file_.Events();
    while (frames > 0) {
        std::size_t n = std::min(frames, kSliceFrames);
        if (next_ < events.size() && events[next_].tick <= tickPos_) {
            settle();
            Dispatch(synth);
        }
        if (next_ >= events.size() && tickPos_ >= file_.LengthTicks()) {
            settle();
            Restart(synth);
            Dispatch(synth);
        }
        if (stereo && synth) {
            owed += n;
        } else if (stereo) {
            std::fill_n(stereo, 2 * n, 0.0f);
        }
        tickPos_ += n * file_.TicksPerSecond(tempo_) * speed / sampleRate_;
        if (stereo) stereo += 2 * n;
        frames -= n;
    }
    settle();
}

void TMidiMusicStream::RenderInto(float* stereo, std::size_t frames, TMidiSynth* synth) {
    while (frames > 0) {
        const std::size_t n = std::min(frames, left_.size());
        synth->Render(left_.data(), right_.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            stereo[2 * i] = left_[i];
            stereo[2 * i + 1] = right_[i];
        }
        stereo += 2 * n;
        frames -= n;
    }
}

TWaveCursor::TWaveCursor(std::shared_ptr<const TWaveData> wave, int outputRate)
    : wave_(std::move(wave)) {
    if (wave_ && outputRate > 0) step_ = static_cast<double>(wave_->sampleRate) / outputRate;
}

namespace {

// A position at or past the end of a wave of `count` frames: false when the wave ends there,
// else it starts again from the front.
bool WrapAtEnd(double& pos, std::size_t count, bool repeat, bool& wrapped) {
    if (pos < static_cast<double>(count)) return true;
    if (!repeat) return false;
    pos = std::fmod(pos, static_cast<double>(count));
    wrapped = true;
    return true;
}

}  // namespace

bool TWaveCursor::Mix(float* stereo, std::size_t frames, double speed, float gainLeft,
                      float gainRight, bool repeat, bool& wrapped) {
    if (!wave_ || wave_->Frames() == 0) return false;
    const float* s = wave_->samples.data();
    const std::size_t count = wave_->Frames();
    const double step = step_ * speed;
    for (std::size_t i = 0; i < frames; ++i) {
        if (!WrapAtEnd(pos_, count, repeat, wrapped)) return false;
        auto at = static_cast<std::size_t>(pos_);
        auto frac = static_cast<float>(pos_ - static_cast<double>(at));
        std::size_t after = at + 1 < count ? at + 1 : (repeat ? 0 : at);
        float l = s[2 * at] + (s[2 * after] - s[2 * at]) * frac;
        float r = s[2 * at + 1] + (s[2 * after + 1] - s[2 * at + 1]) * frac;
        stereo[2 * i] += l * gainLeft;
        stereo[2 * i + 1] += r * gainRight;
        pos_ += step;
    }
    return pos_ < count || repeat;
}

bool TWaveCursor::Skip(std::size_t frames, double speed, bool repeat, bool& wrapped) {
    if (!wave_ || wave_->Frames() == 0) return false;
    const std::size_t count = wave_->Frames();
    const double step = step_ * speed;
    // Frame by frame, as Mix steps, so the position and the wrap come out the same.
    for (std::size_t i = 0; i < frames; ++i) {
        if (!WrapAtEnd(pos_, count, repeat, wrapped)) return false;
        pos_ += step;
    }
    return pos_ < count || repeat;
}

void TWaveMusicStream::Render(float* stereo, std::size_t frames, double speed, TMidiSynth*) {
    std::fill_n(stereo, 2 * frames, 0.0f);
    bool wrapped = false;
    cursor_.Mix(stereo, frames, speed, 1.0f, 1.0f, true, wrapped);
    if (wrapped) looped_ = true;
}

void TWaveMusicStream::Skip(std::size_t frames, double speed) {
    bool wrapped = false;
    cursor_.Skip(frames, speed, true, wrapped);
    if (wrapped) looped_ = true;
}

}  // namespace zan
