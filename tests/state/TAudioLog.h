// A stand-in for the audio library that writes down each call as one line of text.
#pragma once

#include <string>
#include <vector>

#include "state/TSystemAudio.h"

namespace zan {

// Turns each audio call into a line of text, a short word for the call followed by its arguments,
// and appends it to one list. Nothing is played and no other state is kept, so the list holds the
// requests in the order made, repeats included. Tests compare it whole or clear it between steps.
class TAudioLog : public TSystemAudio {
public:
    std::vector<std::string> calls;

    void PlayMusic(const std::string& path) override { calls.push_back("play " + path); }
    void FadeInMusic(int ms) override { calls.push_back("fadein " + std::to_string(ms)); }
    void SetMusicVolume(int v) override { calls.push_back("volume " + std::to_string(v)); }
    void SetMusicSpeed(int v) override { calls.push_back("speed " + std::to_string(v)); }
    void SetMusicPanpot(int v) override { calls.push_back("panpot " + std::to_string(v)); }
    void StopMusic() override { calls.push_back("stop"); }
    void FadeOutMusic(int ms) override { calls.push_back("fadeout " + std::to_string(ms)); }
    // Volume, tempo and balance follow the path, as in "sound Bell 60 100 50".
    void PlaySoundEx(const std::string& path, int volume, int tempo, int balance) override {
        calls.push_back("sound " + path + " " + std::to_string(volume) + " " +
                        std::to_string(tempo) + " " + std::to_string(balance));
    }
    void ReserveSound(const std::string& path) override { calls.push_back("reserve " + path); }
    void CancelSound(const std::string& path) override { calls.push_back("cancel " + path); }
};

}  // namespace zan
