// Map sources: "#" comment lines, then blocks closed by "end":
//   legend      one line per character (any but a space, "#" too: no comments here):
//               CHAR LOWER [UPPER], LOWER a tile id or "water K"
//               (water kind 0-2) or "terrain T" (ground autotile 0-11); UPPER a tile id
//   rows        the map, one text line per row, all of one width
//   json        JSON members of the map unit (chipset, scroll type, panorama, events...)
// and "scroll N" (the map's wrapping, 0-3) on a line of its own.
#include "TMapSource.h"

#include <sstream>

#include "AutotileShapes.h"

namespace zan::map {

namespace {

// Reads a map written as text and turns it into tile layers and JSON. Parse walks the lines with
// one shared index, which the block reader moves and the error messages report. Layers then looks
// up each character in the legend and picks autotile shapes from the eight neighbours, and Json
// passes the result to MapJson. The legend must come before the rows that use it, because rows are
// checked against it as they are read.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Breaks the line after each full map row: at width 3, cells 3 and 6 start new lines. The width
// must not be zero once there are two cells or more, as it is the divisor.
void PutList(std::ostringstream& out, const std::vector<int>& cells, int width) {
    out << "[";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out << (i % static_cast<std::size_t>(width) == 0 ? ",\n  " : ",");
        out << cells[i];
    }
    out << "]";
}

}  // namespace

TMapSource TMapSource::Parse(const std::string& text, const std::string& name) {
    TMapSource source;
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Without this, a file with CRLF line ends would have one extra character in each map row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::size_t at = 0;
    // Always throws, so the code after a call relies on the check having passed. It reports the
    // line at `at`, counted from 1, so callers move `at` to the offending line first.
    const auto fail = [&](const std::string& what) -> void {
        throw EMapError(name + ":" + std::to_string(at + 1) + ": " + what);
    };
    const auto number = [&](const std::string& word, int low, int high) {
        int value = 0;
        try {
            std::size_t used = 0;
            value = std::stoi(word, &used);
            // stoi stops at the first character that is no digit, so "12x" would pass as 12
            // without this check.
            if (used != word.size()) fail("not a number: " + word);
        } catch (const std::logic_error&) {
            fail("not a number: " + word);
        }
        if (value < low || value > high) fail(word + " is out of range");
        return value;
    };
    // Returns the untrimmed lines up to "end" and leaves `at` on that "end", which the main loop
    // then steps over. If there is none, `at` goes back to the opening line so that the message
    // points there.
    const auto block = [&]() {
        std::vector<std::string> body;
        const std::size_t start = at;
        for (++at; at < lines.size(); ++at) {
            if (Trimmed(lines[at]) == "end") return body;
            body.push_back(lines[at]);
        }
        at = start;
        fail("block without \"end\"");
        return body;
    };

    for (; at < lines.size(); ++at) {
        const std::string line = Trimmed(lines[at]);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "scroll") {
            std::string value;
            words >> value;
            source.scrollType = number(value, 0, 3);
        } else if (command == "legend") {
            const std::size_t start = at;
            const auto body = block();
            for (std::size_t i = 0; i < body.size(); ++i) {
                at = start + 1 + i;
                const std::string entry = Trimmed(body[i]);
                if (entry.empty()) continue;
                // Everything after the first character is split into words, so "~ water 1 10005"
                // gives water, 1 and 10005. `next` is the first word not yet used: 2 here, which
                // makes 10005 the upper tile, and any word left after that is an error.
                std::istringstream parts(entry.substr(1));
                std::vector<std::string> w;
                for (std::string word; parts >> word;) w.push_back(word);
                TLegendEntry e;
                std::size_t next = 1;
                if (w.empty()) fail("a legend line needs a tile");
                if (w[0] == "water" || w[0] == "terrain") {
                    if (w.size() < 2) fail(w[0] + " needs its number");
                    e.kind = w[0] == "water" ? TLegendEntry::lkWater : TLegendEntry::lkTerrain;
                    e.lower = number(w[1], 0, e.kind == TLegendEntry::lkWater ? 2 : 11);
                    next = 2;
                } else {
                    e.lower = number(w[0], 0, 19999);
                }
                if (next < w.size()) e.upper = number(w[next++], 10000, 10143);
                if (next < w.size()) fail("too much on a legend line");
                // The legend is shared by all legend blocks of a source, so a character repeated
                // in a later block is refused too.
                if (!source.legend.emplace(entry[0], e).second)
                    fail(std::string("'") + entry[0] + "' is in the legend twice");
            }
            // Back to the "end" line, since the checks above moved `at`: a legend opened at index
            // 4 with 3 lines ends at index 8.
            at = start + body.size() + 1;
        } else if (command == "rows") {
            const std::size_t start = at;
            // A second rows block replaces the first. Rows are not trimmed, so trailing spaces
            // count towards the width and a blank line is a row of width 0.
            source.rows = block();
            for (std::size_t i = 0; i < source.rows.size(); ++i) {
                at = start + 1 + i;
                if (source.rows[i].size() != source.rows[0].size()) fail("rows differ in width");
                for (char c : source.rows[i])
                    if (!source.legend.count(c))
                        fail(std::string("'") + c + "' is not in the legend");
            }
            at = start + source.rows.size() + 1;
            source.height = static_cast<int>(source.rows.size());
            source.width = source.rows.empty() ? 0 : static_cast<int>(source.rows[0].size());
        } else if (command == "json") {
            const auto body = block();
            // Several json blocks are joined in order. The text is not parsed here, so the commas
            // between members, also from one block to the next, must be in the source.
            for (const std::string& member : body) source.members += member + "\n";
        } else {
            fail("unknown command " + command);
        }
    }
    // Also catches a rows block that is empty or whose rows are blank. Layers divides by width and
    // height on wrapping maps, so neither may be zero.
    if (source.width == 0 || source.height == 0) {
        at = lines.empty() ? 0 : lines.size() - 1;
        fail("a map needs rows");
    }
    return source;
}

