// The audio library's operations under their own names, over the program's TMelvox instance.
#pragma once

#include <string>

#include "audio/TMelvox.h"

namespace zan {

// Forwards each call unchanged to the TMelvox the caller passes in, keeping no state and checking
// nothing, so order of calls, ranges and failures are wholly that object's affair. The functions
// are inline because the header may be included in several source files, which would otherwise
// define them more than once.
inline void MelvoxCreate(TMelvox& m) {
    m.Create();
}
inline void MelvoxInitMidi(TMelvox& m) {
    m.InitMidi();
}
inline void MelvoxInitWave(TMelvox& m) {
    m.InitWave();
}
inline void MelvoxRelease(TMelvox& m) {
    m.Release();
}
inline void MelvoxPlayMusic(TMelvox& m, const std::string& path) {
    m.PlayMusic(path);
}
inline void MelvoxFadeInMusic(TMelvox& m, int milliseconds) {
    m.FadeInMusic(milliseconds);
}
inline void MelvoxSetMusicVolume(TMelvox& m, int volume) {
    m.SetMusicVolume(volume);
}
inline void MelvoxSetMusicSpeed(TMelvox& m, int tempo) {
    m.SetMusicSpeed(tempo);
}
inline void MelvoxSetMusicPanpot(TMelvox& m, int balance) {
    m.SetMusicPanpot(balance);
}
inline void MelvoxStopMusic(TMelvox& m) {
    m.StopMusic();
}
inline void MelvoxFadeOutMusic(TMelvox& m, int milliseconds) {
    m.FadeOutMusic(milliseconds);
}
// The query functions take a const instance and hand back its int as it is, not narrowed to a
// bool.
inline int MelvoxGetMusicPlaying(const TMelvox& m) {
    return m.GetMusicPlaying();
}
inline int MelvoxGetMusicLooping(const TMelvox& m) {
    return m.GetMusicLooping();
}
inline int MelvoxGetMidiTick(const TMelvox& m) {
    return m.GetMidiTick();
}
// Volume, tempo and balance are all int, so swapped arguments would compile without complaint;
// keep this order.
inline void MelvoxPlaySoundEx(TMelvox& m, const std::string& path, int volume, int tempo,
                              int balance) {
    m.PlaySoundEx(path, volume, tempo, balance);
}
inline void MelvoxStopSound(TMelvox& m) {
    m.StopSound();
}
inline void MelvoxReserveSound(TMelvox& m, const std::string& path) {
    m.ReserveSound(path);
}
inline void MelvoxCancelSound(TMelvox& m, const std::string& path) {
    m.CancelSound(path);
}
inline void MelvoxTermWave(TMelvox& m) {
    m.TermWave();
}

}  // namespace zan
