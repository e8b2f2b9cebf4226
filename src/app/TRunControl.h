// Scripted runs: keys held by frame, screenshots and state dumps at given frame waits, and an end
// after a number of frame waits or on a stop signal. Frame waits are counted from the start of the
// run, nested loops included. For long runs, the longest frame's work by the wall clock (the
// virtual clock does not see it) and, to check the soak script, memory kept on purpose.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TCommandLine.h"
#include "core/TInputScript.h"
#include "core/TVeloraDraw.h"

namespace zan {

class THeadlessPlatform;
class TInputRecorder;
class TPacedPlatform;

class TRunControl {
public:
    // `headless` receives the scripted keys; without it the script is not used.
    TRunControl(TVeloraDraw& draw, THeadlessPlatform* headless, const TCommandLine& commandLine,
                TInputScript script);

    // Raises EOutputFileError for the first output file of the command line that cannot be
    // written, before anything runs.
    static void CheckOutputFiles(const TCommandLine& commandLine);

    // Called after every frame wait with the milliseconds the clock moved (audio follows it).
    std::function<void(std::uint64_t)> onTimePassed;
    // The state dump's text, for --dump-state-at.
    std::function<std::string()> stateDump;
    // When it holds a nonzero signal number, the next message pump (in a frame wait) ends the run
    // as a closed window does.
    const std::atomic<int>* stopSignal = nullptr;

    // A recorded window run: at each frame wait the keys come from `platform`, and `recorder`
    // writes them.
    void Record(TPacedPlatform& platform, TInputRecorder& recorder) {
        paced_ = &platform;
        recorder_ = &recorder;
    }

    // After the run: one message for each file due at a frame wait the run never reached.
    std::vector<std::string> Unwritten() const;

private:
    struct TPending {
        TFrameFile file;
        bool dump = false;  // a state dump, else a screenshot
        bool written = false;
    };

    void BeforeWait(long number);
    void AfterWait(long number);

    TVeloraDraw& draw_;
    THeadlessPlatform* headless_;
    TPacedPlatform* paced_ = nullptr;
    TInputRecorder* recorder_ = nullptr;
    std::optional<long> frames_;
    std::vector<TPending> pending_;
    TInputScript script_;
    std::uint64_t lastTime_ = 0;

    static constexpr long kFrameStatsEvery = 600;
    std::ofstream frameStats_;
    std::chrono::steady_clock::time_point frameStart_;
    std::chrono::steady_clock::duration longestFrame_{};
    std::size_t leakPerFrame_ = 0;
    std::vector<std::unique_ptr<char[]>> leaked_;
};

}  // namespace zan
