// zanmap: compiles the demo's map sources (text layouts with their events) to the JSON that
// zandata builds, and writes the heavy benchmark map.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HeavyMap.h"
#include "MapPreview.h"
#include "TMapSource.h"
#include "graphics/VeloraWriters.h"

namespace {

// Picks a command by its name and exact argument count and runs it: build and heavy write JSON,
// preview writes a PNG. A finished command returns 0. Any standard exception on the way is printed
// to stderr and returns 1, and arguments that fit no command fall through to this text and return
// 2.
const char* kUsage =
    "usage: zanmap COMMAND ARGS...\n"
    "  build SOURCE OUT.json   a map source as the map unit's JSON\n"
    "  heavy OUT.json          the 100 by 100 benchmark map\n"
    "  preview SOURCE GAME CHIPSET OUT.png\n"
    "                          a picture of the map with the pictures of the game folder GAME\n"
    "                          (SOURCE \"heavy\": the benchmark map)\n";

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // One check after writing covers a failed open as well, because a stream that did not open
    // refuses the output.
    if (!out) throw zan::map::EMapError("Cannot create file " + path);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "build") {
            std::ifstream in(args[1], std::ios::binary);
            if (!in) throw zan::map::EMapError("Cannot open file " + args[1]);
            std::ostringstream text;
            text << in.rdbuf();
            // The JSON is complete before WriteText opens the output, so an error in the source
            // leaves an existing output file as it was. The path is passed as the name that Parse
            // puts in its messages.
            WriteText(args[2], zan::map::TMapSource::Parse(text.str(), args[1]).Json());
            return 0;
        }
        if (args.size() == 5 && args[0] == "preview") {
            zan::map::TMapSource source;
            // The word "heavy" is taken before any file lookup; a source file of that name needs a
            // path such as ./heavy.
            if (args[1] == "heavy") {
                source = zan::map::HeavyMapSource();
            } else {
                std::ifstream in(args[1], std::ios::binary);
                if (!in) throw zan::map::EMapError("Cannot open file " + args[1]);
                std::ostringstream text;
                text << in.rdbuf();
                source = zan::map::TMapSource::Parse(text.str(), args[1]);
            }
            zan::WritePng(zan::map::PreviewMap(source, args[2], args[3]), args[4]);
            return 0;
        }
        if (args.size() == 2 && args[0] == "heavy") {
            WriteText(args[1], zan::map::HeavyMapJson());
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
