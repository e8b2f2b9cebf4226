// The field world's links for a game without the parts above the field: no interpreter runs, no
// message shows, parallel pages get no interpreter, and each battle request is kept.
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
    std::unique_ptr<TLcfgFieldScripter> NewParallelScripter() override { return nullptr; }
    void StartBattle(const TLcfgBattleRequest& request) override { battles.push_back(request); }

    bool interpreterRunning = false;
    bool messageShown = false;
    std::vector<TLcfgBattleRequest> battles;
};

}  // namespace zan