void TMapSource::Layers(std::vector<int>& lower, std::vector<int>& upper) const {
    const bool wrapX = scrollType == 2 || scrollType == 3;
    const bool wrapY = scrollType == 1 || scrollType == 3;
    // Finds the legend entry of a cell, or null beyond an edge that does not wrap. The remainder
    // of a negative number is negative in C++, so the size is added before the second remainder:
    // at width 20, x -1 becomes 19.
    const auto entryAt = [&](int x, int y) -> const TLegendEntry* {
        if (wrapX) x = (x % width + width) % width;
        if (wrapY) y = (y % height + height) % height;
        if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
        return &legend.at(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    };
    lower.assign(static_cast<std::size_t>(width * height), 0);
    upper.assign(lower.size(), 10000);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TLegendEntry& e = *entryAt(x, y);
            // Decides whether a neighbour joins this cell. Water joins water of any kind, while
            // terrain joins only the same terrain number.
            const auto same = [&](int dx, int dy) {
                const TLegendEntry* other = entryAt(x + dx, y + dy);
                if (!other) return true;
                if (e.kind == TLegendEntry::lkWater) return other->kind == TLegendEntry::lkWater;
                return other->kind == e.kind && other->lower == e.lower;
            };
            int n = 0;
            if (same(0, -1)) n |= nbUp;
            if (same(0, 1)) n |= nbDown;
            if (same(-1, 0)) n |= nbLeft;
            if (same(1, 0)) n |= nbRight;
            if (same(-1, -1)) n |= nbUpLeft;
            if (same(1, -1)) n |= nbUpRight;
            if (same(-1, 1)) n |= nbDownLeft;
            if (same(1, 1)) n |= nbDownRight;
            int tile = e.lower;
            // Packs kind and shape into one id: water 2 with shape 5 is 2005, terrain 3 with shape
            // 10 is 4000 + 150 + 10 = 4160. DrawLower in the preview takes the ids apart by the
            // same steps, so the two must change together.
            if (e.kind == TLegendEntry::lkWater) tile = 1000 * e.lower + WaterShape(n);
            if (e.kind == TLegendEntry::lkTerrain) tile = 4000 + 50 * e.lower + TerrainShape(n);
            const auto i = static_cast<std::size_t>(y * width + x);
            lower[i] = tile;
            upper[i] = e.upper;
        }
    }
}

std::string TMapSource::Json() const {
    std::vector<int> lower, upper;
    Layers(lower, upper);
    std::string all = "\"scrollType\": " + std::to_string(scrollType);
    // Blank members are left out together with their comma, which would otherwise leave the JSON
    // invalid.
    if (!Trimmed(members).empty()) all += ",\n" + members;
    return MapJson(width, height, lower, upper, all);
}

// Expects both layers row by row, as Layers fills them. The members are put in last, trimmed but
// otherwise unchanged, so they must already be valid JSON members.
std::string MapJson(int width, int height, const std::vector<int>& lower,
                    const std::vector<int>& upper, const std::string& members) {
    std::ostringstream out;
    out << "{\n\"kind\": \"map\",\n\"width\": " << width << ",\n\"height\": " << height
        << ",\n\"lowerLayer\": ";
    PutList(out, lower, width);
    out << ",\n\"upperLayer\": ";
    PutList(out, upper, width);
    const std::string rest = Trimmed(members);
    if (!rest.empty()) out << ",\n" << rest;
    out << "\n}\n";
    return out.str();
}

}  // namespace zan::map
