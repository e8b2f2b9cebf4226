// Writes a short movie through FFmpeg's encoders: "avi" holds MPEG-4 pictures and 16-bit PCM
// sound, "mpg" an MPEG-1 system stream of MPEG-1 pictures and MPEG audio layer II.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace zan {

class EMovieEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TMovieFormat {
    int width = 160, height = 120;  // even
    int framesPerSecond = 25;       // one MPEG-1 takes: 24, 25 or 30
    int sampleRate = 44100;         // one MPEG audio takes: 32000, 44100 or 48000
};

class TMovieEncoder {
public:
    // The container comes from the path's extension ("avi" or "mpg"). Raises EMovieEncodeError.
    TMovieEncoder(const std::string& path, const TMovieFormat& format);
    ~TMovieEncoder();
    TMovieEncoder(const TMovieEncoder&) = delete;
    TMovieEncoder& operator=(const TMovieEncoder&) = delete;

    // One picture of width x height pixels 0xRRGGBB, row by row.
    void AddPicture(const std::uint32_t* rgb);
    // Interleaved stereo frames in -1..1, any number at a time.
    void AddSound(const float* stereo, std::size_t frames);
    // Flushes the encoders and writes the file's index; the encoder is then done.
    void Finish();

private:
    struct TState;
    std::unique_ptr<TState> s_;
};

}  // namespace zan
