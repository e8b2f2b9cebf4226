// The game's code page from its own files.
#include "app/GameCodePage.h"

#include <ostream>
#include <stdexcept>

#include "core/TIniFile.h"
#include "core/TResourceLookup.h"
#include "data/RecordTexts.h"
#include "data/TLcfDataBase.h"
#include "platform/CodePageName.h"
#include "ui/CodePageGuess.h"

namespace zan {

// A page named in the settings ends the search before the database is opened. Without one, or with
// a name ParseCodePage does not know, the guess from the database's texts decides, and nullopt
// leaves the fallback to the caller.
std::optional<int> GameCodePage(const std::string& gameFolder, std::ostream& log) {
    const std::string named =
        TIniFile::Load(GameSettingsFile(gameFolder)).ReadString("ZAN_RT", "Encoding", "");
    if (!named.empty()) {
        if (const std::optional<int> page = ParseCodePage(named)) return page;
        log << "zanplay: " << GameSettingsFile(gameFolder) << ": " << UnknownCodePageText(named)
            << " for Encoding; deciding from the game's texts\n";
    }
    std::optional<int> page;
    try {
        TLcfDataBase database;
        database.LoadFromFile(TResourceLookup(gameFolder, "").GameFile(TLcfDataBase::kFileName));
        page = GuessCodePage(DatabaseTexts(database));
    } catch (const std::runtime_error&) {
        // Only std::runtime_error counts as undecided here; anything else, such as std::bad_alloc
        // while the database loads, goes on to the caller.
        return std::nullopt;
    }
    if (page) {
        log << "zanplay: the game's texts read as code page " << *page
            << " (decided from its database; --encoding CP decides otherwise)\n";
    }
    return page;
}

}  // namespace zan
