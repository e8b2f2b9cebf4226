// A map drawn as text: a legend of characters to tiles, rows of characters, and the rest of the
// map unit as JSON members; compiled to the JSON form that zandata builds.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zan::map {

class EMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What one legend character stands for on the lower layer, and its upper tile.
struct TLegendEntry {
    enum TKind { lkPlain, lkWater, lkTerrain };
    TKind kind = lkPlain;
    int lower = 5000;  // the tile id for plain; the water kind (0-2) or terrain (0-11) otherwise
    int upper = 10000;
};

class TMapSource {
public:
    static TMapSource Parse(const std::string& text, const std::string& name);
    // The lower and upper layers, autotile shapes joined with their neighbours. On a map that
    // wraps, neighbours wrap too; off the edge of one that does not, they count as the same.
    void Layers(std::vector<int>& lower, std::vector<int>& upper) const;
    // The whole map unit as JSON text.
    std::string Json() const;

    int width = 0;
    int height = 0;
    int scrollType = 0;
    std::map<char, TLegendEntry> legend;
    std::vector<std::string> rows;
    std::string members;  // further JSON members, copied as they are
};

// Writes a map unit document from its layers and further JSON members.
std::string MapJson(int width, int height, const std::vector<int>& lower,
                    const std::vector<int>& upper, const std::string& members);

}  // namespace zan::map
