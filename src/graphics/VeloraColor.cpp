// Colour-table entries (saturation, tone, two flashes, brightness) and the hue turn.
#include "graphics/VeloraColor.h"

#include <algorithm>
#include <cmath>

namespace zan {

namespace {

// Channel level t in percent against a channel maximum: above 100 towards the maximum,
// below 100 towards 0.
int Level(int c, int t, int max) {
    // Integer division truncates: a channel of 10 with maximum 31 becomes 10 + 50 * 21 / 100 = 20
    // at 150 percent and 5 at 50 percent. With c in 0 to max and t in 0 to 200, the result stays
    // in 0 to max.
    if (t > 100) return c + (t - 100) * (max - c) / 100;
    if (t < 100) return t * c / 100;
    return c;
}

void Flash(const TVeloraColorControl& k, int& r, int& g, int& b) {
    // Out-of-range settings are held to their ranges so no channel spills into the next.
    const int level = std::clamp(k.flashLevel(), 0, 32);
    if (level <= 0) return;
    const int fr = std::clamp(k.flashRed(), 0, 31), fg = std::clamp(k.flashGreen(), 0, 31);
    const int fb = std::clamp(k.flashBlue(), 0, 31);
    r = (level * fr + (32 - level) * r) / 32;
    // The green setting has 5 bits but the channel 6, hence the doubling; a full flash of 31 gives
    // 62.
    g = (level * 2 * fg + (32 - level) * g) / 32;
    b = (level * fb + (32 - level) * b) / 32;
}

}  // namespace

std::uint16_t MakeTableEntry(const TPaletteEntry& color, const TVeloraColorControl& a,
                             const TVeloraColorControl& b, int brightness) {
    int r = color.red >> 3, g = color.green >> 2, bl = color.blue >> 3;
    // 64-bit, so that no pair of settings overflows before it is held to its range.
    const auto combine = [](int x, int y) {
        // 100 is neutral: 150 with 100 stays 150, and 150 with 80 gives 130.
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(x) + y - 100, 0, 200));
    };
    const int tr = combine(a.toneRed(), b.toneRed());
    const int tg = combine(a.toneGreen(), b.toneGreen());
    const int tb = combine(a.toneBlue(), b.toneBlue());
    const int ts = combine(a.toneGray(), b.toneGray());

    // Green runs to 63, so white gives (93 + 189 + 31) / 10 = 31. The luminance is on the 5-bit
    // scale, which is why the green lines below use it doubled.
    const int lum = (3 * r + 3 * g + bl) / 10;
    if (ts < 100) {
        r = (lum * (100 - ts) + ts * r) / 100;
        g = ((100 - ts) * 2 * lum + ts * g) / 100;
        bl = (lum * (100 - ts) + ts * bl) / 100;
    } else if (ts > 100) {
        // Pushes the channel away from the luminance: red 20 with luminance 10 at 150 gives (50 *
        // 20 + 50 * 40) / 100 = 30. The result can leave the field's range, so it is clamped.
        r = std::clamp(((200 - ts) * r + (ts - 100) * (3 * r - 2 * lum)) / 100, 0, 31);
        g = std::clamp(((200 - ts) * g + (ts - 100) * (3 * g - 4 * lum)) / 100, 0, 63);
        bl = std::clamp(((200 - ts) * bl + (ts - 100) * (3 * bl - 2 * lum)) / 100, 0, 31);
    }

    r = Level(r, tr, 31);
    g = Level(g, tg, 63);
    bl = Level(bl, tb, 31);

    // The flashes come after the tone, so the tone does not tint them, and before the brightness,
    // which scales them too. The second flash mixes over the first.
    Flash(a, r, g, bl);
    Flash(b, r, g, bl);

    const int p = std::clamp(brightness, 0, 200);
    r = Level(r, p, 31);
    g = Level(g, p, 63);
    bl = Level(bl, p, 31);
    return static_cast<std::uint16_t>(r * 2048 + g * 32 + bl);
}

TPaletteEntry ShiftHueOf(const TPaletteEntry& color, int degrees) {
    const int R = color.red, G = color.green, B = color.blue;
    const int max = std::max({R, G, B}), min = std::min({R, G, B});
    const double v = max;
    const double s = max == 0 ? 0 : (max - min) * 255 / max;
    double hue = 0;
    if (s != 0) {
        const double d = max - min;
        if (R == max) {
            hue = 60 * (G - B) / d;
        } else if (G == max) {
            hue = 60 * (2 + (B - R) / d);
        } else {
            hue = 60 * (4 + (R - G) / d);
        }
        if (hue < 0) hue += 360;
    }
    // Round is to nearest with halves to even (the default floating-point rounding mode).
    hue = static_cast<double>(static_cast<long long>(std::nearbyint(hue + degrees)) % 360);
    // The remainder keeps its sign, so a hue of -30 becomes 330.
    if (hue < 0) hue += 360;

    double out[3] = {v, v, v};
    if (s > 0) {
        const double h = hue / 60;
        const int i = static_cast<int>(h);
        const double f = h - i;
        // l is the distance from the highest channel to the lowest, and m the part of it covered
        // within the 60-degree sector i. Pure red turned by 90 has i = 1, f = 0.5 and m = 128,
        // which gives (127, 255, 0).
        const double l = s * v / 255;
        const double m = std::nearbyint(f * l);
        const double c = v - l;
        const double table[6][3] = {{v, m + c, c}, {v - m, v, c}, {c, v, m + c},
                                    {c, v - m, v}, {m + c, c, v}, {v, c, v - m}};
        if (i >= 0 && i < 6) std::copy(table[i], table[i] + 3, out);
    }
    const auto channel = [](double x) {
        return static_cast<std::uint8_t>(std::clamp(std::nearbyint(x), 0.0, 255.0));
    };
    return {channel(out[0]), channel(out[1]), channel(out[2]), color.reserved};
}

}  // namespace zan
