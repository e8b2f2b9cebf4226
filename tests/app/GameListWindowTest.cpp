// The game list window, driven by held keys on the virtual clock: the cursor moves over the
// titles, the decision key chooses, the cancel key and a closed window choose nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "FixtureArt.h"
#include "TTempFolder.h"
#include "app/TGameListWindow.h"
#include "graphics/TVeloraBoard.h"
#include "platform/headless/THeadlessPlatform.h"
#include "platform/zip/TZipArchive.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

// Three copies of the demo game; the second says a title of its own.
struct TGamesFolder {
    TGamesFolder() {
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            fs::copy(ZAN_DEMO_GAME, folder / name, fs::copy_options::recursive);
        }
        std::ofstream(folder / "Beta" / "ZAN_RT.ini")
            << "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=The Second Game\n";
    }
    test::TTempFolder folder{"zan-game-list"};
};

// Runs the list with keys held from the given frame waits on.
struct TListRun {
    explicit TListRun(const std::string& games)
        : list(platform, ListGames(games, &OpenZipArchive), TUserSettings{}, "", 1252) {}
    std::optional<TGameListEntry> Choose(const std::map<long, std::vector<TKey>>& keys) {
        list.draw().onFrameWait = [this, &keys](long wait) {
            if (wait > 600) platform.RequestQuit();  // a list that never ends fails, not hangs
            const auto at = keys.find(wait);
            if (at == keys.end()) return;
            TKeySet held;
            for (TKey key : at->second) held.Set(key);
            platform.SetHeldKeys(held);
        };
        return list.Choose();
    }
    THeadlessPlatform platform;
    TGameListWindow list;
};

TEST(GameListWindow, TheKeysMoveTheCursorAndTheDecisionKeyChooses) {
    TGamesFolder games;
    const struct {
        std::map<long, std::vector<TKey>> keys;
        std::optional<std::string> chosen;
    } cases[] = {
        {{{30, {TKey::Enter}}, {32, {}}}, "Alpha"},
        {{{30, {TKey::Down}}, {32, {}}, {36, {TKey::Z}}, {38, {}}}, "Beta"},
        // Three rows fit: the cursor goes round.
        {{{30, {TKey::Up}}, {32, {}}, {36, {TKey::Space}}, {38, {}}}, "Gamma"},
        {{{30, {TKey::Down}},
          {32, {}},
          {34, {TKey::Down}},
          {36, {}},
          {38, {TKey::Down}},
          {40, {}},
          {42, {TKey::Enter}}},
         "Alpha"},
        {{{30, {TKey::Down}}, {32, {}}, {36, {TKey::Escape}}, {38, {}}}, std::nullopt},
    };
    for (const auto& c : cases) {
        TListRun run(games.folder.path().string());
        ASSERT_EQ(run.list.games().size(), 3u);
        const std::optional<TGameListEntry> chosen = run.Choose(c.keys);
        EXPECT_EQ(chosen ? std::optional(chosen->name) : std::nullopt, c.chosen);
        if (chosen) {
            EXPECT_EQ(chosen->gameFolder, (games.folder.path() / *c.chosen).string() + "/");
        }
    }
}

TEST(GameListWindow, AClosedWindowChoosesNothing) {
    TGamesFolder games;
    TListRun run(games.folder.path().string());
    run.list.draw().onFrameWait = [&run](long wait) {
        if (wait == 20) run.platform.RequestQuit();
    };
    EXPECT_EQ(run.list.Choose(), std::nullopt);
}

// The titles in the first game's windows and font, the cursor on the second.
TEST(GameListWindow, ShowsTheTitlesInTheFirstGamesWindow) {
    TGamesFolder games;
    TListRun run(games.folder.path().string());
    bool compared = false;
    run.list.draw().onFrameWait = [&](long wait) {
        if (wait == 30)
            run.platform.SetHeldKeys([] {
                TKeySet down;
                down.Set(TKey::Down);
                return down;
            }());
        if (wait == 32) run.platform.SetHeldKeys({});
        if (wait == 40) {
            ExpectGolden(run.list.draw().board(), "app", "game_list");
            compared = true;
            run.platform.RequestQuit();
        }
    };
    run.list.Choose();
    EXPECT_TRUE(compared);
}

}  // namespace
}  // namespace zan
