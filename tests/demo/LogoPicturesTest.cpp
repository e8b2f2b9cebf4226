// The logos built into the program are XYZ pictures the player's reader accepts.
#include <gtest/gtest.h>

#include "LogoPictures.h"
#include "graphics/VeloraPicture.h"

namespace zan {
namespace {

TEST(LogoPictures, ThreeFullScreenPicturesByName) {
    for (const char* name : {"LOGO1", "LOGO2", "LOGO3"}) {
        SCOPED_TRACE(name);
        const auto bytes = FindLogoPicture(name);
        ASSERT_FALSE(bytes.empty());
        const TBitmap bitmap = ReadXyz(bytes);
        EXPECT_EQ(bitmap.width, 320);
        EXPECT_EQ(bitmap.height, 240);
        EXPECT_EQ(bitmap.bitsPerPixel, 8);
    }
    EXPECT_TRUE(FindLogoPicture("LOGO4").empty());
    EXPECT_TRUE(FindLogoPicture("logo1").empty());
}

}  // namespace
}  // namespace zan
