// A game played from a zip archive: the folder in it that holds the game, the lookup over its
// entries (any case, names in the game's code page, nested folders), the files read from it, its
// save folder, and damaged archives refused with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/TTempFolder.h"
#include "../support/ZipFixture.h"
#include "core/TGameFolder.h"
#include "core/TIniFile.h"
#include "core/TResourceLookup.h"
#include "data/StreamUtils.h"
#include "platform/TArchive.h"
#include "platform/TMountedArchives.h"
#include "platform/font/TTextConverter.h"
#include "platform/zip/TZipArchive.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

// "Hero" in code page 932, as a game's data and an archive made on its system store it.
const std::string kHeroCp932 = "\x97\x45\x8E\xD2";
const std::string kHeroUtf8 = "\xE5\x8B\x87\xE8\x80\x85";
// "AI" in katakana: its UTF-8 bytes are also good code page 932, which reads them as other text.
const std::string kAiCp932 = "\x83\x41\x83\x43";
const std::string kAiUtf8 = "\xE3\x82\xA2\xE3\x82\xA4";

class GameArchiveTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& mounted : mounts) UnmountArchive(mounted);
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Mount(const std::string& path) {
        mounts.push_back(path + "/");
        return MountGameArchive(path, OpenZipArchive(path));
    }

    test::TTempFolder folder{"zan-archive"};
    std::vector<std::string> mounts;
};

const test::TZipEntries kGame = {
    {"My Game/", ""},
    {"My Game/zan_rt.LDB", "database"},
    {"My Game/ZAN_RT.ini", "[ZAN_RT]\nGameTitle=Zipped\nFullPackageFlag=1\n"},
    // No entries of their own for these folders, as some tools write them.
    {"My Game/charset/HERO.png", "hero"},
    {"My Game/charset/sub/Cat.bmp", "cat"},
    {"My Game/Picture/" + kHeroCp932 + ".png", "face"},
    // Made where names are UTF-8: read as they are.
    {"My Game/Panorama/" + kAiUtf8 + ".png", "sky"},
    {"outside.png", "outside"},
};

TEST_F(GameArchiveTest, FindsTheGameFolderAndItsFilesInAnyCase) {
    const std::string zip = Write("Quest.ZIP", test::ZipBytes(kGame));
    ASSERT_TRUE(IsGameArchive(zip));
    const std::string game = Mount(zip);
    EXPECT_EQ(game, zip + "/My Game/");
    EXPECT_TRUE(HoldsGame(game));
    EXPECT_TRUE(IsFullPackage(game));
    EXPECT_EQ(TIniFile::Load(GameSettingsFile(game)).ReadString("ZAN_RT", "GameTitle", ""),
              "Zipped");
    EXPECT_EQ(ReadWholeFile(TResourceLookup(game, "").GameFile("ZAN_RT.ldb")), "database");

    // The runtime package stays on the disk.
    const fs::path rtp = folder / "rtp";
    fs::create_directories(rtp / "Title");
    std::ofstream(rtp / "Title" / "Logo.png") << "logo";

    TResourceLookup lookup(game, rtp.string());
    const TTextConverter toUtf8("CP932", "UTF-8");
    lookup.SetNameConverter(
        [&](std::string_view name) { return toUtf8.Convert(name).value_or(std::string(name)); });
    struct Case {
        std::string name;
        const char* folder;
        std::string expected;  // empty: not found, the bare name comes back
        std::string bytes;
    };
    const Case cases[] = {
        {"hero", "CharSet", game + "charset/HERO.png", "hero"},
        {"SUB\\cat", "CHARSET", game + "charset/sub/Cat.bmp", "cat"},
        // The stored name is the game's code page, read with it.
        {kHeroCp932, "Picture", game + "Picture/" + kHeroCp932 + ".png", "face"},
        {kAiCp932, "Panorama", game + "Panorama/" + kAiUtf8 + ".png", "sky"},
        {"Logo", "Title", (rtp / "Title" / "Logo.png").string(), "logo"},
        {"..\\outside", "Picture", "", ""},
        {"missing", "Picture", "", ""},
        // A folder is no file.
        {"sub", "CharSet", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string found = lookup.FindResourceFile(c.name, c.folder, kPictureExtensions);
        if (c.expected.empty()) {
            EXPECT_EQ(found, c.name);
            continue;
        }
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(ReadWholeFile(found), c.bytes);
    }
    // A file of the archive that is not there fails as a missing file on the disk does.
    EXPECT_THROW(ReadWholeFile(game + "Map0001.lmu"), EFileOpenError);
}

TEST_F(GameArchiveTest, AGameAtTheTopOfTheArchive) {
    const std::string zip = Write("top.zip", test::ZipBytes({{"ZAN_RT.lmt", "tree"}}));
    const std::string game = Mount(zip);
    EXPECT_EQ(game, zip + "/");
    EXPECT_EQ(ReadWholeFile(TResourceLookup(game, "").GameFile("zan_rt.lmt")), "tree");
}

TEST_F(GameArchiveTest, RefusesAnArchiveWithTwoGamesOrNone) {
    struct Case {
        test::TZipEntries entries;
        std::string message;
    };
    const Case cases[] = {
        {{{"One/ZAN_RT.ldb", "a"}, {"Two/zan_rt.lmt", "b"}},
         "holds more than one game (One/, Two/)"},
        {{{"Game/readme.txt", "a"}, {"Game/ZAN_RT.ldb.bak", "b"}}, "No game in "},
    };
    for (const Case& c : cases) {
        const std::string zip = Write("two.zip", test::ZipBytes(c.entries));
        try {
            Mount(zip);
            ADD_FAILURE() << c.message;
        } catch (const EArchiveError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(zip), std::string::npos) << e.what();
        }
        EXPECT_FALSE(ListMountedFolder(zip + "/"));
    }
}

