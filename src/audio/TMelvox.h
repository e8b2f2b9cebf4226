// The audio library: music and sounds from MIDI and wave files, one instance for the program.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "audio/TAudioMixer.h"
#include "platform/audio/TAudioOutput.h"
#include "platform/audio/TMidiSynth.h"
#include "platform/audio/TNullAudioOutput.h"
#include "platform/audio/TWaveData.h"

namespace zan {

struct TMelvoxOptions {
    // Null: a headless output at 48 kHz.
    std::unique_ptr<TAudioOutput> output;
    // The soundfont setting; empty: ZANPLAY_SOUNDFONT, then the system's soundfonts.
    std::string soundfont;
    // Makes the MIDI synth for a sample rate; empty: FluidSynth on the soundfont above.
    std::function<std::unique_ptr<TMidiSynth>(int)> synthFactory;
};

// Every operation is for the main thread. None raises: a missing or broken file is silence.
class TMelvox {
public:
    explicit TMelvox(TMelvoxOptions options = {});
    ~TMelvox();
    TMelvox(const TMelvox&) = delete;
    TMelvox& operator=(const TMelvox&) = delete;

    void Create();
    void InitMidi();
    void InitWave();
    void Release();

    void PlayMusic(const std::string& path);
    void FadeInMusic(int milliseconds);
    void SetMusicVolume(int volume);
    void SetMusicSpeed(int tempo);
    void SetMusicPanpot(int balance);
    void StopMusic();
    void FadeOutMusic(int milliseconds);
    int GetMusicPlaying() const;
    int GetMusicLooping() const;
    int GetMidiTick() const;

    void PlaySoundEx(const std::string& path, int volume, int tempo, int balance);
    void StopSound();
    void ReserveSound(const std::string& path);
    void CancelSound(const std::string& path);
    // Until InitWave there is no wave output: sounds and a wave piece stop, MIDI plays on.
    void TermWave();
    // A movie's sound, heard beside MIDI music until StopMovieSound; null without a mixer.
    TMovieAudioSink* StartMovieSound();
    void StopMovieSound();
    // For a piece about to be played: when it is MIDI, the soundfont starts loading on a thread
    // of its own (never the mixer's), and the first MIDI piece takes the synth from there
    // instead of loading it then. Nothing else changes, so a run plays as without it.
    void PreloadSynthFor(const std::string& path);

    TAudioOutput& Output() { return *output_; }
    // The headless output, or null when the output is a device.
    TNullAudioOutput* Headless() { return dynamic_cast<TNullAudioOutput*>(output_.get()); }

private:
    struct TReserved {
        std::shared_ptr<const TWaveData> wave;  // null: the file could not be decoded
        int count = 0;
    };

    void Post(TMixCommand command);
    // Makes the MIDI synth on the first MIDI piece.
    void PrepareSynth();
    std::function<std::unique_ptr<TMidiSynth>()> SynthMaker() const;
    TMixStatus CurrentStatus() const;
    std::shared_ptr<const TWaveData> LoadSound(const std::string& path) const;

    std::unique_ptr<TAudioOutput> output_;
    std::string soundfont_;
    std::function<std::unique_ptr<TMidiSynth>(int)> synthFactory_;
    std::unique_ptr<TAudioMixer> mixer_;
    bool midiReady_ = false;
    bool synthTried_ = false;  // once: a soundfont that cannot load is not read again
    std::future<std::unique_ptr<TMidiSynth>> synthLoad_;  // PreloadSynthFor's load, until taken
    bool waveReady_ = false;
    std::map<std::string, TReserved> reserved_;
    // What the main thread last asked of the music, until the mixer has caught up with it.
    std::uint32_t generation_ = 0;
    bool musicRequested_ = false;
    bool musicIsWave_ = false;
    // Kept here after the mixer lets go, so the audio thread never frees it.
    std::shared_ptr<TMovieSound> movieSound_, lastMovieSound_;
};

}  // namespace zan
