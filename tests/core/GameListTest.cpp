// The games of a folder: the subfolders and zip archives that hold a game, in name order, with
// their titles; archives that hold none, two or are damaged left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/TTempFolder.h"
#include "../support/ZipFixture.h"
#include "core/TGameList.h"
#include "data/StreamUtils.h"
#include "platform/TMountedArchives.h"
#include "platform/zip/TZipArchive.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(GameList, TheGamesOfAFolderWithTheirTitles) {
    test::TTempFolder folder("zan-list");
    const fs::path root = folder.path();
    Write(root / "Alpha" / "ZAN_RT.ldb", "db");
    Write(root / "Alpha" / "ZAN_RT.ini", "[ZAN_RT]\nGameTitle=Alpha Quest\n");
    Write(root / "beta" / "zan_rt.LMT", "tree");  // no settings file: the name is the title
    Write(root / "notes" / "readme.txt", "not a game");
    Write(root / "Gamma.ZIP",
          test::ZipBytes(
              {{"Gamma/ZAN_RT.ldb", "db"}, {"Gamma/ZAN_RT.ini", "[ZAN_RT]\nGameTitle=Gamma\n"}}));
    Write(root / "two.zip", test::ZipBytes({{"A/ZAN_RT.ldb", "a"}, {"B/ZAN_RT.ldb", "b"}}));
    Write(root / "empty.zip", test::ZipBytes({{"docs/readme.txt", "no game"}}));
    Write(root / "broken.zip", "PK\x03\x04 no archive");
    Write(root / "ZAN_RT.ldb", "a game at the top is the folder's own, not one of its games");

    const std::vector<TGameListEntry> games = ListGames(root.string(), &OpenZipArchive);
    struct Expected {
        const char* name;
        const char* title;
        bool archive;
        std::string gameFolder;
    };
    const Expected expected[] = {
        {"Alpha", "Alpha Quest", false, (root / "Alpha").string() + "/"},
        {"beta", "beta", false, (root / "beta").string() + "/"},
        {"Gamma.ZIP", "Gamma", true, (root / "Gamma.ZIP").string() + "/Gamma/"},
    };
    ASSERT_EQ(games.size(), std::size(expected));
    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(games[i].name, expected[i].name);
        EXPECT_EQ(games[i].title, expected[i].title);
        EXPECT_EQ(games[i].archive, expected[i].archive);
        EXPECT_EQ(games[i].gameFolder, expected[i].gameFolder);
    }
    // The archive's game stays readable, to be played.
    EXPECT_EQ(ReadWholeFile(games[2].gameFolder + "ZAN_RT.ldb"), "db");
    UnmountArchive((root / "Gamma.ZIP").string() + "/");
}

}  // namespace
}  // namespace zan
