// Writes a short movie through FFmpeg's encoders.
#include "platform/movie/TMovieEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace zan {

namespace {

// A pcm frame of this many samples per packet.
constexpr int kPcmFrame = 1024;

// Throws EMovieEncodeError for a negative code, with what as the prefix and FFmpeg's own text
// after it. Zero and positive results pass, since FFmpeg reports failure only by negative values.
void Check(int err, const char* what) {
    if (err >= 0) return;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, text, sizeof text);
    throw EMovieEncodeError(std::string(what) + ": " + text);
}

}  // namespace

// Owns the FFmpeg objects through raw pointers, so that a constructor failing halfway still
// releases what it had made: s_ is complete by then and its destructor runs. The free functions
// accept pointers that are still null. The two streams belong to format and go with it.
// Destruction neither flushes nor writes the trailer; only Finish does that.
struct TMovieEncoder::TState {
    ~TState() {
        av_frame_free(&picture);
        av_frame_free(&sound);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            // The file handle lives inside the format context, so it is closed before the context
            // goes.
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    void OpenEncoder(AVCodecID id, AVCodecContext*& context, AVStream*& stream, bool isVideo);
    void Encode(AVCodecContext* encoder, AVStream* stream, AVFrame* input);
    void EncodeSound(bool last);

    TMovieFormat shape;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    // Timestamp of the next picture, counted in pictures: at 25 a second, number 50 stands at 2 s.
    std::int64_t pictures = 0;
    // Timestamp of the next sound frame, in samples per channel; silence added as padding counts
    // too.
    std::int64_t samples = 0;
    std::vector<float> pending;  // stereo frames not yet a whole audio frame
    bool finished = false;
};

// Sets up one encoder from shape and gives it a stream in the container. Both shape and format
// must be set beforehand.
void TMovieEncoder::TState::OpenEncoder(AVCodecID id, AVCodecContext*& context, AVStream*& stream,
                                        bool isVideo) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) throw EMovieEncodeError(std::string("no encoder for ") + avcodec_get_name(id));
    // Held by the state at once, so that it is freed whatever fails below.
    context = avcodec_alloc_context3(codec);
    AVCodecContext* c = context;
    if (!c) throw EMovieEncodeError("out of memory");
    // Bit-exact: the same file from the same source, whichever library version writes it.
    c->flags |= AV_CODEC_FLAG_BITEXACT;
    c->thread_count = 1;
    if (isVideo) {
        c->width = shape.width;
        c->height = shape.height;
        c->time_base = AVRational{1, shape.framesPerSecond};
        c->framerate = AVRational{shape.framesPerSecond, 1};
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        // A key picture comes at least once in 12, about every half second at 25 a second. Without
        // B pictures, packets leave in the order they are shown.
        c->gop_size = 12;
        c->max_b_frames = 0;
        // A fixed, fine quantiser: the test pictures' flat colours come back close.
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 2;
    } else {
        c->sample_rate = shape.sampleRate;
        c->sample_fmt = AV_SAMPLE_FMT_S16;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        Check(av_channel_layout_copy(&c->ch_layout, &stereo), "channel layout");
        c->time_base = AVRational{1, shape.sampleRate};
        c->bit_rate = 192000;
    }
    // Has to be set before avcodec_open2, which is where the encoder decides where its headers go.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(c, codec, nullptr), "cannot open the encoder");
    stream = avformat_new_stream(format, nullptr);
    if (!stream) throw EMovieEncodeError("out of memory");
    stream->time_base = c->time_base;
    // Copied only after opening, because the encoder fills in its header data then.
    Check(avcodec_parameters_from_context(stream->codecpar, c), "stream parameters");
}

// Sends one frame and writes whatever packets are ready, which may be none. A null input starts
// the flush: the encoder then gives up what it still holds and ends with AVERROR_EOF.
void TMovieEncoder::TState::Encode(AVCodecContext* encoder, AVStream* stream, AVFrame* input) {
    Check(avcodec_send_frame(encoder, input), "encoding");
    for (;;) {
        const int err = avcodec_receive_packet(encoder, packet);
        if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return;
        Check(err, "encoding");
        // Writing the header may have replaced the stream's time base. With 1/90000, picture 1 at
        // 25 a second becomes 3600.
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Takes over the packet's data and leaves it blank for the next round; it also orders
        // sound and pictures by time.
        Check(av_interleaved_write_frame(format, packet), "writing");
    }
}