TEST_F(GameArchiveTest, DamagedArchivesGiveAMessageNamingThem) {
    const std::string good = test::ZipBytes({{"G/ZAN_RT.ldb", "database bytes"}});
    std::string badOffset = good;  // the central directory's offset points past the end
    badOffset[badOffset.size() - 6] = '\x7F';
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"no zip", "this is a text file, not an archive\n"},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"end record cut", good.substr(0, good.size() - 5)},
        {"directory offset", badOffset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string zip = Write("bad.zip", c.bytes);
        try {
            Mount(zip);
            ADD_FAILURE() << "mounted";
        } catch (const EArchiveError& e) {
            EXPECT_NE(std::string(e.what()).find(zip), std::string::npos) << e.what();
        }
    }
}

TEST_F(GameArchiveTest, ADamagedEntryIsAnErrorWhenRead) {
    std::string bytes = test::ZipBytes({{"G/ZAN_RT.ldb", "database bytes"}});
    bytes[30 + 12 + 3] ^= 0x20;  // a byte of the stored data: its CRC no longer matches
    const std::string zip = Write("crc.zip", bytes);
    const std::string game = Mount(zip);
    try {
        ReadWholeFile(game + "ZAN_RT.ldb");
        ADD_FAILURE() << "read";
    } catch (const EArchiveError& e) {
        EXPECT_NE(std::string(e.what()).find("G/ZAN_RT.ldb"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(zip), std::string::npos) << e.what();
    }
}

TEST_F(GameArchiveTest, SavesGoBesideTheArchiveInAFolderNamedAfterIt) {
    EXPECT_EQ(ArchiveSaveFolder((folder / "Quest.zip").string()), (folder / "Quest/").string());
}

TEST_F(GameArchiveTest, OnlyAZipFileIsAnArchive) {
    const std::string zip = Write("game.zip", test::ZipBytes(kGame));
    fs::create_directories(folder / "unpacked.zip");
    EXPECT_TRUE(IsGameArchive(zip));
    EXPECT_FALSE(IsGameArchive((folder / "unpacked.zip").string()));
    EXPECT_FALSE(IsGameArchive((folder / "missing.zip").string()));
    EXPECT_FALSE(IsGameArchive(Write("game.7z", "x")));
}

}  // namespace
}  // namespace zan
