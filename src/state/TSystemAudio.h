// The audio operations the system state calls, so a test can stand a recorder in for the library.
#pragma once

#include <string>

#include "audio/Melvox.h"

namespace zan {

// Separates the audio calls of the system state from the library behind them: an abstract
// interface, and an implementation that passes each call on unchanged to a library function with
// the TMelvox it was given. Both deal in paths, so names are resolved by the caller. For a new
// piece TLcfgSystem calls PlayMusic, then FadeInMusic, then sets volume, speed and panpot.
class TSystemAudio {
public:
    virtual ~TSystemAudio() = default;
    virtual void PlayMusic(const std::string& path) = 0;
    virtual void FadeInMusic(int milliseconds) = 0;
    virtual void SetMusicVolume(int volume) = 0;
    virtual void SetMusicSpeed(int tempo) = 0;
    virtual void SetMusicPanpot(int balance) = 0;
    virtual void StopMusic() = 0;
    virtual void FadeOutMusic(int milliseconds) = 0;
    virtual void PlaySoundEx(const std::string& path, int volume, int tempo, int balance) = 0;
    // TLcfgSystem pairs this with CancelSound: when an interface sound changes, the old path is
    // cancelled before the new one is reserved.
    virtual void ReserveSound(const std::string& path) = 0;
    virtual void CancelSound(const std::string& path) = 0;
};

// The program's audio library.
class TMelvoxSystemAudio : public TSystemAudio {
public:
    explicit TMelvoxSystemAudio(TMelvox& melvox) : m_(melvox) {}
    void PlayMusic(const std::string& path) override { MelvoxPlayMusic(m_, path); }
    void FadeInMusic(int milliseconds) override { MelvoxFadeInMusic(m_, milliseconds); }
    void SetMusicVolume(int volume) override { MelvoxSetMusicVolume(m_, volume); }
    void SetMusicSpeed(int tempo) override { MelvoxSetMusicSpeed(m_, tempo); }
    void SetMusicPanpot(int balance) override { MelvoxSetMusicPanpot(m_, balance); }
    void StopMusic() override { MelvoxStopMusic(m_); }
    void FadeOutMusic(int milliseconds) override { MelvoxFadeOutMusic(m_, milliseconds); }
    void PlaySoundEx(const std::string& path, int volume, int tempo, int balance) override {
        MelvoxPlaySoundEx(m_, path, volume, tempo, balance);
    }
    void ReserveSound(const std::string& path) override { MelvoxReserveSound(m_, path); }
    void CancelSound(const std::string& path) override { MelvoxCancelSound(m_, path); }

private:
    // Held by reference and not owned, so it must outlive this object.
    TMelvox& m_;
};

}  // namespace zan
