// Scripted runs.
#include "app/TRunControl.h"

#include <iostream>

#include "app/core/VeloraExceptions.h"
#include "graphics/TPngWriter.h"
#include "graphics/TVeloraBoard.h"
#include "platform/headless/THeadlessPlatform.h"

namespace zan {

TRunControl::TRunControl(TVeloraDraw& draw, THeadlessPlatform* headless,
                         const TCommandLine& commandLine, TInputScript script)
    : draw_(draw),
      headless_(headless),
      frames_(commandLine.frames),
      screenshots_(commandLine.screenshots),
      script_(std::move(script)),
      lastTime_(draw.platform().NowMs()) {
    draw_.onFrameWait = [this](long number) { BeforeWait(number); };
    draw_.afterFrameWait = [this](long number) { AfterWait(number); };
}

void TRunControl::BeforeWait(long number) {
    if (headless_) headless_->SetHeldKeys(script_.KeysAt(number));
    for (const TScreenshotRequest& shot : screenshots_) {
        if (shot.frame != number) continue;
        try {
            WriteBoardPng(draw_.board(), shot.path);
        } catch (const std::exception& e) {
            // A screenshot that cannot be written must not change the run it records.
            std::cerr << "zanplay: screenshot " << shot.path << ": " << e.what() << '\n';
        }
    }
}

void TRunControl::AfterWait(long number) {
    const std::uint64_t now = draw_.platform().NowMs();
    if (onTimePassed && now > lastTime_) onTimePassed(now - lastTime_);
    lastTime_ = now;
    if (frames_ && number >= *frames_) throw EVeloraDrawAbort();
}

}  // namespace zan
