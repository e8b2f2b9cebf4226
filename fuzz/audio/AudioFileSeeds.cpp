// Writes a small seed corpus for the audio file fuzz target: MIDI and wave files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "AudioFileBytes.h"

using zan::test::PutLittle;
using zan::test::RiffWave;

namespace {

// A wave at 8000 Hz: the format tag, channels, bits, block size, the format's extra bytes.
std::string Wave(int tag, int channels, int bits, int blockAlign, const std::string& extra,
                 const std::string& data) {
    return RiffWave(tag, channels, 8000, 8000 * blockAlign, blockAlign, bits, extra, data);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    auto put = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    std::string notes(
        "\x00\xFF\x51\x03\x07\xA1\x20\x00\xC0\x05\x00\x90\x3C\x64\x60\x3E\x50"
        "\x60\x80\x3C\x00\x00\xF0\x02\x7E\xF7\x81\x00\xFF\x2F\x00",
        31);
    put("notes.mid", zan::test::MidiBytes(0, 96, {notes}));
    put("frames.mid", zan::test::MidiBytes(1, 0xE728, {notes}));
    // Running status that goes on after a meta event.
    std::string running("\x00\x91\x3C\x64\x00\xFF\x01\x01x\x30\x3E\x50\x30\x3C\x00\x00\xFF\x2F\x00",
                        19);
    put("running.mid", zan::test::MidiBytes(0, 96, {running}));
    std::string pcm;
    for (int i = 0; i < 64; ++i) PutLittle(pcm, static_cast<std::uint32_t>(i * 512), 2);
    put("pcm16.wav", Wave(1, 2, 16, 4, "", pcm));
    put("pcm8.wav", Wave(1, 1, 8, 1, "", std::string(40, '\x90')));
    std::string ima = "\x02\x00\xF9\x01";  // cbSize 2, 505 samples a block
    put("ima.wav",
        Wave(0x11, 1, 4, 256, ima, std::string("\x00\x20\x00\x00", 4) + std::string(252, '\x17')));
    return 0;
}
