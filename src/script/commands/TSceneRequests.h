// What the map, screen and system commands ask of the scenes: teleports, the screen's erase and
// show, fades, movies and the calls into other scenes. Teleports go to the field scene when the
// game has one; without it the game-state part is done here, so commands run in a game without
// scenes. What a scene would have been handed is kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/TBranchSlot.h"

namespace zan {

class TGameContext;
class TLcfFieldScene;
struct TLcfgBattleRequest;

// What a scene call hands to its scene.
struct TShopCall {
    int32_t kind = 0;
    int32_t wording = 0;
    std::vector<int32_t> items;
};
struct TNameCall {
    int32_t actor = 0;
    int32_t page = 0;
    int32_t start = 0;
};

class TSceneRequests {
public:
    explicit TSceneRequests(TGameContext& game) : game_(game) {}
    virtual ~TSceneRequests() = default;

    // The party moves on the field's next update.
    virtual void RequestTeleport(int32_t map, int32_t x, int32_t y);
    // Carries out the request now: erase, move, clear the map's effects, show.
    virtual void ExecuteTeleport();
    // After the menu moved the party (a teleport or escape skill) and left to the field: the
    // field readies the place's events and fades in.
    virtual void ArriveFromMenu();
    // The screen of the current scene; type < 0 takes the teleport transitions.
    virtual void EraseScreen(int32_t type);
    virtual void ShowScreen(int32_t type);
    virtual bool ScreenShown() const { return shown_; }
    // The current scene's fade to black, speed in brightness units a frame.
    virtual void FadeOutScene(double speed);
    // A movie at (x, y), w by h; raises the file's error when it cannot play.
    virtual void PlayMovie(const std::string& file, int32_t x, int32_t y, int32_t w, int32_t h);

    // Scene calls: the data goes to the scene; it writes its result case into the result slot.
    virtual void StartBattle(const TLcfgBattleRequest& request);
    virtual void OpenShop(const TShopCall& call, const TBranchSlot& result);
    virtual void OpenNameEntry(const TNameCall& call);
    virtual void OpenSaveScreen();
    virtual void OpenMenu();
    // The field's sequences: the inn after the stay was accepted, and the check after hit points
    // or the party changed on the field.
    virtual void InnSequence();
    virtual void CheckGameOver();

    // The last requests, for scenes that read them and for tests.
    bool teleportRequested = false;
    int32_t teleportMap = 0, teleportX = 0, teleportY = 0;
    TShopCall shop;
    TNameCall nameEntry;
    std::string movie;
    int32_t saveScreenCalls = 0;
    int32_t menuCalls = 0;

protected:
    // The game's field scene when one is registered: it carries teleports out itself.
    TLcfFieldScene* Field() const;

    TGameContext& game_;
    bool shown_ = true;
};

}  // namespace zan
