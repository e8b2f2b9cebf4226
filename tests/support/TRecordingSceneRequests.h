// The commands' scene requests for a game without scenes: every request is kept, nothing is
// carried out, and the screen counts as shown until an erase.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "script/commands/TSceneRequests.h"
#include "state/TLcfgBattleRequest.h"

namespace zan {

// Notes the scene requests that commands make, in lists where the arguments matter and in counters
// where only the number does. No request leads to another: a teleport asked for is kept apart from
// its execution. The one state that feeds back is the shown flag, which erase and show switch and
// ScreenShown reports to the caller.
class TRecordingSceneRequests : public TSceneRequests {
public:
    void RequestTeleport(int32_t map, int32_t x, int32_t y) override {
        teleports.push_back({map, x, y});
    }
    void ExecuteTeleport() override { ++executedTeleports; }
    // The type is kept even when the screen is already erased, so repeated erases all show in the
    // list.
    void EraseScreen(int32_t type) override {
        erases.push_back(type);
        shown = false;
    }
    void ShowScreen(int32_t type) override {
        shows.push_back(type);
        shown = true;
    }
    bool ScreenShown() const override { return shown; }
    void FadeOutScene(double speed) override { fadeOuts.push_back(speed); }
    // The file and rectangle are noted before the hook runs, so the hook already finds this movie
    // in the lists, and they stay there if it throws.
    void PlayMovie(const std::string& file, int32_t x, int32_t y, int32_t w, int32_t h) override {
        movies.push_back(file);
        movieRects.push_back({x, y, w, h});
        if (duringMovie) duringMovie();
    }
    void StartBattle(const TLcfgBattleRequest& request) override { battles.push_back(request); }
    // The branch slot is not used: the call is kept and no outcome is reported back.
    void OpenShop(const TShopCall& call, const TBranchSlot&) override { shops.push_back(call); }
    void OpenNameEntry(const TNameCall& call) override { nameEntries.push_back(call); }
    void OpenSaveScreen() override { ++saveScreens; }
    void OpenMenu() override { ++menus; }
    void InnSequence() override { ++innSequences; }
    void CheckGameOver() override { ++gameOverChecks; }
    void ChangeBattleBackdrop(const std::string& name) override { backdrops.push_back(name); }
    void EndBattleByEvent() override { ++battleEnds; }

    struct TTeleport {
        int32_t map, x, y;
    };
    std::vector<TTeleport> teleports;
    int executedTeleports = 0;
    std::vector<int32_t> erases;
    std::vector<int32_t> shows;
    bool shown = true;
    std::vector<double> fadeOuts;
    std::vector<std::string> movies;
    struct TMovieRect {
        int32_t x, y, w, h;
    };
    // Entry i belongs to movies[i], as both lists grow together.
    std::vector<TMovieRect> movieRects;
    // Run while a movie "plays" (it may look at the audio, or raise the movie's error).
    std::function<void()> duringMovie;
    std::vector<TLcfgBattleRequest> battles;
    std::vector<TShopCall> shops;
    std::vector<TNameCall> nameEntries;
    int saveScreens = 0;
    int menus = 0;
    int innSequences = 0;
    int gameOverChecks = 0;
    std::vector<std::string> backdrops;
    int battleEnds = 0;
};

}  // namespace zan
