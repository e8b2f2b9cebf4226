// Drawing from the system graphic: window wallpaper and frame, cursor, arrows, text, timer, icons.
#include "ui/TLcfSystemGraphic.h"

#include <algorithm>
#include <cstring>

#include "ui/TExFont.h"

namespace zan {

namespace {

// Draws interface parts out of one paletted sheet that Load fills. Windows, cursors and text are
// written as palette indices into an 8-bit target, pixel by pixel, with PixelAt and PutPixel
// guarding the bounds of source and target; arrows, timer, icons and airship shadow go to the
// board through BlitToBoard. DrawText and TextWidth both cut text with NextPiece and move by
// Advance, so measured and drawn widths agree. Glyph shapes come from the symbol sheet or the
// glyph source, their colours from swatches in the system graphic.
constexpr int kFrameLeft = 32;   // window frame region
constexpr int kCursorLeft = 64;  // cursor frame 0; frame 1 follows 32 pixels to the right
constexpr int kIconLeft = 128;   // shop icons, 8 by 8 cells
constexpr int kDigitsTop = 32;   // timer digits, colon and airship shadow
constexpr int kSwatchTop = 48;   // text colour swatches
constexpr int kGapAdvance = 3;   // byte 1
constexpr int kByteAdvance = 6;  // per byte of a character
constexpr unsigned char kGapByte = 1;

enum class TPieceKind { pkGap, pkSymbol, pkChar, pkBlank };

// One step of the text walk: what to draw and how far to move.
struct TTextPiece {
    TPieceKind kind = TPieceKind::pkChar;
    std::size_t consumed = 1;  // bytes of the text taken
    std::string_view chars;    // the character's own bytes (pkChar)
    int cell = -1;             // symbol glyph cell (pkSymbol)
    // Kept apart from consumed because "$$" takes two bytes but is only one byte wide.
    int bytes = 1;             // width in bytes for the drawing limit and the advance
};

// Needs pos < text.size(), since the byte is read unchecked. Each piece takes at least one byte,
// which is what ends the callers' loops.
TTextPiece NextPiece(const TCodePage& page, std::string_view text, std::size_t pos) {
    TTextPiece piece;
    const char byte = text[pos];
    if (static_cast<unsigned char>(byte) == kGapByte) {
        piece.kind = TPieceKind::pkGap;
        return piece;
    }
    // "$A" is symbol cell 0 and 12 pixels wide, "$$" is a single "$" of 6 pixels, and a "$" before
    // anything else or at the end is drawn as itself.
    if (byte == '$') {
        piece.chars = text.substr(pos, 1);
        if (pos + 1 < text.size()) {
            const int cell = TExFont::CellOf(text[pos + 1]);
            if (cell >= 0) {
                piece.kind = TPieceKind::pkSymbol;
                piece.cell = cell;
                piece.consumed = 2;
                piece.bytes = 2;
            } else if (text[pos + 1] == '$') {
                piece.consumed = 2;  // "$$" is one "$"
            }
        }
        return piece;
    }
    // Must come before CharLength, which answers 1 for a broken lead byte just as it does for an
    // ordinary single byte.
    if (page.IsBrokenLead(text, pos)) {
        piece.kind = TPieceKind::pkBlank;  // a lead byte without its trail shows as a space
        return piece;
    }
    const std::size_t length = page.CharLength(text, pos);
    piece.chars = text.substr(pos, length);
    piece.consumed = length;
    piece.bytes = static_cast<int>(length);
    return piece;
}

int Advance(const TTextPiece& piece) {
    return piece.kind == TPieceKind::pkGap ? kGapAdvance : kByteAdvance * piece.bytes;
}

// The four double-byte punctuation marks that may hang into the last position of a line.
bool MayHang(std::optional<char32_t> codePoint) {
    // An empty code point equals none of these, so symbols and unassigned characters never hang.
    return codePoint == U'\u3001' || codePoint == U'\u3002' || codePoint == U'\uff0c' ||
           codePoint == U'\uff0e';
}

void PutPixel(TVeloraSheet& target, int x, int y, int index) {
    if (x < 0 || y < 0 || x >= target.width() || y >= target.height()) return;
    target.Row(y)[x] = static_cast<std::uint8_t>(index);
}

}  // namespace

TLcfSystemGraphic::TLcfSystemGraphic(TGlyphSource& glyphs, const TCodePage& codePage)
    : glyphs_(glyphs),
      codePage_(codePage),
      sheet_(kWidth, kHeight),
      symbols_(TExFont::kWidth, TExFont::kHeight) {
    const std::vector<std::uint8_t>& art = TExFont::Pixels();
    // Copies 156 * 48 = 7488 bytes in one go, which relies on the sheet storing its rows without
    // padding.
    std::memcpy(symbols_.Pixels(), art.data(), art.size());
    symbols_.SetPaletteEntry(1, 255, 255, 255);
    symbols_.RecomputeColors();
}

void TLcfSystemGraphic::Load(const std::string& path, bool raiseErrors) {
    // The sheet keeps its 160 by 80 size, so every region stays addressable even when a picture
    // of another size is loaded.
    sheet_.SetSize(kWidth, kHeight);
    sheet_.LoadFromFile(path, raiseErrors);
}

int TLcfSystemGraphic::PixelAt(int x, int y) const {
    // Reads outside the sheet give index 0, which CopyBlock with skipZero treats as transparent.
    if (x < 0 || y < 0 || x >= sheet_.width() || y >= sheet_.height()) return 0;
    return sheet_.Row(y)[x];
}

std::uint32_t TLcfSystemGraphic::BackdropColor() const {
    // An entry of red 16, green 32, blue 48 gives 0x102030.
    const TPaletteEntry& entry = sheet_.palette()[PixelAt(0, kDigitsTop)];
    return (static_cast<std::uint32_t>(entry.red) << 16) |
           (static_cast<std::uint32_t>(entry.green) << 8) | entry.blue;
}

void TLcfSystemGraphic::CopyBlock(TVeloraSheet& target, int tx, int ty, int sx, int sy, int w,
                                  int h, bool skipZero) const {
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const int index = PixelAt(sx + j, sy + i);
            if (index != 0 || !skipZero) PutPixel(target, tx + j, ty + i, index);
        }
}

