// Movies through FFmpeg's libraries.
#include "platform/movie/TFfmpegMovie.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/EDirectShowError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace zan {

namespace {

// The sound is decoded this far ahead of the picture, so the mixer never runs dry between two
// pictures.
constexpr double kAudioLead = 0.25;
// Pictures decoded ahead while sound is wanted; bounds memory on a file whose sound ends early.
constexpr std::size_t kMaxQueued = 16;
// A damaged file's timestamps may leap: no picture or sound comes later than this after the one
// before it, so a movie lasts at most this long per frame it holds.
constexpr double kMaxGap = 1.0;
// Gaps in the sound shorter than this are jitter of the timestamps, not silence.
constexpr double kAudioSlack = 0.04;
// Bytes read at a time from a movie in memory.
constexpr int kIoBlock = 4096;

std::string Reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, text, sizeof text) < 0) {
        std::snprintf(text, sizeof text, "error %d", code);
    }
    return text;
}

[[noreturn]] void Fail(int code) {
    throw EDirectShowError(code, Reason(code));
}

struct TMemoryInput {
    std::string_view bytes;
    std::size_t at = 0;
};

int ReadMemory(void* opaque, std::uint8_t* buffer, int size) {
    auto* in = static_cast<TMemoryInput*>(opaque);
    const std::size_t left = in->bytes.size() - in->at;
    if (left == 0) return AVERROR_EOF;
    const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(size));
    std::memcpy(buffer, in->bytes.data() + in->at, n);
    in->at += n;
    return static_cast<int>(n);
}

std::int64_t SeekMemory(void* opaque, std::int64_t offset, int whence) {
    auto* in = static_cast<TMemoryInput*>(opaque);
    const auto size = static_cast<std::int64_t>(in->bytes.size());
    std::int64_t to = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size;
        case SEEK_SET:
            to = offset;
            break;
        case SEEK_CUR:
            to = static_cast<std::int64_t>(in->at) + offset;
            break;
        case SEEK_END:
            to = size + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    if (to < 0 || to > size) return AVERROR(EINVAL);
    in->at = static_cast<std::size_t>(to);
    return to;
}

struct TFrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

struct TQueuedPicture {
    AVFrame* frame;
    double time;
};

}  // namespace

struct TFfmpegMovie::TState {
    ~TState() {
        for (TQueuedPicture& q : queue) av_frame_free(&q.frame);
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_channel_layout_uninit(&resamplerLayout);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    void Open(const char* url, int width, int height, TMovieAudioSink* sink, int rate);
    AVCodecContext* OpenDecoder(AVMediaType type, int& index);
    bool ReadPacket();
    void Send(AVCodecContext* decoder, const AVPacket* pkt);
    void Drain(AVCodecContext* decoder);
    void TakePicture();
    void TakeSound();
    // A resampler for the frame's layout, format and rate: a damaged stream may change them
    // from one frame to the next. False when the frame's sound cannot be resampled.
    bool Resampler(const AVFrame* in);
    void Show(AVFrame* picture);
    double Seconds(std::int64_t timestamp, int streamIndex) const;

    TMemoryInput memory;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1, audioIndex = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVChannelLayout resamplerLayout{};  // what the resampler was made for
    int resamplerFormat = -1, resamplerRate = 0;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;

    TMovieAudioSink* sink = nullptr;
    int sampleRate = 0;
    int width = 0, height = 0;
    std::vector<std::uint16_t> pixels;
    int pitch = 0;
    bool shown = false;
    long pictureNumber = 0;

    std::deque<TQueuedPicture> queue;
    double frameDuration = 0.04;
    double lastPictureTime = -1;  // of the last picture decoded
    double soundClock = 0;        // seconds of sound written
    std::vector<float> sound;
    double end = 0;  // the movie's length as far as it is decoded
    bool demuxEnded = false, videoEnded = true, audioEnded = true;
    bool decodedAnything = false;
    int lastError = AVERROR_INVALIDDATA;
};

AVCodecContext* TFfmpegMovie::TState::OpenDecoder(AVMediaType type, int& index) {
    const AVCodec* codec = nullptr;
    index = av_find_best_stream(format, type, -1, -1, &codec, 0);
    if (index == AVERROR_STREAM_NOT_FOUND) {
        index = -1;
        return nullptr;
    }
    if (index < 0) Fail(index);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) Fail(AVERROR(ENOMEM));
    int err = avcodec_parameters_to_context(context, format->streams[index]->codecpar);
    // Bit-exact decoding on one thread: the same pictures on every machine and every run.
    context->flags |= AV_CODEC_FLAG_BITEXACT;
    context->thread_count = 1;
    // No picture larger than a 4K screen: a damaged header may claim any size.
    context->max_pixels = 4096 * 2304;
    if (err >= 0) err = avcodec_open2(context, codec, nullptr);
    if (err < 0) {
        avcodec_free_context(&context);
        Fail(err);
    }
    return context;
}

