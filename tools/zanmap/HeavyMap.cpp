// The heavy map is built as a map source in code: grass with a feature in every 10 by 10
// block (the three waters, the three animated tiles, the twelve ground autotiles, holes that
// show the panorama, woods), trees and rocks strewn on the grass, 200 wandering events, and a
// pageant that puts rain and 20 turning pictures over the field and keeps them moving.
#include "HeavyMap.h"

#include <cstdint>
#include <sstream>

#include "TMapSource.h"

namespace zan::map {

namespace {

constexpr int kSide = 100;
constexpr int kEvents = 200;
constexpr int kPictures = 20;

// The pageant's first page (starting at once) shows the pictures, each turning at its own
// speed, starts the rain and turns switch 1 on; its second page, a parallel one, moves every
// picture to the other side of its place and back, over and over.
std::string Pageant(int id) {
    std::ostringstream out;
    out << "\n {\"id\": " << id << ", \"name\": \"Pageant\", \"x\": 0, \"y\": 0, \"pages\": ["
        << "{\"id\": 1, \"trigger\": 3, \"commands\": [";
    for (int n = 1; n <= kPictures; ++n) {
        const int x = 32 + (n - 1) % 5 * 64, y = 40 + (n - 1) / 5 * 52;
        out << "{\"code\": 11110, \"text\": \"TheEnd\", \"params\": [" << n << ", 0, " << x << ", "
            << y << ", 0, 40, 20, 1, 100, 100, 100, 100, 1, " << 2 + n % 7 << "]}, ";
    }
    out << "{\"code\": 11070, \"params\": [1, 2]}, {\"code\": 10210, \"params\": [0, 1, 1, 0]}, "
        << "{\"code\": 0}]}, {\"id\": 2, \"condition\": {\"flags\": 1, \"switchA\": 1}, "
        << "\"trigger\": 4, \"commands\": [";
    for (int leg = 0; leg < 2; ++leg) {
        for (int n = 1; n <= kPictures; ++n) {
            const int x = 32 + (n - 1) % 5 * 64 + (leg == 0 ? 24 : 0), y = 40 + (n - 1) / 5 * 52;
            out << "{\"code\": 11120, \"params\": [" << n << ", 0, " << x << ", " << y << ", 0, "
                << (leg == 0 ? 60 : 40) << ", 20, 0, 100, 100, 100, 100, 1, " << 2 + n % 7
                << ", 10, 0]}, ";
        }
        out << "{\"code\": 11410, \"params\": [10]}, ";
    }
    out << "{\"code\": 0}]}]}";
    return out.str();
}

// The features, one per block in turn: water A, B, C, animated 0-2, terrains 0-11, the hole.
const char kFeatures[] = "abcxyz0123456789AB.";

struct TRandom {
    std::uint32_t state = 20261218;
    int Next(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
    }
};

}  // namespace

TMapSource HeavyMapSource() {
    TMapSource source;
    source.scrollType = 3;
    source.width = kSide;
    source.height = kSide;
    using E = TLegendEntry;
    source.legend = {
        {'g', {E::lkPlain, 5000, 10000}}, {'f', {E::lkPlain, 5001, 10000}},
        {'T', {E::lkPlain, 5000, 10001}}, {'t', {E::lkPlain, 5000, 10035}},
        {'r', {E::lkPlain, 5002, 10006}}, {'h', {E::lkPlain, 5001, 10003}},
        {'a', {E::lkWater, 0, 10000}},    {'b', {E::lkWater, 1, 10000}},
        {'c', {E::lkWater, 2, 10000}},    {'x', {E::lkPlain, 3000, 10000}},
        {'y', {E::lkPlain, 3050, 10000}}, {'z', {E::lkPlain, 3100, 10000}},
        {'.', {E::lkPlain, 5095, 10000}},
    };
    for (int t = 0; t < 12; ++t) source.legend[kFeatures[6 + t]] = {E::lkTerrain, t, 10000};

    TRandom random;
    source.rows.assign(kSide, std::string(kSide, 'g'));
    for (int by = 0; by < kSide / 10; ++by) {
        for (int bx = 0; bx < kSide / 10; ++bx) {
            const char feature = kFeatures[(bx + 3 * by) % (sizeof(kFeatures) - 1)];
            const int cx = bx * 10 + 5, cy = by * 10 + 5, r = 2 + random.Next(3);
            for (int y = cy - r; y <= cy + r; ++y)
                for (int x = cx - r; x <= cx + r; ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + 1)
                        source.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                            feature;
        }
    }
    // Woods, rocks and flowers on the open grass; a tree is a crown over its trunk.
    for (int y = 0; y + 1 < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            char& cell = source.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            char& below = source.rows[static_cast<std::size_t>(y + 1)][static_cast<std::size_t>(x)];
            if (cell != 'g') continue;
            const int roll = random.Next(40);
            if (roll == 0 && below == 'g') {
                cell = 'T';
                below = 't';
            } else if (roll == 1) {
                cell = 'r';
            } else if (roll == 2) {
                cell = 'h';
            } else if (roll < 6) {
                cell = 'f';
            }
        }
    }

    // The party starts in the middle, on open ground no wanderer takes.
    source.rows[kSide / 2][kSide / 2] = 'f';

    // The wanderers stand on open grass, one to a cell.
    std::ostringstream events;
    events << "\"chipsetId\": 1,\n\"panoramaEnabled\": 1,\n\"panoramaName\": \"Sky\",\n"
           << "\"panoramaLoopX\": 1,\n\"panoramaLoopY\": 1,\n\"panoramaAutoScrollX\": 1,\n"
           << "\"panoramaSpeedX\": 2,\n\"events\": [";
    for (int id = 1; id <= kEvents; ++id) {
        int x = 0, y = 0;
        do {
            x = random.Next(kSide);
            y = random.Next(kSide);
        } while (source.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != 'g');
        source.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 'f';
        events << (id > 1 ? "," : "") << "\n {\"id\": " << id << ", \"name\": \"Wanderer " << id
               << "\", \"x\": " << x << ", \"y\": " << y << ", \"pages\": [{\"id\": 1, "
               << "\"graphicFile\": \"People\", \"graphicIndex\": " << (id - 1) % 8
               << ", \"moveType\": 1, \"moveFrequency\": " << 3 + id % 3
               << ", \"moveSpeed\": " << 2 + id % 3 << ", \"layer\": 1, \"commands\": ["
               << "{\"code\": 10110, \"text\": \"Fine weather for a walk.\"}, {\"code\": 0}]}]}";
    }
    events << "," << Pageant(kEvents + 1) << "\n]";
    source.members = events.str();
    return source;
}

}  // namespace zan::map
