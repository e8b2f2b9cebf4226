// Runs art sources: one command per line, character grids between a command and "end".
#include "TArtSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ArtFont.h"

namespace zan::art {

namespace {

// Turns a text of drawing commands into a paletted bitmap with one byte per pixel. Run splits the
// text into lines that remember their file and number, RunLines walks through them, and RunCommand
// carries each one out; what is drawn goes through Plot, which clips it to the sheet. The commands
// share one sheet, colour table and set of named grids, also across included files, so a colour or
// grid must be defined before something is drawn with it. A mistake ends the run with an EArtError
// that names the line being carried out.
constexpr int kMaxSide = 4096;
// Ends the recursion when a file includes itself, directly or through others.
constexpr int kMaxIncludeDepth = 8;

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Binary mode keeps the bytes as they are, so line ends are left to Run. An empty file gives an
// empty string and is no error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EArtError("Cannot open file " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TArtSheet TArtSheet::FromFile(const std::string& path) {
    TArtSheet sheet;
    sheet.Run(ReadText(path), path);
    return sheet;
}

// Adds to what the sheet already holds, which is how an include shares colours and grids with its
// parent. baseFile serves error messages and is also the place from which includes are resolved.
void TArtSheet::Run(const std::string& text, const std::string& baseFile) {
    std::vector<TLine> lines;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Grid rows are kept untrimmed, so a '\r' left here would be looked up as a colour.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back({baseFile, ++number, line});
    }
    RunLines(lines);
}

void TArtSheet::RunLines(const std::vector<TLine>& lines) {
    for (std::size_t at = 0; at < lines.size(); ++at) {
        // Stays on the command's line while its grid is read, so a mistake in a grid is reported
        // at the command that draws or defines it.
        where_ = lines[at].file + ":" + std::to_string(lines[at].number);
        const std::string trimmed = Trimmed(lines[at].text);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // RunCommand may move at forward over a grid, and the loop then goes on behind its "end".
        // Grid rows therefore do not reach the test for '#', which can serve as a colour there.
        RunCommand(Words(trimmed), lines, at);
    }
}

// Callers count on this not returning: Index, for one, would go on to use an iterator at the end
// of the map.
void TArtSheet::Fail(const std::string& what) const {
    throw EArtError(where_ + ": " + what);
}

// Numbers may be sums and products of integers ("192+16*5"), so layouts read like their rules.
int TArtSheet::Number(const std::string& word) const {
    // Products bind before sums: term gathers factors until a + or - moves it into total. For
    // "192+16*5", total becomes 192, term grows from 16 to 80, and the result is 272.
    long total = 0;
    long term = 1;
    int sign = 1;
    std::size_t at = 0;
    for (;;) {
        std::size_t used = 0;
        long value = 0;
        try {
            value = std::stol(word.substr(at), &used);
        } catch (const std::exception&) {
            Fail("not a number: " + word);
        }
        // stol takes a sign itself; only the first number may carry one.
        if (at > 0 && (word[at] == '+' || word[at] == '-')) Fail("not a number: " + word);
        term *= value;
        at += used;
        if (std::labs(term) > 1000000) Fail("number out of range: " + word);
        if (at == word.size()) break;
        const char op = word[at++];
        // Catches an operator with nothing after it, such as "3+".
        if (at == word.size()) Fail("not a number: " + word);
        if (op == '*') continue;
        if (op != '+' && op != '-') Fail("not a number: " + word);
        // The finished term takes the sign that stood before it; the operator just read belongs to
        // the next one. "10-2*3" adds 10, remembers the minus and ends as 10 - 6 = 4.
        total += sign * term;
        sign = op == '+' ? 1 : -1;
        term = 1;
    }
    return static_cast<int>(total + sign * term);
}

// Gives back the character and not its index, because colour changes and Plot work with
// characters. Index is called only to refuse an undefined colour early.
char TArtSheet::Key(const std::string& word) const {
    if (word.size() != 1) Fail("a colour is one character: " + word);
    Index(word[0]);
    return word[0];
}

int TArtSheet::Index(char key) const {
    const auto found = colours_.find(key);
    if (found == colours_.end()) Fail(std::string("unknown colour '") + key + "'");
    return found->second;
}

