// The live output: one stereo SDL audio device whose callback pulls from our mixer.
#include "platform/audio/TSdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace zan {

namespace {

// About 21 ms at 48 kHz: short enough for interface sounds, long enough for the synth.
constexpr int kDeviceFrames = 1024;

std::atomic<bool> gNoDeviceSaid{false};

// Setting and testing the flag is one atomic step, so outputs started on different threads still
// give one notice.
void SayNoDeviceOnce(const char* why) {
    if (!gNoDeviceSaid.exchange(true)) {
        std::fprintf(stderr, "zanplay: no audio device (%s); sound is off\n", why);
    }
}

class TSdlAudioOutput : public TAudioOutput {
public:
    explicit TSdlAudioOutput(int sampleRate) : sampleRate_(sampleRate) {}
    ~TSdlAudioOutput() override {
        // The device must close before its subsystem quits, and destroying a clock thread that is
        // still joinable would end the program.
        Stop();
        if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int SampleRate() const override { return sampleRate_; }
    bool Running() const override { return source_ != nullptr; }
    void SetSpeed(int times) override { speed_ = times < 1 ? 1 : times; }

    void Start(TAudioSource& source) override {
        // Ends the previous driver before source_ changes under it, which also makes a second
        // Start a plain switch of source.
        Stop();
        source_ = &source;
        // The subsystem is initialised at most once per object, and a failure lasts for its life.
        // A device that fails to open is tried again at the next Start.
        if (!sdlTried_) {
            sdlTried_ = true;
            sdlReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        }
        if (sdlReady_) {
            SDL_AudioSpec want{};
            want.freq = sampleRate_;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = kDeviceFrames;
            want.callback = &TSdlAudioOutput::Callback;
            want.userdata = this;
            SDL_AudioSpec have{};
            // No changes allowed: SDL converts, and our rate stays what the synth was made for.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (device_ != 0) {
                // SDL opens a device paused, so callbacks begin only here.
                SDL_PauseAudioDevice(device_, 0);
                return;
            }
        }
        SayNoDeviceOnce(SDL_GetError());
        StartClock();
    }

    void Stop() override {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);  // waits for a running callback to return
            device_ = 0;
        }
        if (clock_.joinable()) {
            clockStop_ = true;
            clock_.join();
            // Lowered again after the join, or the next clock thread would leave at once.
            clockStop_ = false;
        }
        source_ = nullptr;
    }

private:
    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<TSdlAudioOutput*>(user);
        self->Pull(reinterpret_cast<float*>(stream),
                   static_cast<std::size_t>(len) / (2 * sizeof(float)));
    }

    // One stretch is heard; at a higher speed the ones after it pass unheard, so that music and
    // sounds keep pace with the game.
    void Pull(float* stereo, std::size_t frames) {
        source_->Render(stereo, frames);
        for (int i = speed_.load(); i > 1; --i) source_->Skip(frames);
    }

    // Without a device, mix into nothing at the pace of the wall clock.
    void StartClock() {
        clock_ = std::thread([this] {
            std::vector<float> scratch(kDeviceFrames * 2);
            auto start = std::chrono::steady_clock::now();
            long long done = 0;
            while (!clockStop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                auto elapsed = std::chrono::steady_clock::now() - start;
                long long due =
                    std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() *
                    sampleRate_ / 1000000;
                while (done < due && !clockStop_) {
                    long long n = std::min<long long>(due - done, kDeviceFrames);
                    Pull(scratch.data(), static_cast<std::size_t>(n));
                    done += n;
                }
            }
        });
    }

    int sampleRate_;
    bool sdlTried_ = false;
    bool sdlReady_ = false;
    SDL_AudioDeviceID device_ = 0;
    TAudioSource* source_ = nullptr;
    std::thread clock_;
    std::atomic<bool> clockStop_{false};
    std::atomic<int> speed_{1};
};

// A device that plays what it is given, queued.
class TSdlAudioQueue {
public:
    explicit TSdlAudioQueue(int sampleRate) : sampleRate_(sampleRate) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            SayNoDeviceOnce(SDL_GetError());
            return;
        }
        sdlReady_ = true;
        SDL_AudioSpec want{};
        want.freq = sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kDeviceFrames;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            SayNoDeviceOnce(SDL_GetError());
            return;
        }
        // Two device blocks of silence ahead, so that a frame that comes a little late is not
        // a gap.
        const std::vector<float> silence(2 * kDeviceFrames * 2, 0.0f);
        SDL_QueueAudio(device_, silence.data(),
                       static_cast<Uint32>(silence.size() * sizeof(float)));
        SDL_PauseAudioDevice(device_, 0);
    }
    ~TSdlAudioQueue() {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    TSdlAudioQueue(const TSdlAudioQueue&) = delete;
    TSdlAudioQueue& operator=(const TSdlAudioQueue&) = delete;

    void Play(const float* stereo, std::size_t frames) {
        if (device_ == 0) return;
        const Uint32 bytes = static_cast<Uint32>(frames * 2 * sizeof(float));
        // A fifth of a second ahead is enough; more would only be heard later and later.
        const Uint32 most = static_cast<Uint32>(sampleRate_ / 5 * 2 * sizeof(float));
        if (SDL_GetQueuedAudioSize(device_) + bytes > most) return;
        SDL_QueueAudio(device_, stereo, bytes);
    }

private:
    int sampleRate_;
    bool sdlReady_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<TAudioOutput> CreateSdlAudioOutput(int sampleRate) {
    return std::make_unique<TSdlAudioOutput>(sampleRate);
}

std::unique_ptr<TNullAudioOutput> CreatePacedSdlAudioOutput(int sampleRate) {
    auto output = std::make_unique<TNullAudioOutput>(sampleRate);
    auto device = std::make_shared<TSdlAudioQueue>(sampleRate);
    output->SetListener(
        [device](const float* stereo, std::size_t frames) { device->Play(stereo, frames); });
    return output;
}

}  // namespace zan
