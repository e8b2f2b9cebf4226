// Full-board sheet blits in ns per pixel, beside a plain loop of one table look-up and one
// store per pixel.
#include <benchmark/benchmark.h>

#include "graphics/TVeloraBoard.h"
#include "graphics/TVeloraSheet.h"

namespace {

// Times sheet blits against a baseline that does the least work per pixel. Each benchmark builds
// its sheet and board before the timed loop, so only the blit is measured, and the same board is
// overwritten on every pass. PerPixel then turns the elapsed time into a cost per board pixel,
// which makes the variants comparable.
constexpr int kWidth = 320, kHeight = 240;

zan::TVeloraSheet MakeSheet() {
    zan::TVeloraSheet sheet(kWidth, kHeight);
    // Zeros are scattered as well as on the diagonal: in row 0, x = 97 gives 679 % 97 == 0, and x
    // = 256 is cut to 0 by the cast.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            sheet.Row(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 13) % 97 == 0 ? 0 : x ^ y);
    for (int i = 0; i < 256; ++i) sheet.SetPaletteEntry(i, i, 255 - i, (i * 5) & 255);
    sheet.RecomputeColors();
    return sheet;
}

void PerPixel(benchmark::State& state) {
    // The rate counter multiplies 76800 pixels by the iterations and divides by the time; kInvert
    // flips that into seconds per pixel.
    state.counters["per_pixel"] = benchmark::Counter(
        static_cast<double>(kWidth) * kHeight,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReferenceLoop(benchmark::State& state) {
    zan::TVeloraSheet sheet = MakeSheet();
    zan::TVeloraBoard board(kWidth, kHeight);
    for (auto _ : state) {
        const std::uint16_t* table = sheet.colorTable().data();
        const std::uint8_t* src = sheet.Pixels();
        std::uint16_t* dst = board.Pixels();
        for (int i = 0; i < kWidth * kHeight; ++i) dst[i] = table[src[i]];
        // Without this and the clobber, the compiler could drop stores that nothing reads.
        benchmark::DoNotOptimize(board.Pixels());
        benchmark::ClobberMemory();
    }
    PerPixel(state);
}
BENCHMARK(BM_ReferenceLoop);

void BM_DrawSheet(benchmark::State& state) {
    zan::TVeloraSheet sheet = MakeSheet();
    sheet.transparent = state.range(0) != 0;
    sheet.opacity = static_cast<int>(state.range(1));
    zan::TVeloraBoard board(kWidth, kHeight);
    for (auto _ : state) {
        board.DrawSheet(0, 0, sheet, sheet.Bounds());
        benchmark::DoNotOptimize(board.Pixels());
        benchmark::ClobberMemory();
    }
    PerPixel(state);
}
BENCHMARK(BM_DrawSheet)
    ->ArgNames({"transparent", "opacity"})
    ->Args({0, 255})
    ->Args({1, 255})
    ->Args({0, 128});

void BM_DrawSheetRotated(benchmark::State& state) {
    zan::TVeloraSheet sheet = MakeSheet();
    zan::TVeloraBoard board(kWidth, kHeight);
    for (auto _ : state) {
        // At scale 1.5 the picture grows to 480 by 360, so at angle 0 it overfills the board.
        board.DrawSheetRotated(160, 120, sheet, sheet.Bounds(), 160, 120,
                               static_cast<int>(state.range(0)), 1.5);
        benchmark::DoNotOptimize(board.Pixels());
        benchmark::ClobberMemory();
    }
    PerPixel(state);
}
BENCHMARK(BM_DrawSheetRotated)->ArgName("angle")->Arg(0)->Arg(21);

// A picture shown small, translucent and turning, as a pageant shows it: per pixel of the board,
// of which the turned picture covers the 0.4 * 0.4 share.
void BM_DrawSheetRotatedSmallTranslucent(benchmark::State& state) {
    zan::TVeloraSheet sheet = MakeSheet();
    sheet.transparent = true;
    sheet.opacity = 204;
    zan::TVeloraBoard board(kWidth, kHeight);
    for (auto _ : state) {
        // Scale 0.4 gives 128 by 96, or 12288 pixels, yet PerPixel still divides by 76800: the
        // cost per covered pixel is 6.25 times the figure shown.
        board.DrawSheetRotated(160, 120, sheet, sheet.Bounds(), 160, 120,
                               static_cast<int>(state.range(0)), 0.4);
        benchmark::DoNotOptimize(board.Pixels());
        benchmark::ClobberMemory();
    }
    PerPixel(state);
}
BENCHMARK(BM_DrawSheetRotatedSmallTranslucent)->ArgName("angle")->Arg(21)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
