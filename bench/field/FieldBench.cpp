// One field frame (update and draw) on the heavy map, in µs per frame, and its drawing alone,
// beside a reference that does the frame's least work: the clears and blits the real frames
// made (each row of a turned picture as a blit of its own), of the same count, places and sizes,
// as plain opaque blits. Both ratios are printed at the end. And the field frame of the demo game.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/TVeloraSheet.h"

#include "TTestGame.h"
#include "data/TLcfEvent.h"
#include "data/TLcfMap.h"
#include "field/FieldWorld.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "scenes/TLcfFieldScene.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"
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
    // The characters' cells, summed by weight: it changes when some of them move.
    int64_t Cells() {
        TLcfgMap& map = game.game().state().map;
        int64_t sum = 0;
        for (int32_t i = 0; i < map.CharacterCount(); ++i) {
            const TLcfgCharacter* c = map.CharacterAt(i);
            sum += (i + 1) * (c->x * 131LL + c->y);
        }
        return sum;
    }
    // What the drawing of one frame wrote.
    TBoardWork DrawnWork() {
        TBoardWork work;
        game.game().board().LogWorkTo(&work);
        field.Draw();
        game.game().board().LogWorkTo(nullptr);
        return work;
    }
    // Where the pictures are and how far they have turned, summed: it changes as they move.
    double PicturesPlace() {
        const TLcfgPicture& pictures = game.game().state().pictures;
        double sum = 0;
        for (int32_t n = 1; n <= TLcfgPicture::kSlots; ++n) {
            const TLcfgPictureItem* p = pictures.Slot(n);
            if (p && p->Shown()) sum += n * (p->x * 7 + p->y * 3 + p->angle);
        }
        return sum;
    }
    int ShownPictures() {
        const TLcfgPicture& pictures = game.game().state().pictures;
        int n = 0;
        for (int32_t i = 1; i <= TLcfgPicture::kSlots; ++i) {
            const TLcfgPictureItem* p = pictures.Slot(i);
            n += p && p->Shown();
        }
        return n;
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

// The heavy game, checked: a field frame on anything smaller measures nothing. Its pageant
// (event 201) shows the 20 pictures and starts the rain on the first update.
TFieldRig* HeavyRig(benchmark::State&) {
    static std::unique_ptr<TFieldRig> rig;
    if (!rig) {
        rig = std::make_unique<TFieldRig>(ZAN_HEAVY_GAME);
        for (int f = 0; f < 2; ++f) rig->Frame();
    }
    TLcfgSaveData& save = rig->game.game().state();
    Require(save.map.Width() == 100 && save.map.Height() == 100 && save.map.events.Count() == 201 &&
                save.map.UsesPanorama(),
            "the heavy map is missing or not what it should be");
    Require(rig->ShownPictures() == TLcfgPicture::kSlots && save.screen.weather == wkRain,
            "the heavy map shows no pictures or no rain");
    return rig.get();
}

// The drawing must have written a screen's worth at least, and the world must have moved (in
// 64 frames or more: a step takes several frames).
void RequireWork(TFieldRig& rig, const benchmark::State& state, int64_t cellsBefore, bool updated,
                 double picturesBefore = 0) {
    const TBoardWork work = rig.DrawnWork();
    int64_t pixels = work.filledPixels;
    for (const TRect& r : work.blits) pixels += static_cast<int64_t>(r.Width()) * r.Height();
    Require(work.blits.size() > 300 && pixels >= 320 * 240, "the frame drew nothing like a field");
    if (updated && state.iterations() >= 64) {
        Require(rig.Cells() != cellsBefore, "no character moved in the updates");
        Require(rig.PicturesPlace() != picturesBefore, "no picture moved in the updates");
    }
}

void BM_FieldFrameHeavy(benchmark::State& state) {
    TFieldRig* rig = HeavyRig(state);
    if (!rig) return;
    const int64_t cells = rig->Cells();
    const double pictures = rig->PicturesPlace();
    for (auto _ : state) {
        rig->Frame();
        benchmark::DoNotOptimize(rig->game.game().board().Pixels());
    }
    // Counted over frames after the timed ones: the count walks every event, which is no part
    // of a frame.
    constexpr int kCountedFrames = 64;
    int onScreen = 0;
    for (int f = 0; f < kCountedFrames; ++f) {
        rig->Frame();
        onScreen += rig->OnScreenCharacters();
    }
    state.counters["on_screen_characters"] = static_cast<double>(onScreen) / kCountedFrames;
    state.counters["frames_per_s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    RequireWork(*rig, state, cells, true, pictures);
}
BENCHMARK(BM_FieldFrameHeavy)->Unit(benchmark::kMicrosecond);

// The two halves of the frame apart: the world's update, and the picture.
void BM_FieldUpdateHeavy(benchmark::State& state) {
    TFieldRig* rig = HeavyRig(state);
    if (!rig) return;
    const int64_t cells = rig->Cells();
    for (auto _ : state) {
        ++rig->game.game().state().system.frameCount;
        rig->field.Update();
    }
    if (state.iterations() >= 64) Require(rig->Cells() != cells, "no character moved in updates");
}
BENCHMARK(BM_FieldUpdateHeavy)->Unit(benchmark::kMicrosecond);

// The world's update alone with the heavy map's wanderers copied up to the given count, spread
// over the map (copy i on its own cell of the 10,000): how the update grows with the number of
// wandering events. The pageant, the map's last event, stays as it is.
void BM_FieldUpdateWandering(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    TFieldRig rig(ZAN_HEAVY_GAME);
    TGameContext& g = rig.game.game();
    TLcfEvent& units = g.map().events;
    const int32_t base = units.Count() - 1;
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
        copy.y = (i / 100 + i * 61) % 100;
        g.state().map.events.Add(id);
    }
    if (g.state().map.events.Count() != count + 1) {
        state.SkipWithError("the events were not added");
        return;
    }
    const int64_t cells = rig.Cells();
    for (auto _ : state) {
        ++g.state().system.frameCount;
        rig.field.Update();
    }
    if (state.iterations() >= 64) Require(rig.Cells() != cells, "no character moved in updates");
    state.counters["events"] = g.state().map.events.Count();
}
BENCHMARK(BM_FieldUpdateWandering)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FieldDrawHeavy(benchmark::State& state) {
    TFieldRig* rig = HeavyRig(state);
    if (!rig) return;
    for (auto _ : state) {
        ++rig->game.game().state().system.frameCount;
        rig->field.Draw();
        benchmark::DoNotOptimize(rig->game.game().board().Pixels());
    }
    RequireWork(*rig, state, 0, false);
}
BENCHMARK(BM_FieldDrawHeavy)->Unit(benchmark::kMicrosecond);

// The frame's least work: the clears and blits that a run of real frames wrote (logged on the
// heavy map as it plays), replayed frame by frame as plain opaque blits of the same places and
// sizes from an opaque sheet. No update: the least an update must do is nothing.
void BM_OpaqueReference(benchmark::State& state) {
    TFieldRig* rig = HeavyRig(state);
    if (!rig) return;
    constexpr int kFrames = 64;
    std::vector<TBoardWork> frames;
    for (int f = 0; f < kFrames; ++f) {
        ++rig->game.game().state().system.frameCount;
        rig->field.Update();
        frames.push_back(rig->DrawnWork());
    }
    TVeloraBoard& board = rig->game.game().board();
    const int64_t area = static_cast<int64_t>(board.width()) * board.height();
    int64_t blits = 0, pixels = 0;
    for (const TBoardWork& work : frames) {
        Require(work.blits.size() > 300 && work.filledPixels == area,
                "the logged frame cleared its board once and blitted a field");
        blits += static_cast<int64_t>(work.blits.size());
        pixels += work.filledPixels;
        for (const TRect& r : work.blits) {
            Require(r.Width() <= 480 && r.Height() <= 256, "a blit larger than the sheet");
            pixels += static_cast<int64_t>(r.Width()) * r.Height();
        }
    }
    TVeloraSheet sheet(480, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 480; ++x)
            sheet.Row(y)[x] = static_cast<std::uint8_t>(1 + (x ^ y) % 255);
    for (int i = 0; i < 256; ++i) sheet.SetPaletteEntry(i, i, 255 - i, i / 2);
    sheet.RecomputeColors();
    int f = 0;
    for (auto _ : state) {
        const TBoardWork& work = frames[f];
        board.Clear(0);
        for (const TRect& r : work.blits) {
            board.DrawSheet(r.left, r.top, sheet,
                            RectOfSize((r.left & 255) % (481 - r.Width()),
                                       (r.top & 255) % (257 - r.Height()), r.Width(), r.Height()));
        }
        benchmark::DoNotOptimize(board.Pixels());
        f = f + 1 == kFrames ? 0 : f + 1;
    }
    state.counters["blits_per_frame"] = static_cast<double>(blits) / kFrames;
    state.counters["pixels_per_frame"] = static_cast<double>(pixels) / kFrames;
}
BENCHMARK(BM_OpaqueReference)->Unit(benchmark::kMicrosecond);

// The town as it plays once the hero is named (switch 9): the name entry that the start asks
// for is another scene.
constexpr int32_t kDemoHeroNamed = 9;

void BM_FieldFrameDemo(benchmark::State& state) {
    static TFieldRig rig(ZAN_DEMO_GAME);
    TLcfgSaveData& save = rig.game.game().state();
    Require(save.map.Width() > 0, "the demo game has no map");
    if (!save.system.Switch(kDemoHeroNamed)) {
        save.system.SetSwitch(kDemoHeroNamed, 1);
        save.map.RefreshPages();
    }
    for (auto _ : state) {
        rig.Frame();
        benchmark::DoNotOptimize(rig.game.game().board().Pixels());
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FieldFrameDemo)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's real time per iteration (the median when repeated) to print the
// ratios of the heavy frame and of its drawing to the reference.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median) times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        const auto reference = times.find("BM_OpaqueReference");
        if (reference == times.end()) return;
        for (const char* name : {"BM_FieldFrameHeavy", "BM_FieldDrawHeavy"}) {
            const auto t = times.find(name);
            if (t == times.end()) continue;
            std::printf("%s / BM_OpaqueReference = %.2fx\n", name, t->second / reference->second);
        }
    }
    std::map<std::string, double> times;
};

}  // namespace
}  // namespace zan

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zan::TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
