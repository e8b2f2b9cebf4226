// Screen effects and picture slots: the tint and flash fades, the shake offset over time, the
// weather, picture moves over time with the rotation's wind-down and the map's scrolling, and
// golden pictures of each look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "../ui/FixtureArt.h"
#include "TTempFolder.h"
#include "TTestGame.h"
#include "data/StreamUtils.h"
#include "data/TLcfDataBase.h"
#include "field/TLcfgParty.h"
#include "graphics/TVeloraBoard.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"

namespace zan {
namespace {

// Screen effects and pictures advance one frame for each update, so the tests set an effect, run a
// number of updates and compare the state with worked values. Most tests use a bare TLcfgScreen or
// TLcfgPictureItem; weather, map animations and picture files need a TTestGame for its random
// source, database or folder. The golden tests at the end draw the same effects on a striped
// backdrop and compare the board with stored pictures. Several tests write fields directly to
// stand for values read from a save.
void Updates(TLcfgScreen& screen, int n) {
    for (int i = 0; i < n; ++i) screen.Update();
}

TEST(Screen, TintFadeReachesItsTargetOnTheLastFrame) {
    // Red fades from its neutral 100 to 0 in equal steps: after 1 of 60 frames it is 100 - 100 /
    // 60, after 30 it is 50, and updates beyond the end leave it at 0. A fade over 0 frames is
    // complete before the first update.
    const struct {
        int32_t frames;
        int updates;
        double red;
    } cases[] = {
        {60, 1, 100 - 100.0 / 60},
        {60, 30, 50},
        {60, 59, 100.0 / 60},
        {60, 60, 0},
        {60, 90, 0},
        {0, 0, 0},
        {1, 1, 0},
    };
    for (const auto& c : cases) {
        TLcfgScreen screen;
        screen.Tint(0, 100, 200, 100, c.frames);
        Updates(screen, c.updates);
        EXPECT_NEAR(screen.tintRed, c.red, 1e-9) << c.frames << " frames, " << c.updates;
        // Once the fade is over the whole-number readings must be exact. A blue left a hair under
        // 200 by rounding could otherwise read as 199.
        if (c.updates >= c.frames) {
            EXPECT_EQ(screen.TintRed(), 0);
            EXPECT_EQ(screen.TintBlue(), 200);
        }
    }
}

TEST(Screen, FlashDecaysToNothing) {
    TLcfgScreen screen;
    screen.Flash(31, 0, 0, 31, 0);
    EXPECT_EQ(screen.FlashStrength(), 31);  // shown in the frame it is set
    screen.Update();
    EXPECT_EQ(screen.FlashStrength(), 0);

    // A flash of 30 over 10 frames loses 3 at each update, so 15 is left after five.
    screen.Flash(31, 31, 31, 30, 10);
    Updates(screen, 5);
    EXPECT_EQ(screen.FlashStrength(), 15);
    Updates(screen, 5);
    EXPECT_EQ(screen.FlashStrength(), 0);
}

TEST(Screen, ShakeOffsetOverTime) {
    // An offset moves by at most strength * speed div 4 + 1 at each update. For 1 and 1 that is 1,
    // hence 1 and then 2; for 5 and 5 it is 7, and the first offset of 6 lies within it. The last
    // frame brings the offset back to 0, as the third case shows at its second update.
    const struct {
        int32_t strength, speed, frames;
        std::vector<int32_t> offsets;  // after each update
    } cases[] = {
        {1, 1, 10, {1, 2, 2, 2, 2}},
        {0, 0, 3, {0, 0, 0, 0}},
        {5, 5, 2, {6, 0, 0}},
    };
    for (const auto& c : cases) {
        TLcfgScreen screen;
        screen.Shake(c.strength, c.speed, c.frames);
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            screen.Update();
            EXPECT_EQ(screen.ShakeX(), c.offsets[i]) << c.strength << "/" << c.speed << " #" << i;
            EXPECT_EQ(screen.ShakeY(), 0);
        }
    }
    // The strongest shake still moves at most (9 * 9) div 4 + 1 pixels a frame, and rests at 0.
    TLcfgScreen screen;
    screen.Shake(9, 9, 120);
    int32_t last = 0;
    // Only 119 of the 120 updates are held to the step limit; the last one, below, is checked for
    // its return to rest.
    for (int i = 0; i < 119; ++i) {
        screen.Update();
        EXPECT_LE(std::abs(screen.ShakeX() - last), 21);
        last = screen.ShakeX();
    }
    screen.Update();
    EXPECT_EQ(screen.ShakeX(), 0);
}

TEST(Screen, ExtremeShakesStayWithinAScreenWidth) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Products such as kMax * kMax do not fit in 32 bits, and a negative factor turns the sign.
    // The offset must stay within 320 pixels either way and still end at 0.
    const struct {
        int32_t strength, speed;
    } cases[] = {{kMax, kMax}, {kMin, kMax}, {kMax, kMin}, {kMin, kMin}, {-1, 5}, {5, -9}};
    for (const auto& c : cases) {
        TLcfgScreen screen;
        screen.Shake(c.strength, c.speed, 60);
        for (int i = 0; i < 60; ++i) {
            screen.Update();
            EXPECT_LE(std::abs(screen.ShakeX()), 320) << c.strength << "/" << c.speed;
        }
        EXPECT_EQ(screen.ShakeX(), 0);
    }
    // An offset read from a save is held the same way, and the next step starts from there.
    TLcfgScreen saved;
    // The fields are set directly, as a read would leave them, so the limit has to be applied when
    // the offset is asked for and not just when a shake is started.
    saved.shakeOffset = kMax;
    saved.shakeOffsetY = kMin;
    EXPECT_EQ(saved.ShakeX(), 320);
    EXPECT_EQ(saved.ShakeY(), -320);
    saved.shakeStrength = 1;
    saved.shakeSpeed = 1;
    saved.shakeFramesLeft = 10;
    saved.Update();
    EXPECT_EQ(saved.ShakeX(), 319);  // at most (1 * 1) div 4 + 1 toward d
}