void TFfmpegMovie::TState::Open(const char* url, int w, int h, TMovieAudioSink* audioSink,
                                int rate) {
    width = std::clamp(w, 0, kMaxSide);
    height = std::clamp(h, 0, kMaxSide);
    sink = audioSink;
    sampleRate = rate;
    // A damaged file's complaints reach the player as our error, or not at all when the movie
    // still plays: the library's own notes on stderr would only be noise.
    av_log_set_level(AV_LOG_FATAL);
    // A movie is one local file: a name is never taken for a network address, and no container
    // may reach out to other files or addresses.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int err = avformat_open_input(&format, url, nullptr, &options);
    av_dict_free(&options);
    if (err < 0) Fail(err);
    format->flags |= AVFMT_FLAG_BITEXACT;
    err = avformat_find_stream_info(format, nullptr);
    if (err < 0) Fail(err);
    video = OpenDecoder(AVMEDIA_TYPE_VIDEO, videoIndex);
    if (sink && sampleRate > 0) audio = OpenDecoder(AVMEDIA_TYPE_AUDIO, audioIndex);
    if (!video && !audio) Fail(AVERROR_STREAM_NOT_FOUND);
    if (video) {
        videoEnded = false;
        const AVRational fps = av_guess_frame_rate(format, format->streams[videoIndex], nullptr);
        if (fps.num > 0 && fps.den > 0)
            frameDuration = std::clamp(av_q2d(av_inv_q(fps)), 0.005, kMaxGap);
    }
    if (audio) {
        audioEnded = false;
    }
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!packet || !frame) Fail(AVERROR(ENOMEM));
    // Rows padded for the scaler's wide stores.
    const int rowBytes = FFALIGN(std::max(width, 1) * 2, 64);
    pitch = rowBytes / 2;
    pixels.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height) + 64, 0);
}

double TFfmpegMovie::TState::Seconds(std::int64_t timestamp, int streamIndex) const {
    const double start = format->start_time == AV_NOPTS_VALUE
                             ? 0.0
                             : static_cast<double>(format->start_time) / AV_TIME_BASE;
    return static_cast<double>(timestamp) * av_q2d(format->streams[streamIndex]->time_base) - start;
}

bool TFfmpegMovie::TState::ReadPacket() {
    if (demuxEnded) return false;
    const int err = av_read_frame(format, packet);
    if (err < 0) {
        // The end of the file, or a part that cannot be read: what was read plays to its end.
        if (err != AVERROR_EOF) lastError = err;
        demuxEnded = true;
        if (video) Send(video, nullptr);
        if (audio) Send(audio, nullptr);
        videoEnded = audioEnded = true;
        if (!decodedAnything) Fail(lastError);
        return false;
    }
    if (packet->stream_index == videoIndex && video) {
        Send(video, packet);
    } else if (packet->stream_index == audioIndex && audio) {
        Send(audio, packet);
    }
    av_packet_unref(packet);
    return true;
}

