// One field frame (update and draw) on the heavy map, in µs per frame, beside a reference that
// blits as many pixels with plain opaque blits; and the field frame of the demo game.
#include <benchmark/benchmark.h>

#include <memory>

#include "TTestGame.h"
#include "data/TLcfEvent.h"
#include "data/TLcfMap.h"
#include "field/FieldWorld.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "scenes/TLcfFieldScene.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

struct TFieldRig {
    explicit TFieldRig(const char* folder)
        : game({.gameFolder = folder, .seed = 1, .codePage = 1252}) {
        TGameContext& g = game.game();
        g.SetScene(scField, &field);
        g.state().system.sceneNumber = scField;
        PlacePartyAtStart(g);
        g.board().SetBrightness(100);
        field.entered = true;
    }
    void Frame() {
        ++game.game().state().system.frameCount;
        field.Update();
        field.Draw();
    }
    int OnScreenCharacters() {
        TLcfgMap& map = game.game().state().map;
        int n = 0;
        for (int32_t i = 0; i < map.CharacterCount(); ++i) n += map.CharacterAt(i)->IsOnScreen();
        return n;
    }
    TTestGame game;
    TLcfFieldScene field{game.game()};
};

// The heavy game, checked once: a field frame on anything smaller measures nothing.
TFieldRig* HeavyRig(benchmark::State& state) {
    static std::unique_ptr<TFieldRig> rig;
    if (!rig) rig = std::make_unique<TFieldRig>(ZAN_HEAVY_GAME);
    TLcfgSaveData& save = rig->game.game().state();
    if (save.map.Width() != 100 || save.map.Height() != 100 || save.map.events.Count() != 200 ||
        !save.map.UsesPanorama()) {
        state.SkipWithError("the heavy map is missing or not what it should be");
        return nullptr;
    }
    return rig.get();
}

void BM_FieldFrameHeavy(benchmark::State& state) {
    TFieldRig* rig = HeavyRig(state);
    if (!rig) return;
    const int x0 = rig->game.game().state().party.x;
    int onScreen = 0;
    for (auto _ : state) {
        rig->Frame();
        onScreen += rig->OnScreenCharacters();
        benchmark::DoNotOptimize(rig->game.game().board().Pixels());
    }
    state.counters["on_screen_characters"] =
        benchmark::Counter(onScreen, benchmark::Counter::kAvgIterations);
    state.counters["frames_per_s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    benchmark::DoNotOptimize(x0);
}
BENCHMARK(BM_FieldFrameHeavy)->Unit(benchmark::kMicrosecond);

// The two halves of the frame apart: the world's update, and the picture.
void BM_FieldUpdateHeavy(benchmark::State& state) {
    TFieldRig* rig = HeavyRig(state);
    if (!rig) return;
    for (auto _ : state) {
        ++rig->game.game().state().system.frameCount;
        rig->field.Update();
    }
}
BENCHMARK(BM_FieldUpdateHeavy)->Unit(benchmark::kMicrosecond);

// The world's update alone with the heavy map's events copied up to the given count, spread
// over the map: how the update grows with the number of wandering events.
void BM_FieldUpdateWandering(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    TFieldRig rig(ZAN_HEAVY_GAME);
    TGameContext& g = rig.game.game();
    TLcfEvent& units = g.map().events;
    const int32_t base = units.Count();
    if (base != 200 || count < base) {
        state.SkipWithError("the heavy map is missing or not what it should be");
        return;
    }
    for (int32_t i = base; i < count; ++i) {
        TLcfEventItem& copy = units.Append();
        const int32_t id = copy.id;
        copy.Assign(*units.ItemAt(i % base));
        copy.id = id;
        copy.x = (i * 37) % 100;
        copy.y = (i * 61) % 100;
        g.state().map.events.Add(id);
    }
    if (g.state().map.events.Count() != count) {
        state.SkipWithError("the events were not added");
        return;
    }
    for (auto _ : state) {
        ++g.state().system.frameCount;
        rig.field.Update();
    }
    state.counters["events"] = g.state().map.events.Count();
}
BENCHMARK(BM_FieldUpdateWandering)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FieldDrawHeavy(benchmark::State& state) {
    TFieldRig* rig = HeavyRig(state);
    if (!rig) return;
    for (auto _ : state) {
        ++rig->game.game().state().system.frameCount;
        rig->field.Draw();
        benchmark::DoNotOptimize(rig->game.game().board().Pixels());
    }
}
BENCHMARK(BM_FieldDrawHeavy)->Unit(benchmark::kMicrosecond);

// Opaque blits of as many pixels as the frame writes at least: both tile layers over the 22 by
// 17 visible cells, and one 24 by 32 frame per character on screen.
void BM_OpaqueReference(benchmark::State& state) {
    TFieldRig* rig = HeavyRig(state);
    if (!rig) return;
    const int characters = rig->OnScreenCharacters();
    TVeloraSheet sheet(480, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 480; ++x) sheet.Row(y)[x] = static_cast<std::uint8_t>(x ^ y);
    for (int i = 0; i < 256; ++i) sheet.SetPaletteEntry(i, i, 255 - i, i / 2);
    sheet.RecomputeColors();
    TVeloraBoard& board = rig->game.game().board();
    for (auto _ : state) {
        for (int layer = 0; layer < 2; ++layer)
            for (int i = -1; i <= 15; ++i)
                for (int j = -1; j <= 20; ++j)
                    board.DrawSheet(16 * j + 5, 16 * i + 3, sheet,
                                    RectOfSize(16 * (j & 7), 16 * (i & 7), 16, 16));
        for (int c = 0; c < characters; ++c) {
            board.DrawSheet((c * 37) % 300, (c * 53) % 210, sheet,
                            RectOfSize(24 * (c % 8), 0, 24, 32));
        }
        benchmark::DoNotOptimize(board.Pixels());
    }
    state.counters["characters"] = characters;
}
BENCHMARK(BM_OpaqueReference)->Unit(benchmark::kMicrosecond);

void BM_FieldFrameDemo(benchmark::State& state) {
    static TFieldRig rig(ZAN_DEMO_GAME);
    if (rig.game.game().state().map.Width() <= 0) {
        state.SkipWithError("the demo game has no map");
        return;
    }
    for (auto _ : state) {
        rig.Frame();
        benchmark::DoNotOptimize(rig.game.game().board().Pixels());
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FieldFrameDemo)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zan

BENCHMARK_MAIN();