TEST(Screen, TintAndWeatherAreHeldToTheirRanges) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    TLcfgScreen screen;
    // With 0 frames the values apply at once, so the held results can be read without an update.
    // 201 tests the first value past the upper limit of 200.
    screen.Tint(kMax, kMin, 201, -1, 0);
    EXPECT_EQ(screen.TintRed(), 200);
    EXPECT_EQ(screen.TintGreen(), 0);
    EXPECT_EQ(screen.TintBlue(), 200);
    EXPECT_EQ(screen.TintSaturation(), 0);
    screen.Tint(kMax, kMax, kMax, kMax, 30);
    // In a timed fade the targets themselves must be held, or the later steps would head for a
    // value out of range.
    EXPECT_EQ(screen.tintTargetRed, 200);
    EXPECT_EQ(screen.tintTargetSaturation, 200);

    // The strength is held to 0 to 2: 3 is the first value cut down and -1 the first raised.
    for (const auto& [given, held] : {std::pair{kMax, 2}, {3, 2}, {2, 2}, {-1, 0}, {kMin, 0}}) {
        screen.SetWeather(wkRain, given);
        EXPECT_EQ(screen.weatherStrength, held) << given;
    }
}

TEST(Screen, WeatherOfASavedStrengthBeyondTwoDrawsAsStrengthTwo) {
    // Every particle alive at the raindrop's brightest, so each drawn one shows.
    const auto drawn = [](int32_t strength) {
        // Both runs use the same seed, so their particles match and a difference between the
        // boards can come only from the strength.
        TTestGame test({.seed = 3});
        TLcfgScreen& screen = test.game().state().screen;
        screen.Reset();
        screen.SetWeather(wkRain, 0);
        // The field is written past SetWeather, which would hold the value to 2 and leave nothing
        // to test.
        screen.weatherStrength = strength;
        for (auto& p : screen.particles) p.life = 12;
        TVeloraBoard board(320, 240);
        screen.DrawWeather(board);
        // The pixels are copied out because the board ends with the lambda.
        return std::vector<std::uint16_t>(board.Pixels(), board.Pixels() + 320 * 240);
    };
    EXPECT_EQ(drawn(std::numeric_limits<int32_t>::max()), drawn(2));
}

