// Resource lookup: folder and extension order, the runtime package, names in any case, the bare
// name when nothing is found, and names that would leave their folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/TTempFolder.h"
#include "core/TResourceLookup.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

class ResourceLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = root / "game";
        rtp = root / "rtp";
        Touch(game / "Title" / "Logo.png");
        Touch(rtp / "Title" / "Logo.bmp");
        Touch(game / "Picture" / "both.png");
        Touch(game / "Picture" / "both.xyz");
        Touch(rtp / "Music" / "Field.wav");
        Touch(game / "charset" / "HERO.png");
        Touch(game / "charset" / "sub" / "Cat.bmp");
        Touch(root / "secret.png");
    }
    static void Touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }

    TResourceLookup Lookup() { return TResourceLookup(game.string(), rtp.string()); }

    test::TTempFolder folder{"zan-lookup"};
    fs::path root = folder.path(), game, rtp;
};

TEST_F(ResourceLookupTest, FindsByFolderAndExtensionOrder) {
    TResourceLookup lookup = Lookup();
    struct Case {
        const char* name;
        const char* folder;
        const TExtensionList* extensions;
        fs::path expected;  // empty: the bare name comes back
    };
    const Case cases[] = {
        // The game folder is searched completely before the package.
        {"Logo", "Title", &kPictureExtensions, game / "Title" / "Logo.png"},
        // "bmp" before "png" before "xyz".
        {"both", "Picture", &kPictureExtensions, game / "Picture" / "both.png"},
        // Found after both game-folder candidates fail.
        {"Field", "Music", &kMusicExtensions, rtp / "Music" / "Field.wav"},
        // Any case, '\' as separator.
        {"hero", "CharSet", &kPictureExtensions, game / "charset" / "HERO.png"},
        {"SUB\\cat", "CHARSET", &kPictureExtensions, game / "charset" / "sub" / "Cat.bmp"},
        // A name with its extension is not found; nor is a missing one.
        {"Logo.png", "Title", &kPictureExtensions, {}},
        {"Nothing", "Title", &kPictureExtensions, {}},
        // Names that would leave the folder.
        {"..\\..\\secret", "Title", &kPictureExtensions, {}},
        {"../secret", ".", &kPictureExtensions, {}},
    };
    for (const Case& c : cases) {
        const std::string found = lookup.FindResourceFile(c.name, c.folder, *c.extensions);
        EXPECT_EQ(found, c.expected.empty() ? c.name : c.expected.string()) << c.name;
    }
    EXPECT_EQ(lookup.FindResourceFile("", "Title", kPictureExtensions), "");
}

TEST_F(ResourceLookupTest, AMissingResourceIsSaidOnceOnStderr) {
    TResourceLookup lookup = Lookup();
    testing::internal::CaptureStderr();
    lookup.FindResourceFile("Gone", "System", kPictureExtensions);
    lookup.FindResourceFile("Gone", "System", kPictureExtensions);
    lookup.FindResourceFile("HERO", "CharSet", kPictureExtensions);  // found: nothing said
    lookup.FindResourceFile("(OFF)", "Music", kMusicExtensions);     // no music: nothing said
    lookup.FindResourceFile("", "FaceSet", kPictureExtensions);
    lookup.FindResourceFile("Gone", "CharSet", kPictureExtensions);  // another folder
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zanplay: System/Gone was not found in the game folder or the runtime package\n"
              "zanplay: CharSet/Gone was not found in the game folder or the runtime package\n");
}

TEST_F(ResourceLookupTest, RefusesAbsoluteAndDrivePaths) {
    TResourceLookup lookup = Lookup();
    EXPECT_EQ(lookup.Resolve(game.string() + "/", (root / "secret.png").string()), "");
    EXPECT_EQ(lookup.Resolve(game.string() + "/", "\\secret.png"), "");
    EXPECT_EQ(lookup.Resolve(game.string() + "/", "C:\\secret.png"), "");
}

TEST_F(ResourceLookupTest, IndexesEachFolderOnce) {
    TResourceLookup lookup = Lookup();
    EXPECT_NE(lookup.FindResourceFile("hero", "CharSet", kPictureExtensions), "hero");
    // A file added later is not seen: the folder was read once.
    Touch(game / "charset" / "Late.png");
    EXPECT_EQ(lookup.FindResourceFile("Late", "CharSet", kPictureExtensions), "Late");
}

TEST_F(ResourceLookupTest, RiffAndFullPackage) {
    std::ofstream(game / "a.wav", std::ios::binary) << "RIFF....WAVE";
    std::ofstream(game / "b.mid", std::ios::binary) << "MThd";
    std::ofstream(game / "ZAN_RT.ini") << "[ZAN_RT]\nFullPackageFlag=1\n";
    EXPECT_TRUE(IsRiffFile((game / "a.wav").string()));
    EXPECT_FALSE(IsRiffFile((game / "b.mid").string()));
    EXPECT_FALSE(IsRiffFile((game / "none").string()));
    EXPECT_TRUE(IsFullPackage(game.string()));
    EXPECT_FALSE(IsFullPackage(rtp.string()));
}

}  // namespace
}  // namespace zan