// Reads changes like a=b from words[from] to the end; with no words left the map is empty and
// changes nothing. If a colour is changed twice, the last one counts. Each pixel is looked up
// once, so "a=b b=a" swaps two colours.
TArtSheet::TColourMap TArtSheet::ColourMap(const std::vector<std::string>& words,
                                           std::size_t from) const {
    TColourMap map;
    for (std::size_t i = from; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.size() != 3 || w[1] != '=') Fail("expected a colour change like a=b: " + w);
        Index(w[0]);
        Index(w[2]);
        map[w[0]] = w[2];
    }
    return map;
}

// Leaves at on the "end" line. Rows keep their leading spaces, since these shift the picture to
// the right, but "end" is recognised with blanks around it.
TArtSheet::TGrid TArtSheet::ReadGrid(const std::vector<TLine>& lines, std::size_t& at) const {
    TGrid grid;
    for (++at; at < lines.size(); ++at) {
        if (Trimmed(lines[at].text) == "end") return grid;
        grid.push_back(lines[at].text);
    }
    Fail("grid without \"end\"");
}

// Pixels off the sheet are dropped before the colour is looked up, so shapes may hang over any
// edge.
void TArtSheet::Plot(int x, int y, char key) {
    if (x < 0 || y < 0 || x >= bitmap_.width || y >= bitmap_.height) return;
    bitmap_.Row(y)[x] = static_cast<std::uint8_t>(Index(key));
}

// The reverse of Plot, from pixel to colour character. Outside the sheet there is nothing to read,
// so this fails where Plot would just skip.
char TArtSheet::KeyAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= bitmap_.width || y >= bitmap_.height)
        Fail("copy reaches outside the sheet");
    const std::uint8_t index = bitmap_.Row(y)[x];
    if (index >= keys_.size()) Fail("pixel of an undefined colour");
    return keys_[index];
}

// A space in a grid leaves the pixel as it is, so grids can be laid over a background.
void TArtSheet::DrawGrid(const TGrid& grid, int x, int y, const TColourMap& map, bool mirrored) {
    // Mirroring turns around the widest row, so shorter rows stay aligned. At width 5, the first
    // character of every row lands in column 4, whatever the row's own length.
    std::size_t width = 0;
    for (const std::string& row : grid) width = std::max(width, row.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        for (std::size_t j = 0; j < grid[i].size(); ++j) {
            char key = grid[i][j];
            if (key == ' ') continue;
            if (const auto m = map.find(key); m != map.end()) key = m->second;
            const int column = static_cast<int>(mirrored ? width - 1 - j : j);
            Plot(x + column, y + static_cast<int>(i), key);
        }
    }
}

void TArtSheet::Copy(int sx, int sy, int w, int h, int dx, int dy, const TColourMap& map,
                     bool mirrored) {
    // The whole source is read before the first pixel is written. Overlapping areas thus copy
    // correctly, and a source reaching off the sheet fails before anything is drawn.
    std::vector<char> keys;
    keys.reserve(static_cast<std::size_t>(std::max(w * h, 0)));
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) keys.push_back(KeyAt(sx + j, sy + i));
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            char key = keys[static_cast<std::size_t>(i * w + j)];
            if (const auto m = map.find(key); m != map.end()) key = m->second;
            Plot(dx + (mirrored ? w - 1 - j : j), dy + i, key);
        }
    }
}

// Bresenham's line with both end points drawn; equal end points give one pixel. From (0,0) to
// (4,2) it plots (0,0), (1,1), (2,1), (3,2), (4,2).
void TArtSheet::Line(int x0, int y0, int x1, int y1, char key) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Plot(x0, y0, key);
        if (x0 == x1 && y0 == y1) return;
        // Taken once for both tests, so that one round can step in x and y together, which makes a
        // diagonal move.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

