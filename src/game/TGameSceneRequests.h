// The game's answers to the commands' scene requests: the registered scenes carry them out.
#pragma once

#include "script/commands/TSceneRequests.h"

namespace zan {

class TGameContext;
class TLcfBattleScene;
class TLcfFieldScene;
class TLcfScene;

class TGameSceneRequests : public TSceneRequests {
public:
    explicit TGameSceneRequests(TGameContext& game) : game_(game) {}

    void RequestTeleport(int32_t map, int32_t x, int32_t y) override;
    void ExecuteTeleport() override;
    void EraseScreen(int32_t type) override;
    void ShowScreen(int32_t type) override;
    // Shown is lit: whatever lit it (a show command, the menu's return, a fade-in).
    bool ScreenShown() const override;
    void FadeOutScene(double speed) override;
    void PlayMovie(const std::string& file, int32_t x, int32_t y, int32_t w, int32_t h) override;
    void StartBattle(const TLcfgBattleRequest& request) override;
    void OpenShop(const TShopCall& call, const TBranchSlot& result) override;
    void OpenNameEntry(const TNameCall& call) override;
    void OpenSaveScreen() override;
    void OpenMenu() override;
    void InnSequence() override;
    void CheckGameOver() override;
    void ChangeBattleBackdrop(const std::string& name) override;
    // Leaves the battle at once (raises the battle's end).
    void EndBattleByEvent() override;

private:
    // The registered scene of that number; a game always has all nine.
    TLcfScene& Scene(int number) const;
    TLcfFieldScene& Field() const;
    TLcfBattleScene& Battle() const;

    TGameContext& game_;
};

}  // namespace zan