TEST(Screen, LayerOffsetWrapsAndCountsScreens) {
    // Offsets are in sixteenths of a pixel and wrap at 5120 across (320 pixels) and 2560 down (160
    // pixels). The result counts the wraps: 5136 down is two turns with 16 left over. Going up 32
    // from there gives -16, which wraps once to 2544. The two shifts across cross the edge at 0
    // both ways.
    TLcfgScreen screen;
    EXPECT_EQ(screen.ShiftDown(5120 + 16), 2);
    EXPECT_EQ(screen.layerY, 16);
    EXPECT_EQ(screen.ShiftUp(32), 1);
    EXPECT_EQ(screen.layerY, 2544);
    EXPECT_EQ(screen.ShiftLeft(16), 1);
    EXPECT_EQ(screen.layerX, 5104);
    EXPECT_EQ(screen.ShiftRight(16), 1);
    EXPECT_EQ(screen.layerX, 0);
}

TEST(Screen, WeatherRevivesParticlesFromTheSeededSource) {
    TTestGame a({.seed = 7});
    TTestGame b({.seed = 7});
    // Both games take the same steps from the same seed, so a particle that drew on another random
    // source would differ between them.
    for (TTestGame* t : {&a, &b}) {
        TLcfgScreen& screen = t->game().state().screen;
        screen.Reset();
        screen.SetWeather(wkSnow, 2);
        Updates(screen, 40);
    }
    const TLcfgScreen& sa = a.game().state().screen;
    const TLcfgScreen& sb = b.game().state().screen;
    int alive = 0;
    for (int i = 0; i < TLcfgScreen::kParticles; ++i) {
        EXPECT_EQ(sa.particles[i].x, sb.particles[i].x);
        EXPECT_EQ(sa.particles[i].life, sb.particles[i].life);
        EXPECT_LE(sa.particles[i].life, 39);
        alive += sa.particles[i].life > 0;
    }
    // Without this the comparison would also pass on two screens where no particle was ever
    // revived.
    EXPECT_GT(alive, 0);
}

// A map animation's flash of its target lands on the character it plays on, in the odd frame of
// its animation frame; a target that is not on the map is passed over.
TEST(Screen, MapAnimationFlashesItsTargetCharacter) {
    // Target 10001 is the party, whose flash fields are read below; 99 stands for no character on
    // this map.
    for (const int32_t target : {10001, 99}) {
        TTestGame game;
        TLcfAnimationItem& animation = game.game().database().battleAnimations.FindOrCreate(1);
        TLcfAnimationTimingItem& onTarget = animation.timings.FindOrCreate(1);
        onTarget.frame = 2;
        onTarget.flashScope = 1;
        onTarget.flashRed = 5;
        onTarget.flashGreen = 10;
        onTarget.flashBlue = 15;
        onTarget.flashStrength = 20;
        TLcfgSaveData& state = game.game().state();
        state.screen.ShowMapAnimation(1, target, false);
        // Two updates make one animation frame: counter 2 is the even half of frame 2 and counter
        // 3 the odd half, where the timing takes effect.
        Updates(state.screen, 2);  // frame 2's first half: not yet
        EXPECT_EQ(state.party.flashLevel, 0) << target;
        state.screen.Update();  // counter 3: frame 2, odd
        if (target == 10001) {
            EXPECT_EQ(state.party.flashRed, 5);
            EXPECT_EQ(state.party.flashGreen, 10);
            EXPECT_EQ(state.party.flashBlue, 15);
            EXPECT_EQ(state.party.flashLevel, 20);
        } else {
            EXPECT_EQ(state.party.flashLevel, 0);
        }
        EXPECT_EQ(state.screen.FlashStrength(), 0) << "the target's flash is not the screen's";
    }
}

TEST(Screen, SavedRecordReadsBackTheSame) {
    TLcfgScreen screen;
    screen.Tint(10, 20, 30, 40, 12);
    // One update leaves red at 100 - 90 / 12 = 92.5 with 11 frames to go, so the record has to
    // keep a fraction and a fade under way.
    screen.Update();
    screen.Shake(3, 4, 50);
    screen.SetWeather(wkRain, 1);
    TWriteStream out;
    screen.SaveToStream(out);
    TLcfgScreen back;
    TReadStream in(std::string_view(out.Bytes()));
    back.LoadFromStream(in);
    EXPECT_DOUBLE_EQ(back.tintRed, screen.tintRed);
    EXPECT_EQ(back.tintFramesLeft, 11);
    // The shake was set after the update, so its 50 frames are still whole.
    EXPECT_EQ(back.shakeFramesLeft, 50);
    EXPECT_EQ(back.weather, wkRain);
    EXPECT_EQ(back.weatherStrength, 1);
}

