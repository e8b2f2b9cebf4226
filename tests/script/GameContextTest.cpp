// The game context: built in a line for a scene test, game files found whatever their case, and
// random draws that repeat with any standard library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "TTestGame.h"
#include "core/TIniFile.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "graphics/TVeloraBoard.h"
#include "scene/TLcfScene.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

// A stand-in scene: it reaches the board, the input and the game state only through its context.
class TStandInScene : public TLcfScene {
public:
    using TLcfScene::TLcfScene;
    void Update() override {
        if (game().input().pressedButtons & btDecision) ++game().state().system.frameCount;
    }
    void Draw() override { game().board().Clear(0xF800); }
    void Reset() override {}
};

TEST(GameContext, SceneRunsOnAContextMadeInOneLine) {
    TTestGame test;
    TStandInScene scene(test.game());
    TKeySet keys;
    keys.Set(TKey::Z);
    test.platform.SetHeldKeys(keys);
    test.game().input().Sample();
    test.game().input().Poll();
    scene.Update();
    scene.Draw();
    EXPECT_EQ(test.game().state().system.frameCount, 1u);
    EXPECT_EQ(test.game().board().View().pixels[0], 0xF800);
    EXPECT_FALSE(scene.ForceDrawNextFrame());
}

TEST(GameContext, RandomDrawsAreFixedBySeed) {
    // The generator's output is fixed by the language standard and the mapping is ours, so these
    // values hold on every standard library.
    const struct {
        std::uint32_t seed;
        int range;
        std::vector<int> draws;
    } cases[] = {
        {0, 100, {54, 59, 71, 84, 60, 85}},
        {1, 6, {2, 5, 4, 5, 0, 0}},
        {12345, 1000, {929, 890, 316, 130, 183, 39}},
    };
    for (const auto& c : cases) {
        TTestGameOptions options;
        options.seed = c.seed;
        TTestGame test(options);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.draws.size(); ++i)
            got.push_back(test.game().random().Next(c.range));
        EXPECT_EQ(got, c.draws) << "seed " << c.seed;
    }
    TRandom random;
    EXPECT_EQ(random.Next(1), 0);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-3), 0);
}

// The demo's files copied under names of one case, in a folder of the running test's own.
fs::path GameWithNamesIn(bool upper) {
    const fs::path folder = fs::path(ZAN_TEST_WORK) /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() /
                            (upper ? "upper" : "lower");
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"ZAN_RT.ldb", "ZAN_RT.lmt", "Map0001.lmu"}) {
        std::string renamed = name;
        std::transform(renamed.begin(), renamed.end(), renamed.begin(), [upper](unsigned char c) {
            return static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
        });
        fs::copy_file(fs::path(ZAN_DEMO_GAME) / name, folder / renamed);
    }
    std::ofstream(folder / (upper ? "ZAN_RT.INI" : "zan_rt.ini"))
        << "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=Cased\n";
    return folder;
}

TEST(GameContext, GameFilesAreFoundWhateverTheirCase) {
    for (const bool upper : {true, false}) {
        SCOPED_TRACE(upper ? "upper case" : "lower case");
        const fs::path folder = GameWithNamesIn(upper);
        TTestGameOptions options;
        options.gameFolder = folder.string();
        TTestGame test(options);
        EXPECT_GT(test.game().mapTree().Count(), 0);
        test.game().LoadMap(1);
        EXPECT_EQ(test.game().map().id, 1);
        EXPECT_TRUE(IsFullPackage(folder.string() + "/"));
        EXPECT_EQ(TIniFile::Load(GameSettingsFile(folder.string() + "/"))
                      .ReadString("ZAN_RT", "GameTitle", ""),
                  "Cased");
    }
}

TEST(GameContext, AMissingMapNamesItsFile) {
    const fs::path folder = GameWithNamesIn(false);
    TTestGameOptions options;
    options.gameFolder = folder.string();
    TTestGame test(options);
    try {
        test.game().LoadMap(7);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Map0007.lmu"), std::string::npos) << e.what();
    }
}

TEST(GameContext, TextBecomesUtf8ForTheOutsideWorld) {
    TTestGameOptions options;
    options.codePage = 1252;
    TTestGame western(options);
    EXPECT_EQ(western.game().services().ToUtf8("Caf\xE9"), "Caf\xC3\xA9");
    options.codePage = 932;
    TTestGame japanese(options);
    EXPECT_EQ(japanese.game().services().ToUtf8("\x82\xA0"), "\xE3\x81\x82");
    // A lone lead byte cannot convert; the rest of the text still does.
    EXPECT_EQ(japanese.game().services().ToUtf8("A\x82"), "A\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zan
