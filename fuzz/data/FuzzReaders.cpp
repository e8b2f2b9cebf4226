// libFuzzer target for the data-file readers; ZAN_FUZZ_KIND picks database, map tree or map.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"

namespace {

#if ZAN_FUZZ_KIND == 1
// What reading the bytes raised, and what the tables then hold, written out; from this many
// bytes on the tables are read on a few threads at once.
std::string ReadDataBase(const uint8_t* data, size_t size, size_t together) {
    auto db = std::make_unique<zan::TLcfDataBase>();
    db->tablesTogetherFrom = together;
    std::string error;
    try {
        zan::TReadStream in(data, size);
        db->Parse(in);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    zan::TWriteStream out;
    db->Write(out);
    return error + '|' + out.Release();
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zan;
#if ZAN_FUZZ_KIND == 1
    // The tables read together give what reading them in turn gives, faults included. Threads
    // cost more than the reading: one input in 16, chosen by its bytes, is read both ways.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (std::hash<std::string_view>{}(bytes) % 16 == 0 &&
        ReadDataBase(data, size, 0) != ReadDataBase(data, size, std::numeric_limits<size_t>::max()))
        __builtin_trap();
#endif
    TReadStream in(data, size);
    try {
#if ZAN_FUZZ_KIND == 1
        auto db = std::make_unique<TLcfDataBase>();
        db->Parse(in);
        // Reading the same bytes again into the same tables is how an unchanged file is read:
        // it takes the paths that skip records already known.
        TReadStream again(data, size);
        db->Parse(again);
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
        // A few look-ups, wrapped and not, far outside the grid too (the stated height may
        // be anything; the layer's own size is what bounds them).
        const int32_t probes[] = {INT32_MIN,  -1,       0, map.lowerLayer.height / 2,
                                  map.height, INT32_MAX};
        for (uint8_t scroll = 0; scroll < 4; ++scroll) {
            map.SetScrollType(scroll);
            for (int32_t p : probes) {
                map.lowerLayer.CellAt(-3, p);
                map.upperLayer.CellAt(p, 1);
            }
        }
        TWriteStream out;
        map.Write(out);
#endif
    } catch (const std::runtime_error&) {
        // Every failure is one of the fixed messages; only crashes and reports matter here.
    }
    return 0;
}