// Fields not named here keep the defaults of TPictureValues, such as the magnification of 100 that
// the move test starts from.
TPictureValues At(double x, double y, int32_t effect = peNone, int32_t strength = 0) {
    TPictureValues v;
    v.x = x;
    v.y = y;
    v.effect = effect;
    v.effectStrength = strength;
    return v;
}

TEST(Picture, MovesOverTime) {
    // Position and magnification travel together: halfway through 10 frames x is 150 between 100
    // and 200, and the magnification 75 between 100 and 50. Further updates must not carry them
    // past the target.
    const struct {
        int32_t frames;
        int updates;
        double x, magnification;
    } cases[] = {
        {0, 1, 200, 50},  // a move over no frames lands in the next update
        {10, 5, 150, 75},
        {10, 10, 200, 50},
        {10, 20, 200, 50},
    };
    for (const auto& c : cases) {
        TLcfgPictureItem p;
        p.Show("a", At(100, 50), false, false);
        TPictureValues to = At(200, 50);
        to.magnification = 50;
        p.Move(to, c.frames);
        for (int i = 0; i < c.updates; ++i) p.Update();
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.frames << "/" << c.updates;
        EXPECT_NEAR(p.magnification, c.magnification, 1e-9);
    }
}

// An event may show a picture in a loop, thousands of times a frame: the same picture shown
// again keeps its image, another one is read.
TEST(Picture, ShownAgainItKeepsItsImage) {
    namespace fs = std::filesystem;
    // The game runs from a copy of the demo files, since the test deletes a picture from its
    // folder.
    test::TTempFolder folder("picture-again");
    fs::create_directories(folder / "Picture");
    for (const char* name : {"ZAN_RT.ldb", "ZAN_RT.lmt", "Map0001.lmu", "ZAN_RT.ini"})
        fs::copy_file(fs::path(ZAN_DEMO_GAME) / name, folder / name);
    // Both names hold the same 320-pixel picture, so a width of 320 shows that either one was
    // loaded.
    for (const char* name : {"Sun.png", "Moon.png"})
        fs::copy_file(fs::path(ZAN_DEMO_GAME) / "Picture" / "TheEnd.png",
                      folder / "Picture" / name);
    TTestGame test({.gameFolder = folder.path().string() + "/"});
    TLcfgPictureItem& p = *test.game().state().pictures.Slot(1);

    p.Show("Sun", At(160, 120), false, false);
    ASSERT_EQ(p.image.width(), 320);
    // From here on Sun can come only from the image already held.
    fs::remove(folder / "Picture" / "Sun.png");
    // The position and the transparent flag are taken from the new call even though the image is
    // kept.
    p.Show("Sun", At(100, 100), false, true);  // not read again
    EXPECT_EQ(p.image.width(), 320);
    EXPECT_TRUE(p.image.transparent);
    EXPECT_EQ(p.x, 100);
    p.Show("Moon", At(160, 120), false, false);
    EXPECT_EQ(p.image.width(), 320);
    // Moon has replaced the image, so showing Sun once more needs its file. The slot holds just
    // the last picture and no store of earlier ones.
    EXPECT_ANY_THROW(p.Show("Sun", At(160, 120), false, false));  // read, and now missing
}

