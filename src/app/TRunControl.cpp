// Scripted runs.
#include "app/TRunControl.h"

#include <algorithm>
#include <cstring>

#include "app/TPacedPlatform.h"
#include "core/TInputRecorder.h"
#include "core/TOutputFile.h"
#include "core/VeloraExceptions.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/VeloraWriters.h"
#include "platform/headless/THeadlessPlatform.h"

namespace zan {

// Hangs a scripted or recorded run on the draw object's frame waits. The constructor installs
// callbacks that capture this, so the object must stay at its address for as long as draw may call
// them. BeforeWait closes the frame's time measurement, hands over the keys and writes the files
// due; AfterWait reports the time passed, ends the run at its frame limit and starts the next
// measurement. Both work from the same wait number, and Unwritten later reads the flags BeforeWait
// set.
TRunControl::TRunControl(TVeloraDraw& draw, THeadlessPlatform* headless,
                         const TCommandLine& commandLine, TInputScript script)
    : draw_(draw),
      headless_(headless),
      frames_(commandLine.frames),
      script_(std::move(script)),
      lastTime_(draw.platform().NowMs()),
      leakPerFrame_(commandLine.leakPerFrame) {
    if (!commandLine.frameStats.empty()) {
        frameStats_.open(commandLine.frameStats, std::ios::binary | std::ios::trunc);
        if (!frameStats_)
            throw EOutputFileError(
                OutputFileMessage(commandLine.frameStats, "it cannot be created"));
    }
    for (const TFrameFile& shot : commandLine.screenshots) pending_.push_back({shot, false});
    for (const TFrameFile& dump : commandLine.dumpsAt) pending_.push_back({dump, true});
    draw_.onFrameWait = [this](long number) { BeforeWait(number); };
    draw_.afterFrameWait = [this](long number) { AfterWait(number); };
    draw_.stopRequested = [this] { return stopSignal && stopSignal->load() != 0; };
}

// Needs no object, so it can run before one is built. The single paths are optional and skipped
// when empty.
void TRunControl::CheckOutputFiles(const TCommandLine& commandLine) {
    for (const auto* list : {&commandLine.screenshots, &commandLine.dumpsAt}) {
        for (const TFrameFile& request : *list) CheckOutputFile(request.path);
    }
    for (const std::string* path : {&commandLine.dumpState, &commandLine.audioOut,
                                    &commandLine.frameStats, &commandLine.recordFile}) {
        if (!path->empty()) CheckOutputFile(*path);
    }
}

void TRunControl::BeforeWait(long number) {
    if (frameStats_.is_open()) {
        // The first frame's time is the start-up's (the game is read): it is not counted.
        if (number > 1)
            longestFrame_ = std::max(longestFrame_, std::chrono::steady_clock::now() - frameStart_);
        // With 600 frames to a line, the first covers frames 2 to 600 and the next 601 to 1200. A
        // longest frame of 18.4 ms gives "600 18400". The flush keeps finished lines if the run is
        // killed.
        if (number % kFrameStatsEvery == 0) {
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(longestFrame_);
            frameStats_ << number << ' ' << us.count() << '\n' << std::flush;
            longestFrame_ = {};
        }
    }
    // The keys for this wait go to the input layer here, whether a script or the player holds
    // them, so that a recording replays them at the same frame waits.
    if (paced_) {
        // Record sets paced_ and recorder_ together, so the recorder is there whenever this
        // branch, which goes before the script, is taken.
        recorder_->Keys(number, paced_->TakeKeys());
    } else if (headless_) {
        headless_->SetHeldKeys(script_.KeysAt(number));
    }
    for (TPending& request : pending_) {
        if (request.file.frame != number) continue;
        if (request.dump) {
            // Without a stateDump callback the file is still written, but empty.
            WriteOutputFile(request.file.path, stateDump ? stateDump() : std::string());
        } else {
            const std::vector<std::uint8_t> png = EncodePng(BoardToBitmap(draw_.board()));
            WriteOutputFile(request.file.path,
                            {reinterpret_cast<const char*>(png.data()), png.size()});
        }
        // Set only after the write returns, so a write that throws leaves the request pending.
        request.written = true;
    }
}

void TRunControl::AfterWait(long number) {
    const std::uint64_t now = draw_.platform().NowMs();
    // The comparison also keeps the unsigned subtraction from wrapping.
    if (onTimePassed && now > lastTime_) onTimePassed(now - lastTime_);
    lastTime_ = now;
    if (leakPerFrame_ > 0) {
        leaked_.push_back(std::make_unique_for_overwrite<char[]>(leakPerFrame_));
        // The allocation leaves its bytes uninitialised; writing them makes the system really back
        // the memory.
        std::memset(leaked_.back().get(), 0x5A, leakPerFrame_);
    }
    // With a limit of 300, files due at 300 were written before this wait, while one due at 301
    // stays pending and is reported by Unwritten.
    if (frames_ && number >= *frames_) throw EVeloraDrawAbort();
    // Comes last, so that the work above does not count towards the next frame.
    frameStart_ = std::chrono::steady_clock::now();
}

std::vector<std::string> TRunControl::Unwritten() const {
    std::vector<std::string> messages;
    for (const TPending& request : pending_) {
        if (request.written) continue;
        messages.push_back(OutputFileMessage(
            request.file.path, "the run ended at frame wait " + std::to_string(draw_.frameWaits()) +
                                   ", before frame " + std::to_string(request.file.frame)));
    }
    return messages;
}

}  // namespace zan
