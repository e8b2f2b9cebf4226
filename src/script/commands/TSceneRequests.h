// What the map, screen and system commands ask of the scenes above them: teleports, the screen's
// erase and show, fades, movies, the calls into other scenes and the field's sequences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zan {

class TBranchSlot;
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

// The script's one way up into the scenes; the game installs its answers with the game context.
class TSceneRequests {
public:
    virtual ~TSceneRequests() = default;

    // The party moves on the field's next update.
    virtual void RequestTeleport(int32_t map, int32_t x, int32_t y) = 0;
    // Carries out the request now: erase, move, clear the map's effects, show.
    virtual void ExecuteTeleport() = 0;
    // The screen of the current scene; type < 0 takes the teleport transitions.
    virtual void EraseScreen(int32_t type) = 0;
    virtual void ShowScreen(int32_t type) = 0;
    virtual bool ScreenShown() const = 0;
    // The current scene's fade to black, speed in brightness units a frame.
    virtual void FadeOutScene(double speed) = 0;
    // A movie at (x, y), w by h; raises the file's error when it cannot play.
    virtual void PlayMovie(const std::string& file, int32_t x, int32_t y, int32_t w, int32_t h) = 0;

    // Scene calls: the data goes to the scene; it writes its result case into the result slot.
    virtual void StartBattle(const TLcfgBattleRequest& request) = 0;
    virtual void OpenShop(const TShopCall& call, const TBranchSlot& result) = 0;
    virtual void OpenNameEntry(const TNameCall& call) = 0;
    virtual void OpenSaveScreen() = 0;
    virtual void OpenMenu() = 0;
    // The field's sequences: the inn after the stay was accepted, and the check after hit points
    // or the party changed on the field.
    virtual void InnSequence() = 0;
    virtual void CheckGameOver() = 0;
    // The running battle's backdrop, loaded at once; and its end by an event (aborted).
    virtual void ChangeBattleBackdrop(const std::string& name) = 0;
    virtual void EndBattleByEvent() = 0;
};

}  // namespace zan