TEST(Picture, EffectChangesOfAMove) {
    // A change between rotation and wave takes the new effect and strength at once. Moving to no
    // effect treats the two differently: the wave stays on with a target of 0, while the rotation
    // becomes no effect and keeps its strength of 5 as the target.
    const struct {
        int32_t shown, shownStrength, moved, movedStrength;
        int32_t effect, target;
    } cases[] = {
        {peNone, 5, peRotation, 8, peNone, 5},  // a still picture does not start turning
        {peRotation, 5, peRotation, 8, peRotation, 8},
        {peWave, 5, peNone, 8, peWave, 0},  // the wave fades out over the move
        {peRotation, 5, peNone, 8, peNone, 5},
        {peRotation, 5, peWave, 8, peWave, 8},
        {peWave, 5, peRotation, 8, peRotation, 8},
    };
    for (const auto& c : cases) {
        TLcfgPictureItem p;
        p.Show("a", At(0, 0, c.shown, c.shownStrength), false, false);
        p.Move(At(0, 0, c.moved, c.movedStrength), 10);
        // No update runs between the move and the checks, so they see what Move itself decides.
        EXPECT_EQ(p.effect, c.effect) << c.shown << " to " << c.moved;
        EXPECT_EQ(p.targetEffectStrength, c.target) << c.shown << " to " << c.moved;
    }
}

TEST(Picture, StoppedRotationComesToRestUpright) {
    TLcfgPictureItem p;
    p.Show("a", At(0, 0, peRotation, 16), false, false);
    for (int i = 0; i < 3; ++i) p.Update();
    // Each update turns the picture by the effect strength: 3 * 16 = 48.
    EXPECT_DOUBLE_EQ(p.angle, 48);
    p.Move(At(0, 0), 40);
    // Holds the frames left when the picture first stands upright, or -1 until then. From that
    // frame on the angle must stay 0 to the end of the move.
    int restedAt = -1;
    for (int i = 0; i < 40; ++i) {
        p.Update();
        if (p.angle == 0 && restedAt < 0) restedAt = p.framesLeft;
        if (restedAt >= 0) {
            EXPECT_EQ(p.angle, 0) << "turned again at " << p.framesLeft;
        }
    }
    EXPECT_GE(restedAt, 0);
    // The turning goes on through the early part of the move, and upright is reached with at most
    // 16 frames left.
    EXPECT_LE(restedAt, 16);
}

TEST(Picture, TargetsFollowTheMapWhileMoving) {
    TLcfgPicture pictures;
    TLcfgPictureItem& p = *pictures.Slot(1);
    p.Show("a", At(100, 0), true, false);
    // Shifts are in sixteenths of a pixel, so 160 moves the target 10 pixels, from 100 to 110, and
    // the 80 further down moves it 5.
    pictures.ShiftRight(160);
    EXPECT_DOUBLE_EQ(p.targetX, 110);
    p.Move(At(200, 0), 20);
    EXPECT_DOUBLE_EQ(p.targetX, 210);
    pictures.ShiftRight(80);
    EXPECT_DOUBLE_EQ(p.targetX, 215);
    p.Move(At(50, 0), 20);
    // The expected targets are the new place plus the distance of the previous target from x 100,
    // where the picture was shown: 200 + (110 - 100) = 210 above, and 50 + (215 - 100) = 165 here.
    EXPECT_DOUBLE_EQ(p.targetX, 165);

    TLcfgPictureItem& still = *pictures.Slot(2);
    // The third argument is false, so this picture is not tied to the map and stays where it is
    // while the map scrolls.
    still.Show("b", At(100, 0), false, false);
    pictures.ShiftRight(160);
    EXPECT_DOUBLE_EQ(still.x, 100);
    // Slots are numbered from 1 to 20, and a number on either side gives a null pointer.
    EXPECT_EQ(pictures.Slot(0), nullptr);
    EXPECT_EQ(pictures.Slot(21), nullptr);
}

// --- Goldens.