void TLcfSystemGraphic::DrawWindow(TVeloraSheet& target, int x, int y, int width,
                                   int height) const {
    if (width <= 0 || height <= 0) return;
    // The wallpaper goes down first, because the frame pieces skip index 0 and let it show
    // through.
    const bool stretched = wallpaperMode_ == 0;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            // Stretched over a width of 320, columns 10 to 19 all read source column 1 and column
            // 319 reads 31, so the result stays below 32. Tiled, column 33 reads 1.
            const int sx = stretched ? 32 * j / width : j % 32;
            const int sy = stretched ? 32 * i / height : i % 32;
            PutPixel(target, x + j, y + i, PixelAt(sx, sy));
        }
    // A side under 8 pixels has no room for a corner piece, so such a window gets wallpaper only.
    if (width <= 7 || height <= 7) return;
    // The count is rounded up so that no gap remains. A width of 50 gives 5 pieces covering 8 to
    // 47, and the right corner then covers 42 to 49.
    for (int i = 1; i <= (width + 7) / 8 - 2; ++i) {
        const int offset = i % 2 == 1 ? 16 : 8;
        CopyBlock(target, x + 8 * i, y, kFrameLeft + offset, 0, 8, 8, true);
        CopyBlock(target, x + 8 * i, y + height - 8, kFrameLeft + offset, 24, 8, 8, true);
    }
    for (int i = 1; i <= (height + 7) / 8 - 2; ++i) {
        const int offset = i % 2 == 1 ? 16 : 8;
        CopyBlock(target, x, y + 8 * i, kFrameLeft, offset, 8, 8, true);
        CopyBlock(target, x + width - 8, y + 8 * i, kFrameLeft + 24, offset, 8, 8, true);
    }
    // Corners come last to paint over the edge pieces that run beneath them.
    CopyBlock(target, x, y, kFrameLeft, 0, 8, 8, true);
    CopyBlock(target, x + width - 8, y, kFrameLeft + 24, 0, 8, 8, true);
    CopyBlock(target, x, y + height - 8, kFrameLeft, 24, 8, 8, true);
    CopyBlock(target, x + width - 8, y + height - 8, kFrameLeft + 24, 24, 8, 8, true);
}

