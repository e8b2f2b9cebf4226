// The message face: the cell of a face file chosen by its index, mirrored on request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TTestGame.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

// A 192 by 192 8-bit bitmap of sixteen 48 by 48 cells: cell c holds index 1 + 2c in its left
// half and 2 + 2c in its right half.
void WriteFaceSet(const fs::path& path) {
    constexpr int kSide = 192;
    std::vector<uint8_t> out;
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const uint32_t offset = 14 + 40 + 256 * 4;
    out.push_back('B');
    out.push_back('M');
    put(offset + kSide * kSide, 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(kSide, 4);
    put(kSide, 4);
    put(1, 2);
    put(8, 2);
    put(0, 4);
    put(kSide * kSide, 4);
    put(0, 4);
    put(0, 4);
    put(256, 4);
    put(0, 4);
    for (int i = 0; i < 256; ++i) put(static_cast<uint32_t>(i * 0x010101), 4);
    for (int y = kSide - 1; y >= 0; --y) {  // bottom row first
        for (int x = 0; x < kSide; ++x) {
            const int cell = x / 48 + 4 * (y / 48);
            out.push_back(static_cast<uint8_t>(1 + 2 * cell + (x % 48 >= 24 ? 1 : 0)));
        }
    }
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

TEST(Face, TheIndexPicksAColumnAndRowOfFourCellsAndMirroringSwapsTheHalves) {
    const fs::path folder = fs::path(ZAN_TEST_WORK) / "face";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"ZAN_RT.ldb", "ZAN_RT.lmt"}) {
        fs::copy_file(fs::path(ZAN_DEMO_GAME) / name, folder / name);
    }
    WriteFaceSet(folder / "FaceSet" / "Faces.bmp");
    TTestGame test({.gameFolder = folder.string(), .seed = 0, .codePage = 1252});
    TLcfgSystem& system = test.game().state().system;

    struct TCase {
        int32_t index;
        bool mirrored;
        uint8_t left, right;
    };
    for (const TCase& c : {TCase{5, false, 11, 12}, TCase{5, true, 12, 11}, TCase{0, false, 1, 2},
                           TCase{15, false, 31, 32}}) {
        system.SetFace("Faces", c.index, false, c.mirrored);
        EXPECT_EQ(system.faceSurface.width(), 48);
        EXPECT_EQ(system.faceSurface.Row(10)[0], c.left) << c.index;
        EXPECT_EQ(system.faceSurface.Row(40)[47], c.right) << c.index;
    }
    // An index past the set (a broken save holds any number) shows no face.
    for (const int32_t index : {16, -1, 211366511}) {
        system.SetFace("Faces", index, false, false);
        EXPECT_EQ(system.faceSurface.Row(10)[0], 0) << index;
    }
    EXPECT_FALSE(system.FaceVisible());
    system.eventMessage = 1;
    EXPECT_TRUE(system.FaceVisible());
    system.SetFace("", 0, false, false);
    EXPECT_EQ(system.faceSurface.Row(10)[0], 0);
    EXPECT_FALSE(system.FaceVisible());
}

}  // namespace
}  // namespace zan
