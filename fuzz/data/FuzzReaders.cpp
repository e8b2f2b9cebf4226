// libFuzzer target for the data-file readers; ZAN_FUZZ_KIND picks database, map tree or map.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zan;
    TReadStream in(data, size);
    try {
#if ZAN_FUZZ_KIND == 1
        auto db = std::make_unique<TLcfDataBase>();
        db->Parse(in);
        TWriteStream out;
        db->Write(out);  // whatever was read can be written
#elif ZAN_FUZZ_KIND == 2
        TLcfMapTree tree;
        tree.Parse(in);
        TWriteStream out;
        tree.Write(out);
#else
        TLcfMap map;
        map.Parse(in);
        for (int32_t y = -1; y <= map.height; y += 7) map.lowerLayer.CellAt(-3, y);
        TWriteStream out;
        map.Write(out);
#endif
    } catch (const std::runtime_error&) {
        // Every failure is one of the fixed messages; only crashes and reports matter here.
    }
    return 0;
}
