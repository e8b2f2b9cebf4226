// Our mixer: one piece of music and up to 32 sounds, fed by commands the main thread posts.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

#include "audio/TMovieSound.h"
#include "audio/TMusicStream.h"
#include "platform/audio/TAudioOutput.h"
#include "platform/audio/TMidiSynth.h"
#include "platform/audio/TWaveData.h"

namespace zan {

// What the main thread asks for. Files are decoded before a command is posted, so the
// audio thread only moves pointers.
struct TMixSetSynth {
    std::unique_ptr<TMidiSynth> synth;
};
struct TMixPlayMusic {
    std::unique_ptr<TMusicStream> stream;
    std::uint32_t generation;
};
struct TMixStopMusic {
    std::uint32_t generation;
};
struct TMixFadeInMusic {
    int milliseconds;
};
struct TMixFadeOutMusic {
    int milliseconds;
};
struct TMixMusicVolume {
    int volume;
};
struct TMixMusicSpeed {
    int tempo;
};
struct TMixMusicPanpot {
    int balance;
};
struct TMixPlaySound {
    std::shared_ptr<const TWaveData> wave;
    int volume, tempo, balance;
};
struct TMixStopSound {};
// A movie's sound plays beside the music and the sounds until it is stopped.
struct TMixPlayMovie {
    std::shared_ptr<TMovieSound> sound;
};
struct TMixStopMovie {};

using TMixCommand = std::variant<TMixSetSynth, TMixPlayMusic, TMixStopMusic, TMixFadeInMusic,
                                 TMixFadeOutMusic, TMixMusicVolume, TMixMusicSpeed, TMixMusicPanpot,
                                 TMixPlaySound, TMixStopSound, TMixPlayMovie, TMixStopMovie>;

// The music state the audio side last published, tagged with the generation of the last play
// or stop it applied.
struct TMixStatus {
    std::uint32_t generation = 0;
    bool playing = false;
    bool looped = false;
    std::uint32_t tick = 0;
};

class TAudioMixer : public TAudioSource {
public:
    static constexpr std::size_t kMaxSounds = 32;

    explicit TAudioMixer(int sampleRate);
    ~TAudioMixer() override;

    // Main thread. Post never waits for a mix: the audio side holds the lock only to swap lists.
    void Post(TMixCommand command);
    // Applies posted commands on the calling thread; only while no output renders.
    void ApplyPosted();
    TMixStatus Status() const;

    // For a live output: a play request that ends a batch waits one block for the fade-in and
    // setters that follow it, so a piece meant to fade in never starts with a burst at full level.
    void SetHoldLonePlay(bool on) { holdLonePlay_ = on; }

    // Audio thread (or the headless clock).
    void Render(float* stereo, std::size_t frames) override;
    // As Render, without the synth or any samples: music, fades and sounds move on the same.
    void Skip(std::size_t frames) override;

    // Perceptual volume (0..100 to a gain), balance (0 left .. 50 centre .. 100 right) and tempo
    // (50..150 per cent) as the mixer applies them.
    static float VolumeGain(int volume);
    static float BalanceGain(int balance, bool right);
    static double Speed(int tempo);
    // The level the limiter lets a steady peak of the given level through at.
    static float LimitedPeak(float peak);

private:
    struct TSoundVoice {
        TWaveCursor cursor;
        double speed = 1;
        float gainLeft = 0, gainRight = 0;
        std::uint64_t serial = 0;
        bool active = false;
    };
    struct TRetired {
        std::unique_ptr<TMusicStream> music;
        std::shared_ptr<const TWaveData> wave;
        std::unique_ptr<TMidiSynth> synth;
    };

    void TakePosted();
    // Takes and applies what was posted; true when the music waits one block (SetHoldLonePlay).
    bool ApplyTaken();
    void Apply(TMixCommand& command);
    void EndMusic();
    // With stereo null the music and sounds only move on.
    void MixMusic(float* stereo, std::size_t frames);
    void MixSounds(float* stereo, std::size_t frames);
    void Limit(float* stereo, std::size_t frames);
    void Publish();

    const int sampleRate_;
    const float release_;  // the limiter's recovery per frame

    // Shared with the main thread under lock_.
    std::mutex lock_;
    std::vector<TMixCommand> posted_;
    std::vector<TRetired> garbage_;
    std::atomic<std::uint64_t> status_{0};

    // The audio side's own state.
    std::vector<TMixCommand> working_;
    std::vector<TRetired> retired_;
    std::unique_ptr<TMidiSynth> synth_;
    std::unique_ptr<TMusicStream> music_;
    std::uint32_t generation_ = 0;
    double fadeGain_ = 1, fadeStep_ = 0;
    bool fadeStops_ = false;
    int volume_ = 100, tempo_ = 100, balance_ = 50;
    float musicLeft_ = 1, musicRight_ = 1;  // gains reached at the end of the last block
    bool musicFresh_ = false;               // a new piece starts at its gains, no glide
    bool holdLonePlay_ = false;
    std::array<TSoundVoice, kMaxSounds> sounds_;
    std::uint64_t soundSerial_ = 0;
    // The main thread keeps its own reference until the movie is over, so it is never freed here.
    std::shared_ptr<TMovieSound> movie_;
    std::vector<float> scratch_;
    float limitGain_ = 1;
};

}  // namespace zan
