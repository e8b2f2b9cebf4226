// zanmap: compiles the demo's map sources (text layouts with their events) to the JSON that
// zandata builds, and writes the heavy benchmark map.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HeavyMap.h"
#include "TMapSource.h"

namespace {

const char* kUsage =
    "usage: zanmap COMMAND ARGS...\n"
    "  build SOURCE OUT.json   a map source as the map unit's JSON\n"
    "  heavy OUT.json          the 100 by 100 benchmark map\n";

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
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
            WriteText(args[2], zan::map::TMapSource::Parse(text.str(), args[1]).Json());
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