void TFfmpegMovie::TState::Send(AVCodecContext* decoder, const AVPacket* pkt) {
    int err = avcodec_send_packet(decoder, pkt);
    if (err == AVERROR(EAGAIN)) {
        Drain(decoder);
        err = avcodec_send_packet(decoder, pkt);
    }
    // A damaged packet is passed over, as a player does; the rest of the movie still plays.
    if (err < 0 && err != AVERROR_EOF && err != AVERROR(EAGAIN)) lastError = err;
    Drain(decoder);
}

void TFfmpegMovie::TState::Drain(AVCodecContext* decoder) {
    for (;;) {
        const int err = avcodec_receive_frame(decoder, frame);
        if (err < 0) {
            if (err != AVERROR(EAGAIN) && err != AVERROR_EOF) lastError = err;
            return;
        }
        if (decoder == video) {
            TakePicture();
        } else {
            TakeSound();
        }
        av_frame_unref(frame);
    }
}

void TFfmpegMovie::TState::TakePicture() {
    if (frame->width <= 0 || frame->height <= 0 || frame->format < 0) return;
    const std::int64_t ts = frame->best_effort_timestamp;
    double time = ts == AV_NOPTS_VALUE ? lastPictureTime + frameDuration : Seconds(ts, videoIndex);
    const double earliest = std::max(lastPictureTime, 0.0);
    if (!(time >= earliest)) time = earliest;  // also NaN
    time = std::min(time, earliest + kMaxGap);
    lastPictureTime = time;
    end = std::max(end, time + frameDuration);
    AVFrame* copy = av_frame_alloc();
    if (!copy) Fail(AVERROR(ENOMEM));
    av_frame_move_ref(copy, frame);
    queue.push_back({copy, time});
    decodedAnything = true;
}

bool TFfmpegMovie::TState::Resampler(const AVFrame* in) {
    if (in->ch_layout.nb_channels <= 0 || in->sample_rate <= 0 || in->format < 0 ||
        !in->extended_data) {
        return false;
    }
    if (resampler && in->format == resamplerFormat && in->sample_rate == resamplerRate &&
        av_channel_layout_compare(&in->ch_layout, &resamplerLayout) == 0) {
        return true;
    }
    swr_free(&resampler);
    av_channel_layout_uninit(&resamplerLayout);
    AVChannelLayout layout{};
    if (in->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&layout, in->ch_layout.nb_channels);
    } else if (av_channel_layout_copy(&layout, &in->ch_layout) < 0) {
        return false;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    int err =
        swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, sampleRate, &layout,
                            static_cast<AVSampleFormat>(in->format), in->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (err >= 0) err = swr_init(resampler);
    if (err < 0) {
        lastError = err;
        swr_free(&resampler);
        return false;
    }
    av_channel_layout_copy(&resamplerLayout, &in->ch_layout);
    resamplerFormat = in->format;
    resamplerRate = in->sample_rate;
    return true;
}

void TFfmpegMovie::TState::TakeSound() {
    if (frame->nb_samples <= 0 || !Resampler(frame)) return;
    const std::int64_t ts = frame->best_effort_timestamp;
    if (ts != AV_NOPTS_VALUE) {
        // A gap in the sound's timestamps is silence, so the sound stays with the pictures.
        const double time = Seconds(ts, audioIndex);
        const double gap = std::min(time - soundClock, kMaxGap);
        if (gap > kAudioSlack) {
            const auto frames = static_cast<std::size_t>(gap * sampleRate);
            sound.assign(frames * 2, 0.0f);
            sink->Write(sound.data(), frames);
            soundClock += static_cast<double>(frames) / sampleRate;
        }
    }
    const int room = swr_get_out_samples(resampler, frame->nb_samples);
    if (room <= 0) return;
    sound.resize(static_cast<std::size_t>(room) * 2);
    std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(sound.data())};
    const int made =
        swr_convert(resampler, out, room, const_cast<const std::uint8_t**>(frame->extended_data),
                    frame->nb_samples);
    if (made < 0) {
        lastError = made;
        return;
    }
    // A damaged decoder may hand out anything: the sink gets plain numbers only.
    for (std::size_t i = 0; i < static_cast<std::size_t>(made) * 2; ++i) {
        if (!std::isfinite(sound[i])) sound[i] = 0;
        sound[i] = std::clamp(sound[i], -1.0f, 1.0f);
    }
    sink->Write(sound.data(), static_cast<std::size_t>(made));
    soundClock += static_cast<double>(made) / sampleRate;
    end = std::max(end, soundClock);
    decodedAnything = true;
}

