// Writes the zip archive fuzzer's seeds: small archives with a game in a folder, at the top, two
// games, and names in a legacy code page.
#include <fstream>
#include <iostream>
#include <string>

#include "ZipFixture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 1;
    }
    const std::string folder = argv[1];
    const zan::test::TZipEntries seeds[] = {
        {{"Game/", ""}, {"Game/ZAN_RT.ldb", "database"}, {"Game/Picture/a.png", "picture"}},
        {{"ZAN_RT.lmt", "tree"}, {"ZAN_RT.ini", "[ZAN_RT]\nFullPackageFlag=1\n"}},
        {{"One/ZAN_RT.ldb", "a"}, {"Two/ZAN_RT.ldb", "b"}},
        {{"G/ZAN_RT.ldb", "x"}, {"G/CharSet/\x97\x45\x8E\xD2.png", "hero"}},
    };
    int n = 0;
    for (const auto& entries : seeds) {
        std::ofstream(folder + "/seed" + std::to_string(n++), std::ios::binary)
            << zan::test::ZipBytes(entries);
    }
    return 0;
}
