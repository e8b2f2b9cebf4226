// Decodes wave files (PCM and the ADPCM kinds) from memory through SDL.
#pragma once

#include <string_view>

#include "platform/audio/TWaveData.h"

namespace zan {

// Throws EAudioFormatError when the bytes are no wave file SDL can read.
TWaveData DecodeWave(std::string_view bytes);

}  // namespace zan