void TFfmpegMovie::TState::Show(AVFrame* picture) {
    ++pictureNumber;
    if (width <= 0 || height <= 0) return;
    scaler = sws_getCachedContext(scaler, picture->width, picture->height,
                                  static_cast<AVPixelFormat>(picture->format), width, height,
                                  AV_PIX_FMT_RGB565, SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND,
                                  nullptr, nullptr, nullptr);
    if (!scaler) return;  // a format the scaler does not take: the last picture stays
    std::uint8_t* out[4] = {reinterpret_cast<std::uint8_t*>(pixels.data()), nullptr, nullptr,
                            nullptr};
    const int outPitch[4] = {pitch * 2, 0, 0, 0};
    if (sws_scale(scaler, picture->data, picture->linesize, 0, picture->height, out, outPitch) >
        0) {
        shown = true;
    }
}

TFfmpegMovie::TFfmpegMovie(const std::string& path, int width, int height, TMovieAudioSink* audio,
                           int sampleRate)
    : s_(std::make_unique<TState>()) {
    s_->Open(("file:" + path).c_str(), width, height, audio, sampleRate);
}

TFfmpegMovie::TFfmpegMovie(std::string_view bytes, int width, int height, TMovieAudioSink* audio,
                           int sampleRate)
    : s_(std::make_unique<TState>()) {
    s_->memory.bytes = bytes;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBlock));
    if (!buffer) Fail(AVERROR(ENOMEM));
    s_->io = avio_alloc_context(buffer, kIoBlock, 0, &s_->memory, ReadMemory, nullptr, SeekMemory);
    if (!s_->io) {
        av_free(buffer);
        Fail(AVERROR(ENOMEM));
    }
    s_->format = avformat_alloc_context();
    if (!s_->format) Fail(AVERROR(ENOMEM));
    s_->format->pb = s_->io;
    s_->Open("", width, height, audio, sampleRate);
}

TFfmpegMovie::~TFfmpegMovie() = default;

bool TFfmpegMovie::AdvanceTo(double seconds) {
    TState& s = *s_;
    // Of the pictures due by now only the last is shown; the others count. Decoding goes on
    // until a picture beyond now waits, so the one shown is the last due.
    std::unique_ptr<AVFrame, TFrameFree> due;
    const auto takeDue = [&] {
        while (!s.queue.empty() && s.queue.front().time <= seconds) {
            if (due) ++s.pictureNumber;
            due.reset(s.queue.front().frame);
            s.queue.pop_front();
        }
    };
    for (;;) {
        takeDue();
        const bool wantPicture = s.video && !s.videoEnded && s.queue.empty();
        const bool wantSound = s.audio && !s.audioEnded && s.soundClock < seconds + kAudioLead &&
                               s.queue.size() < kMaxQueued;
        if (!wantPicture && !wantSound) break;
        if (!s.ReadPacket()) break;
    }
    takeDue();
    if (due) s.Show(due.get());
    return !(s.demuxEnded && s.queue.empty() && seconds >= s.end);
}

TPixelView TFfmpegMovie::Picture() const {
    if (!s_->shown) return {};
    return {s_->pixels.data(), s_->width, s_->height, s_->pitch};
}

long TFfmpegMovie::PictureNumber() const {
    return s_->pictureNumber;
}

std::unique_ptr<TMovie> TFfmpegMovieOpener::Open(const std::string& path, int width, int height,
                                                 TMovieAudioSink* audio, int sampleRate) {
    return std::make_unique<TFfmpegMovie>(path, width, height, audio, sampleRate);
}

}  // namespace zan
