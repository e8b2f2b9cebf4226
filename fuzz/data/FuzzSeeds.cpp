// Writes a small seed corpus for a data-file fuzz target with our own writers.
#include <cstdio>
#include <string>

#include "data/StreamUtils.h"
#include "fixtures/DataFixtures.h"

// Writes seed files into the folder named by the single argument, the set being fixed at compile
// time by ZAN_FUZZ_KIND: for 1 a sample database and a default-constructed one, for 2 a map tree,
// otherwise two maps of different sizes.
int main(int argc, char** argv) {
    using namespace zan;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 1;
    }
    std::string dir = std::string(argv[1]) + "/";
#if ZAN_FUZZ_KIND == 1
    WriteWholeFile(dir + "sample.ldb", SampleDataBaseFile(1));
    auto db = std::make_unique<TLcfDataBase>();
    TWriteStream out;
    db->Write(out);
    WriteWholeFile(dir + "empty.ldb", out.Bytes());
#elif ZAN_FUZZ_KIND == 2
    WriteWholeFile(dir + "sample.lmt", SampleMapTreeFile());
#else
    WriteWholeFile(dir + "small.lmu", SampleMapFile(4, 3, 2));
    WriteWholeFile(dir + "sample.lmu", SampleMapFile(20, 15, 3));
#endif
    return 0;
}
