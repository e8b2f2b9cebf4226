// The live output: one stereo SDL audio device whose callback pulls from our mixer.
#pragma once

#include <memory>

#include "platform/audio/TAudioOutput.h"

namespace zan {

// sampleRate 44100 or 48000. Without an audio device the output still runs on a wall-clock
// thread (so music positions move on) and plays nothing; that is said once on stderr.
std::unique_ptr<TAudioOutput> CreateSdlAudioOutput(int sampleRate = 48000);

}  // namespace zan
