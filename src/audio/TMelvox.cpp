// The audio library: music and sounds from MIDI and wave files, one instance for the program.
#include "audio/TMelvox.h"

#include <fstream>
#include <optional>
#include <string_view>

#include "audio/TMidiFile.h"
#include "platform/TMountedArchives.h"
#include "platform/audio/EAudioFormatError.h"
#include "platform/audio/TFluidMidiSynth.h"
#include "platform/audio/TWaveDecoder.h"

namespace zan {

namespace {

// On a thread of its own, or at get() when no thread can be started.
constexpr auto kBesideOrLater = std::launch::async | std::launch::deferred;

// Larger files are no music or sound a game ships; refusing them bounds the allocation.
constexpr std::streamoff kMaxFileBytes = 64ll << 20;
// The status word carries 30 bits of generation.
constexpr std::uint32_t kGenerationMask = (1u << 30) - 1;

std::optional<std::string> ReadFile(const std::string& path) {
    if (auto bytes = ReadMountedFile(path)) {
        if (bytes->size() > static_cast<std::size_t>(kMaxFileBytes)) return std::nullopt;
        return bytes;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

bool IsWave(const std::string& bytes) {
    return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 &&
           bytes.compare(8, 4, "WAVE") == 0;
}

}  // namespace

TMelvox::TMelvox(TMelvoxOptions options)
    : output_(std::move(options.output)),
      soundfont_(std::move(options.soundfont)),
      synthFactory_(std::move(options.synthFactory)) {
    if (!output_) output_ = std::make_unique<TNullAudioOutput>();
}

TMelvox::~TMelvox() {
    Release();
}

void TMelvox::Create() {
    if (mixer_) return;
    mixer_ = std::make_unique<TAudioMixer>(output_->SampleRate());
    mixer_->SetHoldLonePlay(Headless() == nullptr);
}

void TMelvox::InitMidi() {
    if (!mixer_ || midiReady_) return;
    midiReady_ = true;
    // MIDI needs the mix running even while the wave output is away.
    if (!output_->Running()) output_->Start(*mixer_);
}

std::function<std::unique_ptr<TMidiSynth>()> TMelvox::SynthMaker() const {
    // Made of copies, so that it may run on another thread.
    return [rate = output_->SampleRate(), factory = synthFactory_, soundfont = soundfont_] {
        return factory ? factory(rate) : CreateFluidMidiSynth(rate, soundfont);
    };
}

void TMelvox::PrepareSynth() {
    if (!midiReady_ || synthTried_) return;
    synthTried_ = true;
    // The soundfont is large and slow to load: only a game that plays MIDI pays for it, here on
    // the main thread (or taken from the preload), before the mixer sees the synth.
    auto synth = synthLoad_.valid() ? synthLoad_.get() : SynthMaker()();
    if (synth) Post(TMixSetSynth{std::move(synth)});
}

void TMelvox::PreloadSynthFor(const std::string& path) {
    if (!midiReady_ || synthTried_ || synthLoad_.valid()) return;
    const auto bytes = ReadFile(path);
    if (!bytes || bytes->compare(0, 4, "MThd") != 0) return;
    synthLoad_ = std::async(kBesideOrLater, SynthMaker());
}

void TMelvox::InitWave() {
    if (!mixer_ || waveReady_) return;
    waveReady_ = true;
    if (!output_->Running()) output_->Start(*mixer_);
}

void TMelvox::TermWave() {
    if (!mixer_ || !waveReady_) return;
    waveReady_ = false;
    // Waves need the wave output: sounds end and a wave piece stops, so that it starts again
    // from its beginning when asked for after the output is back. MIDI plays on.
    Post(TMixStopSound{});
    if (musicIsWave_) StopMusic();
}

TMovieAudioSink* TMelvox::StartMovieSound() {
    if (!mixer_) return nullptr;
    // Two seconds of room: far more than a movie writes ahead of what is heard.
    lastMovieSound_ = std::move(movieSound_);
    movieSound_ =
        std::make_shared<TMovieSound>(static_cast<std::size_t>(output_->SampleRate()) * 2);
    Post(TMixPlayMovie{movieSound_});
    return movieSound_.get();
}

void TMelvox::StopMovieSound() {
    if (mixer_ && movieSound_) Post(TMixStopMovie{});
}

void TMelvox::Release() {
    if (!mixer_) return;
    output_->Stop();
    mixer_.reset();
    synthLoad_ = {};  // a preload not taken is dropped (waited for, if it is under way)
    reserved_.clear();
    midiReady_ = waveReady_ = synthTried_ = false;
    musicRequested_ = musicIsWave_ = false;
}

void TMelvox::Post(TMixCommand command) {
    mixer_->Post(std::move(command));
    // No output pulls: apply at once, so no commands pile up and the state stays current.
    if (!output_->Running()) mixer_->ApplyPosted();
}

void TMelvox::PlayMusic(const std::string& path) {
    if (!mixer_) return;
    std::unique_ptr<TMusicStream> stream;
    bool wave = false;
    if (auto bytes = ReadFile(path)) {
        try {
            int rate = output_->SampleRate();
            wave = IsWave(*bytes);
            if (!wave) {
                stream = std::make_unique<TMidiMusicStream>(TMidiFile::Parse(*bytes), rate);
                PrepareSynth();
            } else if (waveReady_) {
                // Without the wave output a wave piece is silence, as a sound would be.
                stream = std::make_unique<TWaveMusicStream>(
                    std::make_shared<const TWaveData>(DecodeWave(*bytes)), rate);
            }
        } catch (const EAudioFormatError&) {
            stream.reset();
        }
    }
    generation_ = (generation_ + 1) & kGenerationMask;
    musicRequested_ = stream != nullptr;
    musicIsWave_ = wave && musicRequested_;
    // A file that cannot play is silence: whatever played before stops.
    if (stream) {
        Post(TMixPlayMusic{std::move(stream), generation_});
    } else {
        Post(TMixStopMusic{generation_});
    }
}

void TMelvox::FadeInMusic(int milliseconds) {
    if (mixer_) Post(TMixFadeInMusic{milliseconds});
}

void TMelvox::SetMusicVolume(int volume) {
    if (mixer_) Post(TMixMusicVolume{volume});
}

void TMelvox::SetMusicSpeed(int tempo) {
    if (mixer_) Post(TMixMusicSpeed{tempo});
}

void TMelvox::SetMusicPanpot(int balance) {
    if (mixer_) Post(TMixMusicPanpot{balance});
}

void TMelvox::StopMusic() {
    if (!mixer_) return;
    generation_ = (generation_ + 1) & kGenerationMask;
    musicRequested_ = musicIsWave_ = false;
    Post(TMixStopMusic{generation_});
}

void TMelvox::FadeOutMusic(int milliseconds) {
    if (!mixer_) return;
    // No time to fade: a stop, which the caller sees at once.
    if (milliseconds <= 0) {
        StopMusic();
    } else {
        Post(TMixFadeOutMusic{milliseconds});
    }
}

TMixStatus TMelvox::CurrentStatus() const {
    TMixStatus status;
    if (!mixer_) return status;
    status = mixer_->Status();
    if (status.generation != generation_) {
        // The mixer has not reached the last request yet: answer for the request.
        status = TMixStatus{generation_, musicRequested_, false, 0};
    }
    return status;
}

int TMelvox::GetMusicPlaying() const {
    return CurrentStatus().playing ? 1 : 0;
}

int TMelvox::GetMusicLooping() const {
    return CurrentStatus().looped ? 1 : 0;
}

int TMelvox::GetMidiTick() const {
    return static_cast<int>(CurrentStatus().tick);
}

std::shared_ptr<const TWaveData> TMelvox::LoadSound(const std::string& path) const {
    auto bytes = ReadFile(path);
    if (!bytes) return nullptr;
    try {
        return std::make_shared<const TWaveData>(DecodeWave(*bytes));
    } catch (const EAudioFormatError&) {
        return nullptr;
    }
}

void TMelvox::PlaySoundEx(const std::string& path, int volume, int tempo, int balance) {
    // Without the wave output sounds are dropped, as the output would have them.
    if (!mixer_ || !waveReady_) return;
    std::shared_ptr<const TWaveData> wave;
    if (auto found = reserved_.find(path); found != reserved_.end()) {
        wave = found->second.wave;
    } else {
        wave = LoadSound(path);
    }
    if (wave) Post(TMixPlaySound{std::move(wave), volume, tempo, balance});
}

void TMelvox::StopSound() {
    if (mixer_) Post(TMixStopSound{});
}

void TMelvox::ReserveSound(const std::string& path) {
    if (!mixer_) return;
    auto [entry, added] = reserved_.try_emplace(path);
    if (added) entry->second.wave = LoadSound(path);
    ++entry->second.count;
}

void TMelvox::CancelSound(const std::string& path) {
    auto entry = reserved_.find(path);
    if (entry == reserved_.end()) return;
    if (--entry->second.count <= 0) reserved_.erase(entry);
}

}  // namespace zan
