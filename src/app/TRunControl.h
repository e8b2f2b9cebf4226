// Scripted runs: keys held by frame, screenshots at given frame waits, and an end after a number
// of frame waits. Frame waits are counted from the start of the run, nested loops included.
#pragma once

#include <functional>
#include <vector>

#include "app/core/TCommandLine.h"
#include "app/core/TInputScript.h"
#include "app/core/TVeloraDraw.h"

namespace zan {

class THeadlessPlatform;

class TRunControl {
public:
    // `headless` receives the scripted keys; without it the script is not used.
    TRunControl(TVeloraDraw& draw, THeadlessPlatform* headless, const TCommandLine& commandLine,
                TInputScript script);

    // Called after every frame wait with the milliseconds the clock moved (audio follows it).
    std::function<void(std::uint64_t)> onTimePassed;

private:
    void BeforeWait(long number);
    void AfterWait(long number);

    TVeloraDraw& draw_;
    THeadlessPlatform* headless_;
    std::optional<long> frames_;
    std::vector<TScreenshotRequest> screenshots_;
    TInputScript script_;
    std::uint64_t lastTime_ = 0;
};

}  // namespace zan
