// A picture drawn from a text source: a palette of named colours and commands that paint on
// a paletted sheet (character grids, shapes, copies, letters).
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/TBitmap.h"

namespace zan::art {

// A fault in an art source, with its file and line in the message.
class EArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TArtSheet {
public:
    // Reads and runs the source at path (and the files it includes).
    static TArtSheet FromFile(const std::string& path);
    // Runs source text; includes are found beside baseFile.
    void Run(const std::string& text, const std::string& baseFile);

    const TBitmap& Bitmap() const { return bitmap_; }

private:
    struct TLine {
        std::string file;
        int number = 0;
        std::string text;
    };
    using TGrid = std::vector<std::string>;
    using TColourMap = std::map<char, char>;

    void RunLines(const std::vector<TLine>& lines);
    void RunCommand(const std::vector<std::string>& words, const std::vector<TLine>& lines,
                    std::size_t& at);
    [[noreturn]] void Fail(const std::string& what) const;

    int Number(const std::string& word) const;
    char Key(const std::string& word) const;
    int Index(char key) const;
    TColourMap ColourMap(const std::vector<std::string>& words, std::size_t from) const;
    TGrid ReadGrid(const std::vector<TLine>& lines, std::size_t& at) const;

    void Plot(int x, int y, char key);
    char KeyAt(int x, int y) const;
    void DrawGrid(const TGrid& grid, int x, int y, const TColourMap& map, bool mirrored);
    void Copy(int sx, int sy, int w, int h, int dx, int dy, const TColourMap& map, bool mirrored);
    void Line(int x0, int y0, int x1, int y1, char key);
    void Ellipse(int cx, int cy, int rx, int ry, char key);
    void Text(int x, int y, char key, int scale, const std::string& text);

    TBitmap bitmap_;
    std::map<char, int> colours_;
    std::vector<char> keys_;  // palette index -> key
    std::map<std::string, TGrid> grids_;
    std::string where_;
    int includeDepth_ = 0;
};

}  // namespace zan::art