void TArtSheet::Ellipse(int cx, int cy, int rx, int ry, char key) {
    if (rx < 0 || ry < 0) Fail("negative radius");
    if (rx > 2 * kMaxSide || ry > 2 * kMaxSide) Fail("radius out of range");
    // Only the rows and columns on the sheet are visited, however large the shape.
    const int top = std::max(-ry, -cy), bottom = std::min(ry, bitmap_.height - 1 - cy);
    const int left = std::max(-rx, -cx), right = std::min(rx, bitmap_.width - 1 - cx);
    // The full width and height in pixels, centre included. With both radii 2 they are 5 and the
    // limit is 625: offset (2,1) gives 400 + 100 and is drawn, (2,2) gives 800 and is not. Radius
    // 0 leaves the single centre pixel.
    const long w = 2L * rx + 1, h = 2L * ry + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            // Integer test of x²/rx² + y²/ry² <= 1, with a half-pixel allowance for round rims.
            const long a = 4L * x * x * h * h;
            const long b = 4L * y * y * w * w;
            if (a + b <= w * w * h * h) Plot(cx + x, cy + y, key);
        }
}

void TArtSheet::Text(int x, int y, char key, int scale, const std::string& text) {
    if (scale < 1 || scale > 16) Fail("text scale is 1 to 16");
    for (char c : text) {
        const auto* glyph = FindGlyph(c);
        if (!glyph) Fail(std::string("no letter shape for '") + c + "'");
        for (int i = 0; i < kGlyphHeight; ++i)
            for (int j = 0; j < kGlyphWidth; ++j)
                if ((*glyph)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == '#')
                    for (int a = 0; a < scale; ++a)
                        for (int b = 0; b < scale; ++b)
                            Plot(x + j * scale + b, y + i * scale + a, key);
        // One empty column follows each letter, so the step is 6 pixels at scale 1 and 12 at scale
        // 2.
        x += (kGlyphWidth + 1) * scale;
    }
}

