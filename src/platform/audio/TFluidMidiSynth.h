// The FluidSynth backend of our MIDI synthesizer, and the search for a General MIDI soundfont.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/TMidiSynth.h"

namespace zan {

// The soundfont to use: the configured path if it is a file, then ZANPLAY_SOUNDFONT, then the
// soundfonts Debian's packages install. Empty when there is none.
std::string FindSoundFont(const std::string& configured);

// A synth on the first soundfont of FindSoundFont's order that loads, or null (MIDI silent, said
// once on stderr) when none does. Each one passed over because it does not load is said, and so
// is a configured soundfont passed over.
std::unique_ptr<TMidiSynth> CreateFluidMidiSynth(int sampleRate, const std::string& soundfont);

}  // namespace zan
