// Movies through FFmpeg's libraries: a file, or bytes in memory, demuxed and decoded on the
// calling thread, pictures scaled to 5-6-5 and sound resampled to stereo float.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/TMovie.h"

namespace zan {

class TFfmpegMovie final : public TMovie {
public:
    // Raise EDirectShowError with FFmpeg's reason when the file cannot be opened, holds no
    // video or audio stream, or has no decoder for one.
    TFfmpegMovie(const std::string& path, int width, int height, TMovieAudioSink* audio,
                 int sampleRate);
    // The bytes must outlive the movie.
    TFfmpegMovie(std::string_view bytes, int width, int height, TMovieAudioSink* audio,
                 int sampleRate);
    ~TFfmpegMovie() override;
    TFfmpegMovie(const TFfmpegMovie&) = delete;
    TFfmpegMovie& operator=(const TFfmpegMovie&) = delete;

    bool AdvanceTo(double seconds) override;
    TPixelView Picture() const override;
    long PictureNumber() const override;

    // The largest picture side a movie is scaled to; a larger rectangle is cut to it.
    static constexpr int kMaxSide = 4096;

private:
    struct TState;
    std::unique_ptr<TState> s_;
};

class TFfmpegMovieOpener final : public TMovieOpener {
public:
    std::unique_ptr<TMovie> Open(const std::string& path, int width, int height,
                                 TMovieAudioSink* audio, int sampleRate) override;
};

}  // namespace zan
