// Screenshots: named by the local time, never over an earlier one, written where asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TTempFolder.h"
#include "app/Screenshot.h"
#include "graphics/TVeloraBoard.h"

namespace zan {
namespace {

// The folder, the time and the files already on disk decide the name, so a fixed time makes each
// result exact.
TEST(Screenshot, NamedByTheLocalTimeWithANumberWhenTaken) {
    test::TTempFolder folder("zan-shots");
    const std::string dir = folder.path().string() + "/";
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 give 2027-01.
    local.tm_year = 2027 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 3;
    local.tm_hour = 8;
    local.tm_min = 5;
    local.tm_sec = 42;
    EXPECT_EQ(ScreenshotName(dir, local), "2027-01-03_08-05-42.png");
    // With the plain name taken, numbering starts at _2.
    std::ofstream(dir + "2027-01-03_08-05-42.png") << "x";
    EXPECT_EQ(ScreenshotName(dir, local), "2027-01-03_08-05-42_2.png");
    std::ofstream(dir + "2027-01-03_08-05-42_2.png") << "x";
    EXPECT_EQ(ScreenshotName(dir, local), "2027-01-03_08-05-42_3.png");
}

TEST(Screenshot, WritesAPngIntoAFolderItMakes) {
    test::TTempFolder folder("zan-shots");
    const std::string dir = folder.path().string() + "/saves/Screenshots/";
    TVeloraBoard board(320, 240);
    const std::string path = WriteScreenshot(board, dir);
    // The trailing slash makes parent_path of dir the folder itself, comparable with the parent of
    // the file.
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(dir).parent_path());
    std::ifstream in(path, std::ios::binary);
    // Zeroed, so a missing or short file fails the comparison below.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), "\x89PNG\r\n\x1a\n");
    // A file where the folder should be: said, not crashed.
    std::ofstream(folder.path() / "file") << "x";
    // No folder can be made below a regular file.
    EXPECT_THROW(WriteScreenshot(board, folder.path().string() + "/file/Screenshots/"),
                 std::runtime_error);
}

}  // namespace
}  // namespace zan
