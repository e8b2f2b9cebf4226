// zansound: compiles the demo's tune sources to standard MIDI files and its sound sources to
// wave files.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TSoundEffect.h"
#include "TTune.h"

namespace {

const char* kUsage =
    "usage: zansound COMMAND SOURCE OUT\n"
    "  tune SOURCE OUT.mid    a tune source as a standard MIDI file\n"
    "  sound SOURCE OUT.wav   a sound source as a 16-bit mono wave file\n";

// Binary mode hands the parser the file's bytes unchanged, so CRLF line ends are not translated on
// Windows.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw zan::sound::ESoundError("Cannot open file " + path);
    std::ostringstream text;
    // For an empty file this insertion sets failbit on text, not on in, and the result is simply
    // an empty string.
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    // Reached also when the open failed and the write was skipped, so both cases give the same
    // message.
    if (!out) throw zan::sound::ESoundError("Cannot create file " + path);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The size test comes first so that args[0] is not read when no arguments were given.
    if (args.size() != 3 || (args[0] != "tune" && args[0] != "sound")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Parsing and conversion finish before WriteBytes opens the output, so a source that throws
    // there leaves an existing output file untouched.
    try {
        const std::string text = ReadText(args[1]);
        if (args[0] == "tune")
            WriteBytes(args[2], zan::sound::TTune::Parse(text, args[1]).Midi());
        else
            WriteBytes(args[2], zan::sound::TSoundEffect::Parse(text, args[1]).Wave());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
