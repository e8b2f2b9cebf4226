// Writes a small seed corpus for the audio file fuzz target: MIDI and wave files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Big(std::string& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Little(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string Midi(std::uint16_t format, std::uint16_t division, const std::string& track) {
    std::string out = "MThd";
    Big(out, 6, 4);
    Big(out, format, 2);
    Big(out, 1, 2);
    Big(out, division, 2);
    out += "MTrk";
    Big(out, static_cast<std::uint32_t>(track.size()), 4);
    return out + track;
}

std::string Wave(int tag, int channels, int bits, int blockAlign, const std::string& extra,
                 const std::string& data) {
    std::string fmt;
    Little(fmt, static_cast<std::uint32_t>(tag), 2);
    Little(fmt, static_cast<std::uint32_t>(channels), 2);
    Little(fmt, 8000, 4);
    Little(fmt, static_cast<std::uint32_t>(8000 * blockAlign), 4);
    Little(fmt, static_cast<std::uint32_t>(blockAlign), 2);
    Little(fmt, static_cast<std::uint32_t>(bits), 2);
    fmt += extra;
    std::string out = "RIFF";
    Little(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
    out += "WAVEfmt ";
    Little(out, static_cast<std::uint32_t>(fmt.size()), 4);
    out += fmt + "data";
    Little(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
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
    put("notes.mid", Midi(0, 96, notes));
    put("frames.mid", Midi(1, 0xE728, notes));
    std::string pcm;
    for (int i = 0; i < 64; ++i) Little(pcm, static_cast<std::uint32_t>(i * 512), 2);
    put("pcm16.wav", Wave(1, 2, 16, 4, "", pcm));
    put("pcm8.wav", Wave(1, 1, 8, 1, "", std::string(40, '\x90')));
    std::string ima = "\x02\x00\xF9\x01";  // cbSize 2, 505 samples a block
    put("ima.wav",
        Wave(0x11, 1, 4, 256, ima, std::string("\x00\x20\x00\x00", 4) + std::string(252, '\x17')));
    return 0;
}
