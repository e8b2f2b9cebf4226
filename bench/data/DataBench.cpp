// Data-file speed: parsing, loading game files beside reading their bytes, and look-ups by id.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>

#include "BenchSupport.h"
#include "fixtures/DataFixtures.h"

namespace zan {
namespace {

const std::string& LargeDataBase() {
    // Thousands of items and common events with command lists of a few hundred lines.
    static const std::string bytes = SampleDataBaseFile(2000);
    return bytes;
}

std::string RecordHeavyDataBaseFile() {
    auto db = std::make_unique<TLcfDataBase>();
    FillSampleDataBase(*db, 1);
    AddRecordHeavyTables(*db);
    TWriteStream out;
    db->Write(out);
    return out.Release();
}

const std::string& RecordHeavyDataBase() {
    static const std::string bytes = RecordHeavyDataBaseFile();
    return bytes;
}

// Range 0: the tables in turn on one thread; 1: as Parse reads a large file, on a few threads
// at once when no table holds three quarters of the bytes (the 17.5 MB file is read in turn).
void ParseDataBase(benchmark::State& state, const std::string& bytes) {
    Require(bytes.size() > 1000000, "database");
    const bool together = state.range(0) != 0;
    for (auto _ : state) {
        auto db = std::make_unique<TLcfDataBase>();
        db->tablesTogetherFrom = together ? 0 : std::numeric_limits<size_t>::max();
        TReadStream in(bytes);
        db->Parse(in);
        Require(db->items.Count() > 1000, "database items");
        benchmark::DoNotOptimize(db->commonEvents.Count());
        state.PauseTiming();  // freeing it at the end of a run is no part of loading
        db.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_ParseDataBase(benchmark::State& state) {
    ParseDataBase(state, LargeDataBase());
}
BENCHMARK(BM_ParseDataBase)
    ->ArgName("together")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ParseRecordHeavyDataBase(benchmark::State& state) {
    ParseDataBase(state, RecordHeavyDataBase());
}
BENCHMARK(BM_ParseRecordHeavyDataBase)
    ->ArgName("together")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ParseMap(benchmark::State& state) {
    static const std::string bytes = SampleMapFile(500, 500, 1000);
    TLcfMap map;
    for (auto _ : state) {
        TReadStream in(bytes);
        map.Parse(in);  // the one map unit of the program is refilled on each map change
        Require(map.events.Count() == 1000, "map events");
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
        Require(out.Size() == LargeDataBase().size(), "written database");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(LargeDataBase().size()));
}
BENCHMARK(BM_WriteDataBase)->Unit(benchmark::kMillisecond);

// --- The files of a game on disk: a map tree of 500 maps, the record-heavy database and a
// 100 by 100 map with 200 events, written once under this benchmark's build folder.

std::string GameFolder() {
    static const std::string folder = [] {
        std::string dir = std::string(ZAN_BENCH_OUTPUT_DIR) + "/bench-game";
        std::filesystem::create_directories(dir);
        TLcfMapTree tree;
        tree.Clear();
        AddSampleMaps(tree, 0, 501);
        tree.start.partyMapId = 1;
        tree.SaveToFile(dir + "/ZAN_RT.lmt");
        WriteWholeFile(dir + "/ZAN_RT.ldb", RecordHeavyDataBase());
        WriteWholeFile(dir + "/Map0001.lmu", SampleMapFile(100, 100, 200));
        return dir;
    }();
    return folder;
}

const std::vector<std::string>& GameFiles() {
    static const std::vector<std::string> paths =
        PathsIn(GameFolder(), {"ZAN_RT.lmt", "ZAN_RT.ldb", "Map0001.lmu"});
    return paths;
}

int64_t GameBytes() {
    static const int64_t bytes = TotalBytes(GameFiles());
    return bytes;
}

// The reference: the same files' bytes read as cat reads them, through one small buffer.
void BM_ReadGameFileBytes(benchmark::State& state) {
    for (auto _ : state) ReadAsCatDoes(GameFiles(), GameBytes());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * GameBytes());
}
BENCHMARK(BM_ReadGameFileBytes)->Unit(benchmark::kMillisecond);

// Start-up's loading: the map tree, the database and one map unit, from the same files.
void BM_LoadGameFiles(benchmark::State& state) {
    const std::string folder = GameFolder();
    for (auto _ : state) {
        auto tree = std::make_unique<TLcfMapTree>();
        auto db = std::make_unique<TLcfDataBase>();
        auto map = std::make_unique<TLcfMap>();
        tree->LoadFromFile(folder + "/" + TLcfMapTree::kFileName);
        db->LoadFromFile(folder + "/" + TLcfDataBase::kFileName);
        map->dataBase = db.get();
        map->LoadFromFile(folder + "/" + TLcfBaseMapUnit::FileNameOf(1));
        Require(tree->Count() == 501 && map->events.Count() == 200, "loaded game files");
        state.PauseTiming();
        tree.reset();
        db.reset();
        map.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * GameBytes());
}
BENCHMARK(BM_LoadGameFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- Look-ups by id, per look-up, at two sizes: a map tree (ids from 0), a sparse list (map
// events 1, 4, 7 ...), and a list of switches read from ids stored in descending order.

void BM_MapTreeLookUp(benchmark::State& state) {
    const auto maps = static_cast<int32_t>(state.range(0));
    TLcfMapTree tree;
    tree.Clear();
    for (int32_t id = 0; id <= maps; ++id) tree.FindOrCreate(id);
    int32_t id = 0;
    int64_t found = 0;
    for (auto _ : state) {
        found += tree.ById(id).id == id;
        id = id == maps ? 0 : id + 1;
    }
    Require(found == state.iterations(), "map tree look-ups");
}
BENCHMARK(BM_MapTreeLookUp)->Arg(500)->Arg(8000);

void BM_SparseListLookUp(benchmark::State& state) {
    const auto events = static_cast<int32_t>(state.range(0));
    TLcfEvent list;
    for (int32_t n = 0; n < events; ++n) list.FindOrCreate(1 + 3 * n);
    int32_t n = 0;
    int64_t found = 0;
    for (auto _ : state) {
        found += list.ById(1 + 3 * n).id == 1 + 3 * n;
        n = n + 1 == events ? 0 : n + 1;
    }
    Require(found == state.iterations(), "sparse look-ups");
}
BENCHMARK(BM_SparseListLookUp)->Arg(500)->Arg(8000);

// A switch list stored with its ids descending, read whole; time per list.
void BM_ReadDescendingIds(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    TWriteStream out;
    WriteVarInt(out, static_cast<uint32_t>(count));
    for (int32_t id = count; id >= 1; --id) {
        WriteVarInt(out, static_cast<uint32_t>(id));
        out.WriteByte(0);
    }
    for (auto _ : state) {
        TLcfSwitch list;
        TReadStream in(out.Bytes());
        list.LoadFromStream(in);
        Require(list.Count() == count && list.ItemAt(0)->id == 1, "descending ids");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadDescendingIds)->Arg(5000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zan

BENCHMARK_MAIN();
