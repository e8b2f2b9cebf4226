// The map tool: autotile shapes chosen from neighbours, map sources and their faults.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AutotileShapes.h"
#include "TMapSource.h"

namespace zan::map {
namespace {

constexpr int kAll = 255;

TEST(AutotileShapes, EveryNeighbourhoodHasAShapeAndEveryShapeIsUsed) {
    for (auto shape : {TerrainShape, WaterShape}) {
        std::set<int> used;
        for (int n = 0; n < 256; ++n) used.insert(shape(n));
        EXPECT_EQ(used.size(), 47u);
    }
    const struct {
        int neighbours;
        int shape;
    } cases[] = {
        {kAll, 0},                             // surrounded
        {kAll & ~nbUpLeft, 1},                 // one inner corner
        {kAll & ~nbDownRight & ~nbUpLeft, 5},  // two inner corners
        {kAll & ~nbLeft, 16},                  // the left edge
        {kAll & ~nbUp, 20},                    // the top edge
        {kAll & ~nbUp & ~nbLeft, 34},          // the top-left corner
        {nbDown | nbRight | nbDownRight, 34},  // the same: only the cells that touch count
        {0, 46},                               // alone
        {nbUp | nbDown, 32},                   // a vertical strip
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerrainShape(c.neighbours), c.shape) << c.neighbours;
        EXPECT_EQ(WaterShape(c.neighbours), c.shape) << c.neighbours;
    }
}

std::vector<int> Lower(const std::string& source) {
    std::vector<int> lower, upper;
    TMapSource::Parse(source, "m").Layers(lower, upper);
    return lower;
}

TEST(MapSource, LegendRowsAndWrappingNeighbours) {
    const std::string legend = "legend\n~ water 1\ng 5000 10003\n# 5012\nend\n";
    const std::string rows = "rows\n~g~g\n#g~~\nend\n";
    // Off the edge of a map that does not wrap counts as water; across the edge of one that
    // does, the far side is grass.
    const std::vector<int> still = Lower(legend + rows);
    const std::vector<int> wrapped = Lower("scroll 3\n" + legend + rows);
    EXPECT_EQ(still[1], 5000);
    EXPECT_EQ(still[4], 5012);
    EXPECT_EQ(still[0], 1000 + WaterShape(nbUp | nbLeft | nbUpLeft | nbUpRight | nbDownLeft));
    EXPECT_EQ(wrapped[0], 1000 + WaterShape(nbDownRight));  // wraps round to (3, 1) and (3, 0)
    const TMapSource map = TMapSource::Parse(legend + rows + "json\n\"chipsetId\": 1\nend\n", "m");
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 2);
    const std::string json = map.Json();
    EXPECT_NE(json.find("\"upperLayer\": [10000,10003,10000,10003,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"chipsetId\": 1\n}"), std::string::npos) << json;
}

TEST(MapSource, FaultsNameTheLine) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"rows\nab\nend\n", "m:2: 'a' is not in the legend"},
        {"legend\na 5000\nend\nrows\naa\na\nend\n", "m:6: rows differ in width"},
        {"legend\na 5000\na 5001\nend\n", "m:3: 'a' is in the legend twice"},
        {"legend\na terrain 12\nend\n", "m:2: 12 is out of range"},
        {"legend\na 5000 9999\nend\n", "m:2: 9999 is out of range"},
        {"legend\na\nend\n", "m:2: a legend line needs a tile"},
        {"legend\na 5000\n", "m:1: block without \"end\""},
        {"scroll 4\n", "m:1: 4 is out of range"},
        {"paint\n", "m:1: unknown command paint"},
        {"legend\na 5000\nend\n", "m:3: a map needs rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            TMapSource::Parse(c.source, "m");
            ADD_FAILURE() << "no error";
        } catch (const EMapError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace zan::map
