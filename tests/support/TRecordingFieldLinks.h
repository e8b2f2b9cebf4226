// The field world's links for a game without the parts above the field: no interpreter runs and
// no message shows unless a test says so; parallel interpreters only count what they are asked
// to do, and each battle request is kept.
#pragma once

#include <memory>
#include <vector>

#include "field/TLcfgFieldLinks.h"
#include "state/TLcfgBattleRequest.h"

namespace zan {

class TRecordingFieldLinks : public TLcfgFieldLinks {
public:
    bool InterpreterRunning() override { return interpreterRunning; }
    bool MessageShown() override { return messageShown; }
    std::unique_ptr<TLcfgFieldScripter> NewParallelScripter() override;
    void StartBattle(const TLcfgBattleRequest& request) override { battles.push_back(request); }

    bool interpreterRunning = false;
    bool messageShown = false;
    std::vector<TLcfgBattleRequest> battles;
    // The owners (0: a common event) of the lists parallel interpreters started, in order, and
    // the frames of work they were asked for.
    std::vector<int32_t> parallelStarts;
    int parallelSteps = 0;
};

}  // namespace zan