// 64 by 48 stripes of eight colours with a transparent border, index 0 transparent.
TVeloraSheet Stripes() {
    TVeloraSheet sheet(64, 48);
    const int colours[8][3] = {{255, 0, 0},   {255, 160, 0}, {255, 255, 0}, {0, 200, 0},
                               {0, 160, 255}, {0, 0, 255},   {160, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 8; ++i) {
        // Colours go to indices 1 to 8, which leaves 0 free for the transparent rows above and
        // below the stripes.
        sheet.SetPaletteEntry(i + 1, colours[i][0], colours[i][1], colours[i][2]);
        sheet.FillRect({i * 8, 4, i * 8 + 8, 44}, i + 1);
    }
    // A white bar over the middle rows crosses the stripes, so rotation and waves show in both
    // directions.
    sheet.FillRect({0, 20, 64, 28}, 8);
    sheet.transparent = true;
    // This follows the last palette entry, so the sheet's drawing colours are worked out from the
    // finished palette.
    sheet.RecomputeColors();
    return sheet;
}

TVeloraBoard Backdrop() {
    TVeloraBoard board(320, 240);
    for (int i = 0; i < 8; ++i) {
        // Eight bands of 30 rows fill the 240. The last colour is 0x90A078, so no part of the sum
        // carries into its neighbour.
        board.FillRect({0, i * 30, 320, i * 30 + 30}, 0x203040u + 0x101008u * i);
    }
    return board;
}

void DrawStripesTiled(TVeloraBoard& board, TVeloraSheet& sheet) {
    // Five rows of five copies fill the board exactly, as 5 * 48 = 240 and 5 * 64 = 320.
    for (int y = 0; y < 240; y += 48) {
        for (int x = 0; x < 320; x += 64) board.DrawSheet(x, y, sheet, sheet.Bounds());
    }
}

TEST(ScreenGolden, TintAndFlash) {
    // The first case has no flash and the second a neutral tint of 100 throughout, so each picture
    // shows one effect alone.
    const struct {
        const char* name;
        int red, green, blue, saturation, flash;
    } cases[] = {
        {"screen_tint", 130, 70, 40, 20, 0},
        {"screen_flash", 100, 100, 100, 100, 20},
    };
    for (const auto& c : cases) {
        TLcfgScreen screen;
        screen.Tint(c.red, c.green, c.blue, c.saturation, 0);
        screen.Flash(31, 31, 31, c.flash, 0);
        // The stripes are made anew for each case, because ApplyColors works on the sheet itself.
        // The backdrop is not passed to it and keeps its colours.
        TVeloraSheet sheet = Stripes();
        screen.ApplyColors(sheet);
        TVeloraBoard board = Backdrop();
        DrawStripesTiled(board, sheet);
        ExpectGolden(board, "state", c.name);
    }
}

TEST(ScreenGolden, RainAndSnow) {
    const struct {
        const char* name;
        int32_t kind, strength, frames;
    } cases[] = {
        {"screen_rain", wkRain, 2, 60},
        {"screen_snow", wkSnow, 1, 90},
    };
    for (const auto& c : cases) {
        // The fixed seed makes the particles repeat, without which no stored picture could match.
        // The updates give them time to appear and fall before the board is drawn.
        TTestGame test({.seed = 3});
        TLcfgScreen& screen = test.game().state().screen;
        screen.Reset();
        screen.SetWeather(c.kind, c.strength);
        Updates(screen, c.frames);
        TVeloraBoard board = Backdrop();
        screen.DrawWeather(board);
        ExpectGolden(board, "state", c.name);
    }
}

TEST(PictureGolden, ZoomedRotatedWaved) {
    TLcfgScreen screen;
    TLcfgPicture pictures;
    TPictureValues zoomed = At(60, 60);
    zoomed.magnification = 150;
    zoomed.transparency = 0;
    TPictureValues rotated = At(180, 70, peRotation, 10);
    rotated.red = 60;
    rotated.saturation = 50;
    TPictureValues waved = At(250, 170, peWave, 4);
    waved.transparency = 30;
    TPictureValues small = At(90, 180);
    small.magnification = 60;
    // Slots count from 1 and this array from 0, hence the n - 1 below.
    const TPictureValues* values[] = {&zoomed, &rotated, &waved, &small};
    for (int n = 1; n <= 4; ++n) {
        TLcfgPictureItem& p = *pictures.Slot(n);
        p.Show("stripes", *values[n - 1], false, true);
        // The stripes are put in after Show, which sets the values and the name, so no picture
        // file is needed.
        p.image = Stripes();
        p.image.transparent = true;
    }
    // Three updates turn the rotated picture by 3 * 10 = 30 and let the wave advance, so the
    // stored picture shows both under way.
    for (int i = 0; i < 3; ++i) pictures.UpdateAll();
    TVeloraBoard board = Backdrop();
    pictures.DrawAll(board, screen);
    ExpectGolden(board, "state", "pictures");
}

}  // namespace
}  // namespace zan
