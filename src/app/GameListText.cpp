// The game list as text.
#include "app/GameListText.h"

#include <ostream>
#include <sstream>

#include "app/GameCodePage.h"
#include "core/TGameList.h"
#include "platform/font/TTextConverter.h"
#include "platform/zip/TZipArchive.h"
#include "ui/TCodePage.h"

namespace zan {

// Turns each entry ListGames finds into one line; without `codePage` the page is chosen per game,
// so one list can mix encodings.
int WriteGameList(const std::string& folder, std::optional<int> codePage, std::ostream& out) {
    const std::vector<TGameListEntry> games = ListGames(folder, &OpenZipArchive);
    for (const TGameListEntry& game : games) {
        std::ostringstream unsaid;  // each game's decision is no news in a list
        const int page =
            codePage.value_or(GameCodePage(game.gameFolder, unsaid).value_or(TCodePage::kDefault));
        const TTextConverter toUtf8("CP" + std::to_string(page), "UTF-8");
        // A title that does not convert is written with its own bytes, so the game keeps its line
        // and the returned count still matches.
        out << game.name << '\t' << toUtf8.Convert(game.title).value_or(game.title) << '\n';
    }
    return static_cast<int>(games.size());
}

}  // namespace zan