void TLcfSystemGraphic::DrawCursor(TVeloraSheet& target, const TRect& rect, int frame) const {
    const int w = rect.Width();
    const int h = rect.Height();
    if (w < 8 || h < 8) return;
    // Any nonzero frame selects the second picture, at column 96.
    const int x0 = kCursorLeft + 32 * (frame != 0 ? 1 : 0);
    const int columns = (w + 7) / 8 - 2;
    const int rows = (h + 7) / 8 - 2;
    // The inside is built from 8 by 8 pieces, not stretched. For a height of 8 the count is -1 and
    // for 16 it is 0, so the loop does not run and only edges and corners are drawn.
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columns; ++j)
            CopyBlock(target, rect.left + 8 * j, rect.top + 8 * i, x0 + (j % 2 == 1 ? 16 : 8),
                      i % 2 == 1 ? 16 : 8, 8, 8, true);
    for (int i = 1; i <= columns; ++i) {
        const int sx = x0 + (i % 2 == 1 ? 16 : 8);
        CopyBlock(target, rect.left + 8 * i, rect.top, sx, 0, 8, 8, true);
        CopyBlock(target, rect.left + 8 * i, rect.bottom - 8, sx, 24, 8, 8, true);
    }
    for (int i = 1; i <= rows; ++i) {
        const int sy = i % 2 == 1 ? 16 : 8;
        CopyBlock(target, rect.left, rect.top + 8 * i, x0, sy, 8, 8, true);
        CopyBlock(target, rect.right - 8, rect.top + 8 * i, x0 + 24, sy, 8, 8, true);
    }
    CopyBlock(target, rect.left, rect.top, x0, 0, 8, 8, true);
    CopyBlock(target, rect.right - 8, rect.top, x0 + 24, 0, 8, 8, true);
    CopyBlock(target, rect.left, rect.bottom - 8, x0, 24, 8, 8, true);
    CopyBlock(target, rect.right - 8, rect.bottom - 8, x0 + 24, 24, 8, 8, true);
}

template <typename InkFn>
void TLcfSystemGraphic::PaintGlyph(TVeloraSheet& target, int x, int y, int color, InkFn ink) const {
    // A colour outside the twenty swatches would read past the picture; it falls back to 0.
    if (color < 0 || color >= kColors) color = 0;
    // Colour 13 reads from (50, 68). The 12 by 12 area ends at row 79, the last one of the sheet.
    const int swatchX = 16 * (color % 10) + 2;
    const int swatchY = kSwatchTop + 16 * (color / 10) + 4;
    const int shadow = ShadowIndex();
    for (int i = 0; i < TGlyph::kSize; ++i)
        for (int j = 0; j < TGlyph::kSize; ++j) {
            if (!ink(i, j)) continue;
            // The shadow falls one pixel right of and below its ink. That spot is visited later in
            // the scan, so any ink there overwrites the shadow and one pass is enough.
            if (shadow != 0) PutPixel(target, x + 1 + j, y + 3 + i, shadow);
            // Each ink pixel takes the swatch pixel at the same offset, so a pattern in the swatch
            // shows inside the letter.
            PutPixel(target, x + j, y + 2 + i, PixelAt(swatchX + j, swatchY + i));
        }
}

int TLcfSystemGraphic::DrawText(TVeloraSheet& target, int x, int y, int color,
                                std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const TTextPiece piece = NextPiece(codePage_, text, pos);
        pos += piece.consumed;
        if (piece.kind == TPieceKind::pkGap || piece.kind == TPieceKind::pkBlank) {
            x += Advance(piece);
            continue;
        }
        std::optional<char32_t> codePoint;
        if (piece.kind == TPieceKind::pkChar) codePoint = codePage_.ToUnicode(piece.chars);
        // On a target 100 wide, a single byte is drawn only while x < 88 and a double byte while x
        // < 82; at exactly 82 only a hanging mark is drawn.
        const int limit = target.width() - kByteAdvance * piece.bytes - kByteAdvance;
        const bool fits = x < limit || (x == limit && piece.bytes == 2 && MayHang(codePoint));
        if (fits && piece.kind == TPieceKind::pkSymbol) {
            const int left = (piece.cell % TExFont::kColumns) * TExFont::kCell;
            const int top = (piece.cell / TExFont::kColumns) * TExFont::kCell;
            PaintGlyph(target, x, y, color,
                       [&](int i, int j) { return symbols_.Row(top + i)[left + j] != 0; });
        } else if (fits && codePoint) {
            TGlyph glyph;
            const TGlyphWidth width = piece.bytes == 2 ? TGlyphWidth::gwFull : TGlyphWidth::gwHalf;
            if (glyphs_.RenderGlyph(*codePoint, width, fontChoice_, glyph))
                PaintGlyph(target, x, y, color, [&](int i, int j) { return glyph.Ink(i, j); });
        }
        // Pieces that do not fit or have no glyph still move x, so the result is the starting x
        // plus TextWidth.
        x += Advance(piece);
    }
    return x;
}

