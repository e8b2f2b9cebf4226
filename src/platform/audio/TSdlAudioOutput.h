// The live output: one stereo SDL audio device whose callback pulls from our mixer.
#pragma once

#include <memory>

#include "platform/audio/TAudioOutput.h"
#include "platform/audio/TNullAudioOutput.h"

namespace zan {

// sampleRate 44100 or 48000. Without an audio device the output still runs on a wall-clock
// thread (so music positions move on) and plays nothing; that is said once on stderr.
std::unique_ptr<TAudioOutput> CreateSdlAudioOutput(int sampleRate = 48000);

// An output mixed on the virtual clock, as a headless run's is (the music's position is the same
// at the same frame wait), whose frames an SDL audio device plays as they are mixed. What comes
// faster than the device plays (fast-forward) is not heard; without a device nothing is.
std::unique_ptr<TNullAudioOutput> CreatePacedSdlAudioOutput(int sampleRate = 48000);

}  // namespace zan
