// The demo's movie: the lantern lit in the dark cave.
#include "TLanternScene.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace zan::movie {

namespace {

constexpr double kPi = std::numbers::pi;

double Smooth(double a, double b, double v) {
    const double u = std::clamp((v - a) / (b - a), 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// A fixed hash of a lattice point to 0..1: the same rock every run.
double Hash(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double Noise(double x, double y) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = Smooth(0, 1, x - ix), fy = Smooth(0, 1, y - iy);
    const double top = Hash(ix, iy) + (Hash(ix + 1, iy) - Hash(ix, iy)) * fx;
    const double bottom = Hash(ix, iy + 1) + (Hash(ix + 1, iy + 1) - Hash(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

struct TColour {
    double r, g, b;
};

// The floor meets the back wall here.
constexpr int kFloorY = 88;

// How much of the rock's own colour a pixel has, before any light: rough walls with cracks,
// a smoother floor.
double Rock(int x, int y) {
    if (y >= kFloorY) {
        const double depth = 1.0 + (y - kFloorY) / 8.0;
        return 0.45 + 0.2 * Noise(x / (6.0 * depth), y / 3.0);
    }
    double v = 0.32 + 0.32 * Noise(x / 9.0, y / 7.0) + 0.07 * Noise(x / 4.0, y / 4.0);
    if (std::abs(Noise(x / 22.0 + 5, y / 15.0 + 3) - 0.5) < 0.012) v *= 0.55;
    // The walls bend away at the sides and the roof: less of the light reaches them.
    const double side = std::abs(x - 80) / 80.0;
    return v * (1.0 - 0.45 * side * side) * (0.55 + 0.45 * Smooth(0, 40, y));
}

// The party: three figures nearer than the lantern, dark against the lit rock.
struct TFigure {
    int x, feet, height;
    bool staff;
};
constexpr TFigure kParty[] = {{30, 112, 34, true}, {50, 108, 30, false}, {128, 110, 32, false}};

bool InFigure(const TFigure& f, int x, int y) {
    const double h = f.height;
    const double top = f.feet - h;
    const double head = h * 0.13;
    const double dx = x - f.x, dy = y - (top + head);
    if (dx * dx + dy * dy <= head * head) return true;
    const double neck = top + head * 2;
    if (y >= neck && y <= f.feet) {
        // Shoulders, a cloak widening to the hem, then two legs.
        const double u = (y - neck) / (f.feet - neck);
        const double half = u < 0.75 ? h * (0.16 + 0.08 * u) : h * 0.12;
        if (u >= 0.75 && std::abs(dx) < h * 0.03) return false;
        if (std::abs(dx) <= half) return true;
    }
    if (f.staff && std::abs(x - (f.x + h * 0.3)) < 1 && y >= top - 2 && y <= f.feet) return true;
    return false;
}

int Figure(int x, int y) {
    for (int i = 0; i < 3; ++i) {
        if (InFigure(kParty[i], x, y)) return i;
    }
    return -1;
}

}  // namespace

double TLanternScene::Light(double t) {
    const double grown = Smooth(kSpark + 0.2, kGrown, t);
    const double flicker =
        1 + 0.05 * std::sin(2 * kPi * 7.3 * t) + 0.03 * std::sin(2 * kPi * 11.1 * t + 1);
    return grown * (grown < 1 ? 1 : flicker);
}

std::vector<std::uint32_t> TLanternScene::Picture(int n) const {
    const double t = static_cast<double>(n) / kFramesPerSecond;
    const double light = Light(t);
    const double grown = Smooth(kSpark + 0.2, kGrown, t);
    // The spark: a flash at the wick that dies fast.
    const double spark = t >= kSpark ? std::exp(-(t - kSpark) * 9.0) : 0.0;
    const double reach = 10 + 60 * grown;  // how far the light spreads, in pixels
    const double flame = 10 * Smooth(kSpark + 0.1, kGrown, t);  // the flame's height
    const double sway = 0.6 * std::sin(2 * kPi * 3.1 * t);

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double dx = x - kFlameX, dy = (y - kFlameY) * 1.2;
            const double d2 = dx * dx + dy * dy;
            // The rock holds a steady light (a flicker over the whole picture would cost the
            // encoder every pixel of every picture); only the glow round the flame flickers.
            const double fall = grown * std::exp(-d2 / (reach * reach));
            const double glow = (0.9 * light + 1.5 * spark) * std::exp(-d2 / 30.0);
            TColour c{0.012, 0.014, 0.024};  // the cave's own faint darkness
            double albedo = Rock(x, y);
            const int figure = Figure(x, y);
            const bool lanternBody = x >= 73 && x <= 87 && y >= 66 && y <= kFloorY;
            const bool glass = x >= 76 && x <= 84 && y >= 69 && y <= 85;
            const bool cap = y >= 60 && y < 66 && std::abs(x - 80) <= (y - 59) + 1;
            const bool ring =
                y >= 54 && y < 60 && std::abs(std::hypot(x - 80.0, y - 59.0) - 4.0) < 0.8;
            if (figure >= 0) {
                albedo = 0.05;
                // A warm rim on the side that faces the flame.
                const int toward = x < kFlameX ? 1 : -1;
                if (Figure(x + toward, y) != figure) albedo = 0.6;
            } else if (glass) {
                albedo = 0.25;
            } else if (lanternBody || cap || ring) {
                albedo = 0.18 + 0.1 * ((x + y) % 3 == 0);
            }
            c.r += albedo * fall * 1.00;
            c.g += albedo * fall * 0.62;
            c.b += albedo * fall * 0.30;
            if (figure < 0) {
                c.r += glow * 0.55;
                c.g += glow * 0.38;
                c.b += glow * 0.15;
            }
            if (glass && flame > 0.5) {
                // A teardrop flame standing on the wick, swaying a little.
                const double up = (83.0 - y) / flame;
                if (up >= 0 && up <= 1) {
                    const double half = 3.2 * std::pow(std::sin(kPi * std::sqrt(up)), 0.8) *
                                        std::min(1.0, flame / 6);
                    const double off = std::abs(x - kFlameX - sway * up);
                    if (off <= half) {
                        const double core = 1 - off / (half + 0.5);
                        c = {1.0, 0.55 + 0.4 * core, 0.1 + 0.6 * core * core};
                    }
                }
            }
            if (spark > 0.05) {
                // Sparks thrown from the wick.
                for (int k = 0; k < 6; ++k) {
                    const double age = t - kSpark;
                    const double a = 2 * kPi * Hash(k, 7);
                    const double speed = 18 + 20 * Hash(k, 11);
                    const double sx = kFlameX + std::cos(a) * speed * age;
                    const double sy = 80 + std::sin(a) * speed * age * 0.6 + 30 * age * age;
                    if (std::abs(x - sx) < 0.8 && std::abs(y - sy) < 0.8) {
                        c = {1.0 * spark + 0.2, 0.85 * spark + 0.1, 0.5 * spark};
                    }
                }
            }
            auto channel = [](double v) {
                return static_cast<std::uint32_t>(std::lround(255 * std::clamp(v, 0.0, 1.0)));
            };
            pixels[static_cast<std::size_t>(y) * kWidth + x] =
                channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
        }
    }
    return pixels;
}

namespace {

// One struck bell: a few partials that die away, starting at a time.
double Chime(double t, double start, double hz, double level) {
    if (t < start) return 0;
    const double age = t - start;
    const double attack = std::min(1.0, age / 0.006);
    const double ratios[3] = {1.0, 2.76, 5.4};
    const double levels[3] = {1.0, 0.35, 0.12};
    const double decays[3] = {1.4, 2.8, 5.0};
    double v = 0;
    for (int k = 0; k < 3; ++k) {
        v += levels[k] * std::exp(-age * decays[k]) * std::sin(2 * kPi * hz * ratios[k] * age);
    }
    return level * attack * v;
}

}  // namespace

std::vector<float> TLanternScene::Sound(int n) const {
    // Whole samples per picture, with the remainder carried by the picture's own start.
    const long first = static_cast<long>(n) * rate_ / kFramesPerSecond;
    const long next = static_cast<long>(n + 1) * rate_ / kFramesPerSecond;
    const double end = static_cast<double>(kPictures) / kFramesPerSecond;
    std::vector<float> stereo(static_cast<std::size_t>(next - first) * 2);
    for (long i = first; i < next; ++i) {
        const double t = static_cast<double>(i) / rate_;
        double v = 0;
        // The crackle of the spark: noise that dies fast.
        if (t >= kSpark) {
            v += 0.18 * (2 * Hash(static_cast<int>(i), 3) - 1) * std::exp(-(t - kSpark) * 25);
        }
        // A soft tone rising an octave as the flame grows, fading as the chime comes in.
        const double rise = kGrown + 0.2 - (kSpark + 0.2);
        if (t > kSpark + 0.2 && t < kGrown + 0.6) {
            const double u = t - (kSpark + 0.2);
            const double phase =
                2 * kPi * 220 * rise / std::numbers::ln2 * (std::exp2(u / rise) - 1);
            const double level = 0.1 * Smooth(0, 0.5, u) * (1 - Smooth(kGrown, kGrown + 0.6, t));
            v += level * std::sin(phase);
        }
        v += Chime(t, kGrown, 659.25, 0.12) + Chime(t, kGrown + 0.35, 880, 0.09);
        // Silent by the last picture, so the movie ends without a click.
        v *= 1 - Smooth(end - 0.4, end, t);
        stereo[static_cast<std::size_t>(i - first) * 2] = static_cast<float>(v);
        stereo[static_cast<std::size_t>(i - first) * 2 + 1] = static_cast<float>(v);
    }
    return stereo;
}

}  // namespace zan::movie
