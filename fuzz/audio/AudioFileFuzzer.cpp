// Fuzz target: any bytes as a music file (MIDI or wave), decoded and played for a moment.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "audio/TMidiFile.h"
#include "audio/TMusicStream.h"
#include "platform/audio/EAudioFormatError.h"
#include "platform/audio/TWaveDecoder.h"

namespace {

// Feeds each input to both decoders in turn, rendering whatever parses through the shared Play. A
// format error is an accepted refusal; any other exception escapes and counts as a crash.
constexpr int kRate = 8000;

void Play(zan::TMusicStream& stream) {
    std::vector<float> out(2 * 512);
    // Eight blocks of 512 stereo frames make 4096 frames, about half a second at kRate.
    for (int block = 0; block < 8; ++block) stream.Render(out.data(), 512, 1.5, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        zan::TMidiMusicStream stream(zan::TMidiFile::Parse(bytes), kRate);
        Play(stream);
    } catch (const zan::EAudioFormatError&) {
    }
    // A separate try, so bytes refused as MIDI still reach the wave decoder.
    try {
        zan::TWaveMusicStream stream(std::make_shared<const zan::TWaveData>(zan::DecodeWave(bytes)),
                                     kRate);
        Play(stream);
    } catch (const zan::EAudioFormatError&) {
    }
    return 0;
}