TMovieEncoder::TMovieEncoder(const std::string& path, const TMovieFormat& format)
    : s_(std::make_unique<TState>()) {
    // Our own errors say what failed; the library's notes about buffer sizes would only be noise.
    av_log_set_level(AV_LOG_ERROR);
    TState& s = *s_;
    s.shape = format;
    // The comparison is exact, so ".MPG" in capitals is refused.
    const bool mpg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".mpg") == 0;
    const bool avi = path.size() >= 4 && path.compare(path.size() - 4, 4, ".avi") == 0;
    if (!mpg && !avi) throw EMovieEncodeError("the movie must be .avi or .mpg: " + path);
    Check(avformat_alloc_output_context2(&s.format, nullptr, mpg ? "mpeg" : "avi", path.c_str()),
          "container");
    s.format->flags |= AVFMT_FLAG_BITEXACT;
    s.OpenEncoder(mpg ? AV_CODEC_ID_MPEG1VIDEO : AV_CODEC_ID_MPEG4, s.video, s.videoStream, true);
    s.OpenEncoder(mpg ? AV_CODEC_ID_MP2 : AV_CODEC_ID_PCM_S16LE, s.audio, s.audioStream, false);
    s.picture = av_frame_alloc();
    s.sound = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (!s.picture || !s.sound || !s.packet) throw EMovieEncodeError("out of memory");
    s.picture->format = s.video->pix_fmt;
    s.picture->width = format.width;
    s.picture->height = format.height;
    Check(av_frame_get_buffer(s.picture, 0), "picture buffer");
    s.scaler =
        sws_getContext(format.width, format.height, AV_PIX_FMT_BGR0, format.width, format.height,
                       AV_PIX_FMT_YUV420P, SWS_POINT | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (!s.scaler) throw EMovieEncodeError("no picture converter");
    // The file is created only once the encoders and buffers are ready, so a failure before this
    // point leaves an existing file untouched.
    const int opened = avio_open(&s.format->pb, path.c_str(), AVIO_FLAG_WRITE);
    Check(opened, ("cannot create " + path).c_str());
    Check(avformat_write_header(s.format, nullptr), "writing the header");
}

TMovieEncoder::~TMovieEncoder() = default;

void TMovieEncoder::AddPicture(const std::uint32_t* rgb) {
    TState& s = *s_;
    // The encoder may still hold the last picture; this gives us a buffer of our own before we
    // draw over it.
    Check(av_frame_make_writable(s.picture), "picture buffer");
    // 0xRRGGBB in a little-endian word is the bytes B, G, R, 0.
    const std::uint8_t* in[4] = {reinterpret_cast<const std::uint8_t*>(rgb), nullptr, nullptr,
                                 nullptr};
    const int inPitch[4] = {s.shape.width * 4, 0, 0, 0};
    sws_scale(s.scaler, in, inPitch, 0, s.shape.height, s.picture->data, s.picture->linesize);
    s.picture->pts = s.pictures++;
    s.Encode(s.video, s.videoStream, s.picture);
}

// Cuts pending into frames the encoder takes. Layer II wants 1152 samples: of 2000 pending, the
// first call encodes 1152 and keeps 848, and with last set those go out followed by 304 of
// silence. PCM names no size, so kPcmFrame is used and the last frame is simply shorter.
void TMovieEncoder::TState::EncodeSound(bool last) {
    const int size = audio->frame_size > 0 ? audio->frame_size : kPcmFrame;
    while (pending.size() / 2 >= static_cast<std::size_t>(size) || (last && !pending.empty())) {
        const int n = std::min<int>(size, static_cast<int>(pending.size() / 2));
        // An encoder of fixed frames takes the last one padded with silence.
        const int frames = audio->frame_size > 0 ? size : n;
        // Drops the old buffer, which the encoder may still hold, and clears the fields, so they
        // are filled in again below.
        av_frame_unref(sound);
        sound->format = AV_SAMPLE_FMT_S16;
        sound->sample_rate = shape.sampleRate;
        sound->nb_samples = frames;
        Check(av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout), "channel layout");
        Check(av_frame_get_buffer(sound, 0), "sound buffer");
        auto* out = reinterpret_cast<std::int16_t*>(sound->data[0]);
        for (int i = 0; i < frames * 2; ++i) {
            const float v =
                i < n * 2 ? std::clamp(pending[static_cast<std::size_t>(i)], -1.0f, 1.0f) : 0.0f;
            // Scaled evenly on both sides: -1 gives -32767, and 0.5 gives 16384.
            out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        }
        pending.erase(pending.begin(), pending.begin() + n * 2);
        sound->pts = samples;
        samples += frames;
        Encode(audio, audioStream, sound);
    }
}

void TMovieEncoder::AddSound(const float* stereo, std::size_t frames) {
    TState& s = *s_;
    s.pending.insert(s.pending.end(), stereo, stereo + frames * 2);
    s.EncodeSound(false);
}

// The order matters: leftover sound first, then both encoders flushed, then the trailer, which
// needs the packets before it. A second call does nothing, even if the first one threw.
void TMovieEncoder::Finish() {
    TState& s = *s_;
    if (s.finished) return;
    s.finished = true;
    s.EncodeSound(true);
    s.Encode(s.video, s.videoStream, nullptr);
    s.Encode(s.audio, s.audioStream, nullptr);
    Check(av_write_trailer(s.format), "writing the index");
}

}  // namespace zan
