// Parsing speed of a large database and of a 500 by 500 map with 1000 events, in bytes/s.
#include <benchmark/benchmark.h>

#include <memory>

#include "fixtures/DataFixtures.h"

namespace zan {
namespace {

const std::string& LargeDataBase() {
    // Thousands of items and common events with command lists of a few hundred lines.
    static const std::string bytes = SampleDataBaseFile(2000);
    return bytes;
}

const std::string& LargeMap() {
    static const std::string bytes = SampleMapFile(500, 500, 1000);
    return bytes;
}

void BM_ParseDataBase(benchmark::State& state) {
    const std::string& bytes = LargeDataBase();
    for (auto _ : state) {
        auto db = std::make_unique<TLcfDataBase>();
        TReadStream in(bytes);
        db->Parse(in);
        benchmark::DoNotOptimize(db->commonEvents.Count());
        state.PauseTiming();  // freeing it at the end of a run is no part of loading
        db.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ParseDataBase)->Unit(benchmark::kMillisecond);

void BM_ParseMap(benchmark::State& state) {
    const std::string& bytes = LargeMap();
    TLcfMap map;
    for (auto _ : state) {
        TReadStream in(bytes);
        map.Parse(in);  // the one map unit of the program is refilled on each map change
        benchmark::DoNotOptimize(map.events.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ParseMap)->Unit(benchmark::kMillisecond);

void BM_WriteDataBase(benchmark::State& state) {
    auto db = std::make_unique<TLcfDataBase>();
    TReadStream in(LargeDataBase());
    db->Parse(in);
    for (auto _ : state) {
        TWriteStream out;
        db->Write(out);
        benchmark::DoNotOptimize(out.Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(LargeDataBase().size()));
}
BENCHMARK(BM_WriteDataBase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zan

BENCHMARK_MAIN();
