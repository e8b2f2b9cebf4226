// Our mixer: one piece of music and up to 32 sounds, fed by commands the main thread posts.
#include "audio/TAudioMixer.h"

#include <algorithm>
#include <cmath>

namespace zan {

namespace {

// Commands reach the mixer through posted_, which lock_ guards together with garbage_. Render or
// Skip takes the queue at the start of a call, applies it, advances music, sounds and movie in
// blocks, and publishes one atomic word for Status. Replaced or finished streams, waves and synths
// go to retired_, move to garbage_ under the lock, and are freed by a later Post. The other
// playback fields have no lock, so only one thread at a time may work on them. A block has 1024
// frames, the size scratch_ is made for.
constexpr std::size_t kBlockFrames = 1024;

// The limiter: peaks up to kKnee pass unchanged; above it the level bends smoothly toward
// kCeiling, which it never reaches, so loud music plus sounds never clip hard. The gain drops at
// once and recovers over about kReleaseSeconds.
constexpr float kKnee = 0.7f;
constexpr float kCeiling = 0.98f;
constexpr double kReleaseSeconds = 0.15;

// Status word: tick in bits 0..31, playing bit 32, looped bit 33, generation above.
constexpr std::uint64_t kPlayingBit = 1ull << 32;
constexpr std::uint64_t kLoopedBit = 1ull << 33;
// 64 - 34 leaves 30 bits for the generation in the word.
constexpr int kGenerationShift = 34;

// Joins the lambdas into one callable, so std::visit picks the one for the command's type; a
// command type that none of them accepts does not compile.
template <class... F>
struct TOverload : F... {
    using F::operator()...;
};
template <class... F>
TOverload(F...) -> TOverload<F...>;

}  // namespace

TAudioMixer::TAudioMixer(int sampleRate)
    : sampleRate_(sampleRate),
      release_(static_cast<float>(1 - std::exp(-1 / (kReleaseSeconds * std::max(1, sampleRate))))),
      scratch_(kBlockFrames * 2) {
    working_.reserve(64);
    retired_.reserve(64);
}

TAudioMixer::~TAudioMixer() = default;

// Squares the level, so volume 50 gives a gain of 0.25, not 0.5; values outside 0 to 100 are
// clamped first.
float TAudioMixer::VolumeGain(int volume) {
    float v = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    return v * v;
}

// Only the side turned away from gets quieter: 50 gives 1 on both sides, 25 gives left 1 and right
// 0.5, and 0 silences the right.
float TAudioMixer::BalanceGain(int balance, bool right) {
    int b = std::clamp(balance, 0, 100);
    return std::min(1.0f, static_cast<float>(right ? b : 100 - b) / 50.0f);
}

double TAudioMixer::Speed(int tempo) {
    return std::clamp(tempo, 50, 150) / 100.0;
}

void TAudioMixer::Post(TMixCommand command) {
    std::vector<TRetired> dead;
    {
        std::lock_guard<std::mutex> hold(lock_);
        posted_.push_back(std::move(command));
        dead.swap(garbage_);
    }
    // dead is freed here, outside the lock and off the audio thread.
}

// Unlike TakePosted this waits for the lock, and it frees the retired objects itself. It changes
// playback fields without a lock, so it must not run alongside Render or Skip.
void TAudioMixer::ApplyPosted() {
    std::vector<TMixCommand> commands;
    {
        std::lock_guard<std::mutex> hold(lock_);
        commands.swap(posted_);
    }
    for (auto& c : commands) Apply(c);
    retired_.clear();
    Publish();
}

TMixStatus TAudioMixer::Status() const {
    // One load fetches all the fields, so tick, flags and generation belong to the same Publish.
    std::uint64_t s = status_.load(std::memory_order_acquire);
    TMixStatus status;
    status.generation = static_cast<std::uint32_t>(s >> kGenerationShift);
    status.playing = (s & kPlayingBit) != 0;
    status.looped = (s & kLoopedBit) != 0;
    status.tick = static_cast<std::uint32_t>(s);
    return status;
}

void TAudioMixer::Publish() {
    std::uint64_t s = static_cast<std::uint64_t>(generation_) << kGenerationShift;
    if (music_) {
        s |= kPlayingBit | music_->Tick();
        if (music_->Looped()) s |= kLoopedBit;
    }
    status_.store(s, std::memory_order_release);
}

void TAudioMixer::TakePosted() {
    // Never wait: if the main thread is posting right now, its commands come with the next block.
    std::unique_lock<std::mutex> hold(lock_, std::try_to_lock);
    if (!hold.owns_lock()) return;
    // working_ has to be empty here, as ApplyTaken leaves it; otherwise commands already applied
    // would be swapped back into the queue.
    working_.swap(posted_);
    if (garbage_.empty()) {
        garbage_.swap(retired_);
    } else {
        for (auto& r : retired_) garbage_.push_back(std::move(r));
        retired_.clear();
    }
}

void TAudioMixer::EndMusic() {
    if (music_) retired_.push_back({std::move(music_), nullptr, nullptr});
    if (synth_) synth_->Reset();
    // The fade returns to full gain, or the next piece would start at the level where a fade-out
    // ended.
    fadeGain_ = 1;
    fadeStep_ = 0;
    fadeStops_ = false;
}

void TAudioMixer::Apply(TMixCommand& command) {
    // Converts milliseconds to frames: at 44100 Hz, 500 ms are 22050 frames.
    auto framesOf = [this](int ms) { return static_cast<double>(ms) * sampleRate_ / 1000.0; };
    std::visit(TOverload{
                   [&](TMixSetSynth& c) {
                       // A synth is freed on the main thread, like everything retired.
                       if (synth_) retired_.push_back({nullptr, nullptr, std::move(synth_)});
                       synth_ = std::move(c.synth);
                   },
                   [&](TMixPlayMusic& c) {
                       EndMusic();
                       music_ = std::move(c.stream);
                       musicFresh_ = true;
                       generation_ = c.generation;
                   },
                   [&](TMixStopMusic& c) {
                       EndMusic();
                       generation_ = c.generation;
                   },
                   [&](TMixFadeInMusic& c) {
                       // A fade needs music to act on, and starting music resets the fade, so a
                       // fade-in has to come after its TMixPlayMusic.
                       if (!music_) return;
                       double frames = framesOf(c.milliseconds);
                       fadeGain_ = frames >= 1 ? 0 : 1;
                       fadeStep_ = frames >= 1 ? 1 / frames : 0;
                       fadeStops_ = false;
                   },
                   [&](TMixFadeOutMusic& c) {
                       if (!music_) return;
                       double frames = framesOf(c.milliseconds);
                       if (frames < 1) {
                           EndMusic();
                           return;
                       }
                       // The fade starts from the present gain and still takes the full time: from
                       // 0.5 over 1000 frames the step is -0.0005. The floor of 1e-6 keeps the
                       // step below zero at gain 0, so MixMusic still enters its loop on a skip
                       // and ends the music.
                       fadeStep_ = -std::max(fadeGain_, 1e-6) / frames;
                       fadeStops_ = true;
                   },
                   [&](TMixMusicVolume& c) { volume_ = c.volume; },
                   [&](TMixMusicSpeed& c) { tempo_ = c.tempo; },
                   [&](TMixMusicPanpot& c) { balance_ = c.balance; },
                   [&](TMixPlaySound& c) {
                       // An empty sound is dropped before a voice is sought, so it cannot push out
                       // a playing one.
                       if (!c.wave || c.wave->Frames() == 0) return;
                       // All voices busy: the oldest sound gives way.
                       auto voice = std::find_if(sounds_.begin(), sounds_.end(),
                                                 [](const TSoundVoice& v) { return !v.active; });
                       if (voice == sounds_.end()) {
                           voice = std::min_element(sounds_.begin(), sounds_.end(),
                                                    [](const TSoundVoice& a, const TSoundVoice& b) {
                                                        return a.serial < b.serial;
                                                    });
                           // The cursor is overwritten just below; its wave is kept in retired_ so
                           // that it is not freed here.
                           retired_.push_back({nullptr, voice->cursor.Wave(), nullptr});
                       }
                       // A sound's gains and speed are fixed as it starts; later volume, speed and
                       // panpot commands act on the music alone.
                       float gain = VolumeGain(c.volume);
                       voice->cursor = TWaveCursor(std::move(c.wave), sampleRate_);
                       voice->speed = Speed(c.tempo);
                       voice->gainLeft = gain * BalanceGain(c.balance, false);
                       voice->gainRight = gain * BalanceGain(c.balance, true);
                       voice->serial = ++soundSerial_;
                       voice->active = true;
                   },
                   [&](TMixPlayMovie& c) { movie_ = std::move(c.sound); },
                   [&](TMixStopMovie&) { movie_.reset(); },
                   [&](TMixStopSound&) {
                       for (auto& v : sounds_) {
                           if (v.active) retired_.push_back({nullptr, v.cursor.Wave(), nullptr});
                           v = TSoundVoice{};
                       }
                   },
               },
               command);
}

// A null stereo means the music moves on unheard. At most kBlockFrames frames may be asked for,
// since scratch_ holds no more.
void TAudioMixer::MixMusic(float* stereo, std::size_t frames) {
    if (!music_) return;
    if (stereo) {
        music_->Render(scratch_.data(), frames, Speed(tempo_), synth_.get());
    } else {
        music_->Skip(frames, Speed(tempo_));
    }
    float volume = VolumeGain(volume_);
    float targetLeft = volume * BalanceGain(balance_, false);
    float targetRight = volume * BalanceGain(balance_, true);
    // A new piece starts right at its own gain instead of gliding from that of the piece before.
    if (musicFresh_) {
        musicLeft_ = targetLeft;
        musicRight_ = targetRight;
        musicFresh_ = false;
    }
    // Gain changes glide over one block instead of clicking.
    float stepLeft = (targetLeft - musicLeft_) / static_cast<float>(frames);
    float stepRight = (targetRight - musicRight_) / static_cast<float>(frames);
    bool faded = false;
    // Unheard and no fade under way: the gain stays as it is, frame by frame.
    if (stereo || fadeStep_ != 0) {
        for (std::size_t i = 0; i < frames; ++i) {
            fadeGain_ = std::clamp(fadeGain_ + fadeStep_, 0.0, 1.0);
            if (stereo) {
                auto fade = static_cast<float>(fadeGain_);
                // Counting from i + 1 brings the last frame of the block to the target gain, where
                // the next block begins.
                float left = musicLeft_ + stepLeft * static_cast<float>(i + 1);
                float right = musicRight_ + stepRight * static_cast<float>(i + 1);
                stereo[2 * i] += scratch_[2 * i] * left * fade;
                stereo[2 * i + 1] += scratch_[2 * i + 1] * right * fade;
            }
            if (fadeStops_ && fadeGain_ <= 0) {
                faded = true;
                break;
            }
        }
    }
    // A finished fade-in clears its step, so later skipped blocks can pass over the loop.
    if (fadeGain_ >= 1 && fadeStep_ > 0) fadeStep_ = 0;
    musicLeft_ = targetLeft;
    musicRight_ = targetRight;
    // EndMusic waits until here because it resets the fade fields the loop works with.
    if (faded) EndMusic();
}

void TAudioMixer::MixSounds(float* stereo, std::size_t frames) {
    for (auto& v : sounds_) {
        if (!v.active) continue;
        bool wrapped = false;
        bool on =
            stereo ? v.cursor.Mix(stereo, frames, v.speed, v.gainLeft, v.gainRight, false, wrapped)
                   : v.cursor.Skip(frames, v.speed, false, wrapped);
        if (!on) {
            retired_.push_back({nullptr, v.cursor.Wave(), nullptr});
            v = TSoundVoice{};
        }
    }
}

bool TAudioMixer::ApplyTaken() {
    TakePosted();
    // With holdLonePlay_ set, a batch that ends in a play command keeps the music back for this
    // one call, so settings posted just after it can apply before its first frame. Play then
    // volume does not hold; stop then play does. The test has to come before working_ is cleared.
    bool holdMusic = holdLonePlay_ && !working_.empty() &&
                     std::holds_alternative<TMixPlayMusic>(working_.back());
    for (auto& c : working_) Apply(c);
    working_.clear();
    return holdMusic;
}

void TAudioMixer::Render(float* stereo, std::size_t frames) {
    bool holdMusic = ApplyTaken();
    std::fill_n(stereo, 2 * frames, 0.0f);
    for (std::size_t done = 0; done < frames;) {
        // 3000 frames are mixed as 1024, 1024 and 952.
        std::size_t n = std::min(frames - done, kBlockFrames);
        if (!holdMusic) MixMusic(stereo + 2 * done, n);
        MixSounds(stereo + 2 * done, n);
        if (movie_) movie_->Mix(stereo + 2 * done, n);
        done += n;
    }
    // The limiter runs once all sources are summed, since it is their joint peak that has to be
    // held down.
    Limit(stereo, frames);
    Publish();
}

void TAudioMixer::Skip(std::size_t frames) {
    bool holdMusic = ApplyTaken();
    // The same blocks as Render, so the music's slices and the fades fall alike.
    for (std::size_t done = 0; done < frames;) {
        std::size_t n = std::min(frames - done, kBlockFrames);
        if (!holdMusic) MixMusic(nullptr, n);
        MixSounds(nullptr, n);
        if (movie_) movie_->Mix(nullptr, n);
        done += n;
    }
    Publish();
}

float TAudioMixer::LimitedPeak(float peak) {
    if (peak <= kKnee) return peak;
    // The curve leaves the knee with slope 1, so there is no jump: a peak of 1.0 becomes about
    // 0.92.
    return kKnee + (kCeiling - kKnee) * std::tanh((peak - kKnee) / (kCeiling - kKnee));
}

void TAudioMixer::Limit(float* stereo, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        // Not a number would stay so for ever in the gain: such a frame is silence.
        if (!(peak < 1e30f)) {
            left = right = 0;
            continue;
        }
        // Both channels share one gain, taken from the louder, so limiting does not shift the
        // balance.
        const float wanted = peak > kKnee ? LimitedPeak(peak) / peak : 1.0f;
        if (wanted < limitGain_) {
            limitGain_ = wanted;
        } else {
            // Each frame closes the fraction release_ of the remaining gap, so recovery slows as
            // it nears the wanted gain.
            limitGain_ += (wanted - limitGain_) * release_;
        }
        left *= limitGain_;
        right *= limitGain_;
    }
}

}  // namespace zan
