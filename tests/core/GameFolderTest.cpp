// The game folder as given on the command line, its name, and whether it holds a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/TTempFolder.h"
#include "core/TGameFolder.h"
#include "core/TIniFile.h"

namespace zan {
namespace {

// NormalGameFolder resolves a relative path against its second argument and ends the result in a
// slash; GameFolderName takes that result.
TEST(GameFolder, NormalFormAndName) {
    struct Case {
        const char* given;
        const char* folder;
        const char* name;
    };
    // In "./sub/../game" the dot drops out and ".." cancels "sub", leaving "game" under the base.
    // The root keeps its single slash and has an empty name.
    const Case cases[] = {
        {"", "/home/u/games/", "games"},
        {".", "/home/u/games/", "games"},
        {"..", "/home/u/", "u"},
        {"sub/game", "/home/u/games/sub/game/", "game"},
        {"sub/game/", "/home/u/games/sub/game/", "game"},
        {"sub/game/.", "/home/u/games/sub/game/", "game"},
        {"sub/game//", "/home/u/games/sub/game/", "game"},
        {"./sub/../game", "/home/u/games/game/", "game"},
        {"/abs//quest/./", "/abs/quest/", "quest"},
        {"/", "/", ""},
    };
    for (const Case& c : cases) {
        const std::string folder = NormalGameFolder(c.given, "/home/u/games");
        EXPECT_EQ(folder, c.folder) << c.given;
        EXPECT_EQ(GameFolderName(folder), c.name) << c.given;
    }
}

TEST(GameFolder, AGameIsItsDataFilesWhateverTheirCase) {
    namespace fs = std::filesystem;
    const test::TTempFolder temp("zan-game-folder");
    const fs::path& folder = temp.path();
    // The temporary stream closes at the end of the statement, so the file is on disk before
    // HoldsGame looks. Settings alone make no game.
    std::ofstream(folder / "ZAN_RT.ini") << "[ZAN_RT]\n";
    EXPECT_FALSE(HoldsGame(folder.string() + "/"));
    // An empty file is enough: its name counts here, not its content.
    std::ofstream(folder / "zan_rt.LMT") << "";
    EXPECT_TRUE(HoldsGame(folder.string() + "/"));
}

TEST(IniFile, ValuesInDoubleQuotesLoseThem) {
    // Outer blanks go first, then one pair of quotes if both ends have one; inner and unpaired
    // quotes stay.
    const std::pair<const char*, const char*> cases[] = {
        {"Quest", "Quest"},   {"\"Quest\"", "Quest"}, {"  \"A B\"  ", "A B"},     {"\"\"", ""},
        {"\"Half", "\"Half"}, {"Half\"", "Half\""},   {"\"a\" \"b\"", "a\" \"b"},
    };
    for (const auto& [value, expected] : cases) {
        const TIniFile ini = TIniFile::Parse(std::string("[ZAN_RT]\nGameTitle=") + value + "\n");
        // The default "?" tells a missing key from a value that is empty once unquoted.
        EXPECT_EQ(ini.ReadString("ZAN_RT", "GameTitle", "?"), expected) << value;
    }
}

}  // namespace
}  // namespace zan
