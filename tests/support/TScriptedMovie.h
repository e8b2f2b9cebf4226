// A movie for tests: pictures of one colour each, due at given times, for a given length; its
// opener keeps what it was asked and may fail as a file that cannot be played.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/EDirectShowError.h"
#include "platform/TMovie.h"

namespace zan {

struct TScriptedPicture {
    double time;
    std::uint16_t colour;  // 5-6-5
};

class TScriptedMovie : public TMovie {
public:
    TScriptedMovie(int width, int height, std::vector<TScriptedPicture> pictures, double length,
                   std::vector<double>& times)
        : times_(times),
          width_(width),
          height_(height),
          pictures_(std::move(pictures)),
          length_(length) {}

    bool AdvanceTo(double seconds) override {
        times_.push_back(seconds);
        long number = 0;
        for (const TScriptedPicture& p : pictures_) {
            if (p.time > seconds) break;
            ++number;
        }
        if (number != number_ && width_ > 0 && height_ > 0) {
            pixels_.assign(static_cast<std::size_t>(width_) * height_,
                           pictures_[number - 1].colour);
        }
        number_ = number;
        return seconds < length_;
    }
    TPixelView Picture() const override {
        if (pixels_.empty()) return {};
        return {pixels_.data(), width_, height_, width_};
    }
    long PictureNumber() const override { return number_; }

private:
    std::vector<double>& times_;
    int width_, height_;
    std::vector<TScriptedPicture> pictures_;
    double length_;
    std::vector<std::uint16_t> pixels_;
    long number_ = 0;
};

class TScriptedMovieOpener : public TMovieOpener {
public:
    std::unique_ptr<TMovie> Open(const std::string& path, int width, int height,
                                 TMovieAudioSink* audio, int sampleRate) override {
        opened.push_back({path, width, height, audio, sampleRate});
        if (!failure.empty()) throw EDirectShowError(-1, failure);
        return std::make_unique<TScriptedMovie>(width, height, pictures, length, times);
    }

    std::vector<TScriptedPicture> pictures = {{0.0, 0xF800}};
    double length = 1.0;
    std::string failure;  // when set, Open raises it

    struct TOpened {
        std::string path;
        int width, height;
        TMovieAudioSink* audio;
        int sampleRate;
    };
    std::vector<TOpened> opened;
    std::vector<double> times;  // every time a movie was advanced to
};

}  // namespace zan
