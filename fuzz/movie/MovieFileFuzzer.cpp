// Fuzz target: any bytes as a movie file, opened and played for a few seconds of its time, its
// pictures scaled and its sound resampled as the player has them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/EDirectShowError.h"
#include "platform/movie/TFfmpegMovie.h"

namespace {

class TCountingSink : public zan::TMovieAudioSink {
public:
    void Write(const float* stereo, std::size_t frames) override {
        for (std::size_t i = 0; i < frames * 2; ++i) sum_ += stereo[i];
    }
    void SetPaused(bool) override {}

private:
    double sum_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TCountingSink sink;
    try {
        zan::TFfmpegMovie movie(bytes, 48, 36, &sink, 8000);
        // Three seconds at 30 steps a second: as long as the seeds, with room for a leap.
        for (int step = 0; step < 90 && movie.AdvanceTo(step / 30.0); ++step) {
            const zan::TPixelView picture = movie.Picture();
            if (picture.pixels) {
                volatile std::uint16_t corner =
                    picture.pixels[(picture.height - 1) * picture.pitch + picture.width - 1];
                (void)corner;
            }
        }
    } catch (const zan::EDirectShowError&) {
    }
    return 0;
}
