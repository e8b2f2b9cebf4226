// The headless output: no device; audio is mixed only when the virtual clock advances, and only
// when a file or a test takes it.
#include "platform/audio/TNullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace zan {

namespace {
// Renders audio on demand: elapsed time becomes a whole number of frames, which are pulled from
// the source block by block through one reused buffer. Each block then goes to the open file, the
// capture, both or neither.
constexpr std::size_t kBlockFrames = 1024;
}

TNullAudioOutput::TNullAudioOutput(int sampleRate)
    : sampleRate_(sampleRate), buffer_(kBlockFrames * 2) {}

void TNullAudioOutput::Advance(double milliseconds) {
    if (!(milliseconds > 0)) return;
    pendingFrames_ += milliseconds * speed_ * sampleRate_ / 1000.0;
    double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    AdvanceFrames(static_cast<std::size_t>(whole));
}

void TNullAudioOutput::AdvanceFrames(std::size_t frames) {
    // Nobody hears these frames: the source keeps time without making them. The blocks stay the
    // same, so the source moves on exactly as it would if it rendered.
    const bool unheard = !file_ && !capture_ && !heard_;
    while (frames > 0) {
        std::size_t n = std::min(frames, kBlockFrames);
        if (source_ && unheard) {
            source_->Skip(n);
        } else if (source_) {
            source_->Render(buffer_.data(), n);
        } else {
            std::fill_n(buffer_.begin(), n * 2, 0.0f);
        }
        if (file_) file_->Write(buffer_.data(), n);
        if (heard_) heard_(buffer_.data(), n);
        if (capture_) captured_.insert(captured_.end(), buffer_.begin(), buffer_.begin() + n * 2);
        frames -= n;
    }
}

void TNullAudioOutput::WriteTo(const std::string& path) {
    file_ = std::make_unique<TWavFileWriter>(path, sampleRate_);
}

void TNullAudioOutput::CloseFile() {
    file_.reset();
}

}  // namespace zan
