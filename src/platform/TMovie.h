// Our interface over a movie decoder: a movie file opened for a rectangle of the board, whose
// pictures and sound are taken as the movie's own time goes on.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/IPlatform.h"

namespace zan {

// Where a movie's sound goes: interleaved stereo float frames at the rate the movie was opened
// with, in the order they are to be heard. Written from the thread that plays the movie.
class TMovieAudioSink {
public:
    virtual ~TMovieAudioSink() = default;
    virtual void Write(const float* stereo, std::size_t frames) = 0;
    // While paused the sound holds where it is (the window is not the active one).
    virtual void SetPaused(bool paused) = 0;
};

class TMovie {
public:
    virtual ~TMovie() = default;

    // Decodes on to `seconds` of the movie's time (counted from its start): the picture becomes
    // the last one due by then, and the sound is written a little beyond it. False once the
    // movie is over. Raises EDirectShowError when the file turns out to hold nothing to play.
    virtual bool AdvanceTo(double seconds) = 0;
    // The picture now due, at the size the movie was opened for; empty before the first.
    virtual TPixelView Picture() const = 0;
    // The number of the picture now due, counted from 1; 0 before the first.
    virtual long PictureNumber() const = 0;
};

class TMovieOpener {
public:
    virtual ~TMovieOpener() = default;
    // Opens a movie file whose pictures are scaled to width x height (none when either is 0 or
    // less) and whose sound, if `audio` is given, is resampled to `sampleRate`. Raises
    // EDirectShowError with the decoder's reason when the file cannot be played.
    virtual std::unique_ptr<TMovie> Open(const std::string& path, int width, int height,
                                         TMovieAudioSink* audio, int sampleRate) = 0;
};

}  // namespace zan
