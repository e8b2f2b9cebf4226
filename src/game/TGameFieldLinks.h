// The game's answers to the field world: the interpreters, the message window and the battle.
#pragma once

#include "field/TLcfgFieldLinks.h"

namespace zan {

class TGameContext;

// The field world's view of the interpreters, the message window and the battle (it reads the
// game state itself).
class TGameFieldLinks : public TLcfgFieldLinks {
public:
    explicit TGameFieldLinks(TGameContext& game) : game_(game) {}

    bool InterpreterRunning() override;
    bool MessageShown() override;
    std::unique_ptr<TLcfgFieldScripter> NewParallelScripter() override;
    // The battle scene takes the encounter's request, then the field starts the battle.
    void StartBattle(const TLcfgBattleRequest& request) override;

private:
    TGameContext& game_;
};

// Installs the game's answers to what the field, the battlers and the commands ask of the parts
// above them.
void ConnectScripts(TGameContext& game);

}  // namespace zan