// "A$B" gives 6 + 12 = 18.
int TLcfSystemGraphic::TextWidth(std::string_view text) const {
    int width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const TTextPiece piece = NextPiece(codePage_, text, pos);
        pos += piece.consumed;
        width += Advance(piece);
    }
    return width;
}

void TLcfSystemGraphic::BlitToBoard(TVeloraBoard& board, int x, int y, const TRect& source,
                                    int opacity) {
    // The sheet is also reachable through sheet(), so its own transparency and opacity are put
    // back after the draw.
    const bool transparent = sheet_.transparent;
    const int previousOpacity = sheet_.opacity;
    sheet_.transparent = true;
    sheet_.opacity = opacity;
    board.DrawSheet(x, y, sheet_, source);
    sheet_.transparent = transparent;
    sheet_.opacity = previousOpacity;
}

void TLcfSystemGraphic::DrawMoreAboveArrow(TVeloraBoard& board, int x, int y) {
    // The arrows sit in the middle of the window frame region, which DrawWindow does not use: it
    // reads only the outer ring of 8 by 8 cells.
    BlitToBoard(board, x, y, RectOfSize(40, 8, 16, 8));
}

void TLcfSystemGraphic::DrawMoreBelowArrow(TVeloraBoard& board, int x, int y) {
    BlitToBoard(board, x, y, RectOfSize(40, 16, 16, 8));
}

void TLcfSystemGraphic::DrawTimer(TVeloraBoard& board, int x, int y, int frames) {
    // Negative times show as zero and minutes stop at 99, so the display keeps its five cells.
    frames = std::max(frames, 0);
    // 60 frames make a second: 5445 frames give minute 1 and second 30, shown as 01:30.
    const int minutes = std::min(frames / 3600, 99);
    const int seconds = frames / 60 % 60;
    const int digits[4] = {minutes / 10, minutes % 10, seconds / 10, seconds % 10};
    // The jump from 8 to 24 leaves the cell at 16 free for the colon.
    const int offsets[4] = {0, 8, 24, 32};
    for (int k = 0; k < 4; ++k)
        BlitToBoard(board, x + offsets[k], y, RectOfSize(32 + 8 * digits[k], kDigitsTop, 8, 16));
    // The colon shows only in the upper half of each 60-frame count, so it blinks once a second.
    // Its cell at 112 follows the digit 9.
    if (frames % 60 >= 30) BlitToBoard(board, x + 16, y, RectOfSize(112, kDigitsTop, 8, 16));
}

void TLcfSystemGraphic::DrawShopIcon(TVeloraBoard& board, int x, int y, int frame, int kind) {
    // frame picks the column and kind the row. Both must stay within 0 to 3 to remain in the icon
    // region above the digits row.
    BlitToBoard(board, x, y, RectOfSize(kIconLeft + 8 * frame, 8 * kind, 8, 8));
}

void TLcfSystemGraphic::DrawAirshipShadow(TVeloraBoard& board, int x, int y, int strength) {
    // Full strength, 256, gives an opacity of 64; the clamp covers strengths outside the expected
    // range.
    const int opacity = std::clamp(strength / 4, 0, 255);
    BlitToBoard(board, x, y, RectOfSize(128, kDigitsTop, 16, 16), opacity);
    // Drawn at the same place as the first picture, so the two overlay each other instead of lying
    // side by side.
    BlitToBoard(board, x, y, RectOfSize(144, kDigitsTop, 16, 16), opacity);
}

}  // namespace zan