void TArtSheet::RunCommand(const std::vector<std::string>& words, const std::vector<TLine>& lines,
                           std::size_t& at) {
    const std::string& name = words[0];
    // Has to run before n or words[i] is used, since neither checks the index. The command name is
    // words[0], hence the + 1.
    const auto need = [&](std::size_t count) {
        if (words.size() < count + 1) Fail(name + " needs " + std::to_string(count) + " arguments");
    };
    const auto n = [&](std::size_t i) { return Number(words[i]); };
    // A width of 0 means that no size has been given yet. Colours, includes and grid definitions
    // are allowed before it, so a shared palette can come first.
    const bool sized = bitmap_.width > 0;
    if (name != "size" && name != "colour" && name != "include" && name != "define" && !sized)
        Fail("\"size\" must come before drawing");

    if (name == "size") {
        need(2);
        const int w = n(1), h = n(2);
        if (sized) Fail("the size is set once");
        if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) Fail("size out of range");
        bitmap_.Resize(w, h, 8);
    } else if (name == "colour") {
        need(4);
        if (words[1].size() != 1 || words[1][0] == ' ') Fail("a colour is one character");
        const char key = words[1][0];
        if (colours_.count(key)) Fail(std::string("colour '") + key + "' defined twice");
        if (keys_.size() == 256) Fail("more than 256 colours");
        const int r = n(2), g = n(3), b = n(4);
        if (r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255) Fail("colour out of range");
        // The next free index, so the first colour gets 0. keys_ and colours_ are extended
        // together and must stay inverse to each other, because KeyAt goes back from index to
        // character.
        const auto index = keys_.size();
        bitmap_.palette[index] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                  static_cast<std::uint8_t>(b), 0};
        colours_[key] = static_cast<int>(index);
        keys_.push_back(key);
    } else if (name == "include") {
        need(1);
        if (includeDepth_ >= kMaxIncludeDepth) Fail("includes nested too deep");
        // Relative to the including file's folder, not the working directory.
        const auto path = std::filesystem::path(lines[at].file).parent_path() / words[1];
        const std::string here = where_;
        ++includeDepth_;
        Run(ReadText(path.string()), path.string());
        --includeDepth_;
        // The nested Run has moved where_ into the included file.
        where_ = here;
    } else if (name == "fill") {
        need(1);
        const char key = Key(words[1]);
        for (int y = 0; y < bitmap_.height; ++y)
            for (int x = 0; x < bitmap_.width; ++x) Plot(x, y, key);
    } else if (name == "rect" || name == "frame") {
        need(5);
        const int x = n(1), y = n(2), w = n(3), h = n(4);
        const char key = Key(words[5]);
        // Starts at the first row on the sheet: with y = -3, i begins at 3. Since i and j still
        // count from the true corner, a frame cut off by the sheet gets no false edge along the
        // border.
        for (int i = std::max(0, -y); i < h && y + i < bitmap_.height; ++i)
            for (int j = std::max(0, -x); j < w && x + j < bitmap_.width; ++j)
                if (name == "rect" || i == 0 || j == 0 || i == h - 1 || j == w - 1)
                    Plot(x + j, y + i, key);
    } else if (name == "line") {
        need(5);
        Line(n(1), n(2), n(3), n(4), Key(words[5]));
    } else if (name == "disc") {
        need(4);
        Ellipse(n(1), n(2), n(3), n(3), Key(words[4]));
    } else if (name == "ellipse") {
        need(5);
        Ellipse(n(1), n(2), n(3), n(4), Key(words[5]));
    } else if (name == "bands") {
        need(5);
        const int x = n(1), y = n(2), w = n(3), h = n(4);
        // The loops below also visit pixels off the sheet, so the area is limited up front.
        if (static_cast<long>(w) * h > static_cast<long>(kMaxSide) * kMaxSide)
            Fail("area out of range");
        const int count = static_cast<int>(words.size()) - 5;
        for (int i = 0; i < h; ++i) {
            // Spreads the colours evenly from top to bottom. With h = 10 and three colours, rows 0
            // to 3 take the first, 4 to 6 the second and 7 to 9 the third.
            const char key = Key(words[static_cast<std::size_t>(5 + i * count / h)]);
            for (int j = 0; j < w; ++j) Plot(x + j, y + i, key);
        }
    } else if (name == "speckle") {
        // A fixed pseudo-random sprinkle: the same source always gives the same picture.
        need(7);
        const int x = n(1), y = n(2), w = n(3), h = n(4);
        if (static_cast<long>(w) * h > static_cast<long>(kMaxSide) * kMaxSide)
            Fail("area out of range");
        const char key = Key(words[5]);
        const int percent = n(6);
        std::uint32_t seed = static_cast<std::uint32_t>(n(7)) * 2654435761u + 1;
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) {
                // Advances for every pixel, drawn or not, so a sprinkle partly off the sheet keeps
                // its pattern on the rest.
                seed = seed * 1103515245u + 12345u;
                // Uses the upper bits because the low bits of such a generator repeat after short
                // cycles. A percentage of 0 draws nothing and 100 fills the area.
                if (static_cast<int>((seed >> 16) % 100) < percent) Plot(x + j, y + i, key);
            }
    } else if (name == "text") {
        need(5);
        // Taken from the raw line, since splitting into words would lose repeated spaces inside
        // the text.
        const std::string& raw = lines[at].text;
        std::size_t pos = 0;
        // Each round passes one word: the command, x, y, the colour and the scale. What remains,
        // trimmed, is the text to draw.
        for (int skip = 0; skip < 5; ++skip) {
            pos = raw.find_first_not_of(" \t", pos);
            pos = raw.find_first_of(" \t", pos);
        }
        const std::string text = Trimmed(raw.substr(pos == std::string::npos ? raw.size() : pos));
        Text(n(1), n(2), Key(words[3]), n(4), text);
    } else if (name == "grid") {
        need(2);
        const int x = n(1), y = n(2);
        const TColourMap map = ColourMap(words, 3);
        DrawGrid(ReadGrid(lines, at), x, y, map, false);
    } else if (name == "define") {
        need(1);
        // Defining a name again replaces its grid. The characters are not checked until the grid
        // is drawn, so its colours may be defined later.
        grids_[words[1]] = ReadGrid(lines, at);
    } else if (name == "stamp" || name == "mirror") {
        need(3);
        const auto found = grids_.find(words[1]);
        if (found == grids_.end()) Fail("no grid named " + words[1]);
        DrawGrid(found->second, n(2), n(3), ColourMap(words, 4), name == "mirror");
    } else if (name == "copy" || name == "flip") {
        need(6);
        Copy(n(1), n(2), n(3), n(4), n(5), n(6), ColourMap(words, 7), name == "flip");
    } else if (name == "replace") {
        need(5);
        const int x = n(1), y = n(2), w = n(3), h = n(4);
        // Copies the area onto itself with the colours changed. At least one change is required,
        // and the area must lie wholly on the sheet.
        Copy(x, y, w, h, x, y, ColourMap(words, 5), false);
    } else {
        Fail("unknown command " + name);
    }
}

}  // namespace zan::art
