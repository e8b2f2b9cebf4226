// The game list in a window of its own: the games of a folder by their titles, in our windows and
// fonts over the first game's system graphic, one chosen with the keys; a line above names the
// folder or archive of the game at the cursor, as titles may repeat.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TGameList.h"
#include "core/TUserSettings.h"
#include "core/TVeloraDraw.h"

namespace zan {

class IPlatform;
class TGame;
class TLcfCommandWindow;
class TLcfHelpWindow;

class TGameListWindow {
public:
    // `codePage` set: every title is read in it; else each game's own decides.
    TGameListWindow(IPlatform& platform, std::vector<TGameListEntry> games,
                    const TUserSettings& settings, const std::string& runtimePackageFolder,
                    std::optional<int> codePage);
    ~TGameListWindow();
    TGameListWindow(const TGameListWindow&) = delete;
    TGameListWindow& operator=(const TGameListWindow&) = delete;

    // Shows the list until the decision key chooses a game (its entry), or the cancel key or a
    // closed window ends it (nothing).
    std::optional<TGameListEntry> Choose();

    TVeloraDraw& draw() { return draw_; }
    const std::vector<TGameListEntry>& games() const { return games_; }

private:
    std::vector<TGameListEntry> games_;
    TVeloraDraw draw_;
    std::unique_ptr<TGame> game_;
    std::unique_ptr<TLcfCommandWindow> window_;
    std::unique_ptr<TLcfHelpWindow> help_;
    std::vector<std::string> names_;  // the games' file names, in the list's code page
};

}  // namespace zan
