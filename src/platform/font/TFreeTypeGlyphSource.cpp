// The FreeType glyph source: one-bit glyphs from 12-pixel fonts and their fallbacks, cached.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/font/TGlyphSource.h"
#include "platform/font/TTextConverter.h"

namespace zan {

namespace {

// How a font numbers its characters.
enum class TFontCoding { fcUnicode, fcJis0208, fcJis0201, fcKsc5601 };

// FreeType hands out raw handles that must go back through its own calls; unique_ptr skips the
// deleter while the pointer is null.
struct TLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
// A face has to be released before its library, because FT_Done_FreeType destroys the faces still
// open in it and a later FT_Done_Face would touch freed memory.
struct TFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using TLibraryPtr = std::unique_ptr<FT_LibraryRec_, TLibraryDeleter>;
using TFacePtr = std::unique_ptr<FT_FaceRec_, TFaceDeleter>;

// No font file we use unpacks to more; a larger one is refused.
constexpr std::size_t kMaxFontBytes = 64u << 20;

// Scalable fonts sit on the baseline of the 12-pixel bitmap fonts.
constexpr int kScalableAscent = 10;

// One opened font with what Draw needs to place its glyphs. The bytes stand before the face
// because members are destroyed in reverse order, so the face goes first and never points into a
// freed buffer.
struct TFontFace {
    std::vector<FT_Byte> bytes;  // the unpacked file of a compressed font; outlives face
    TFacePtr face;
    // Set by Load from the font's charset property; it decides how FontCode translates a code
    // point.
    TFontCoding coding = TFontCoding::fcUnicode;
    // The baseline's distance from the top of the cell in pixels: a glyph whose top lies 9 pixels
    // above the baseline starts in row 10 - 9 = 1.
    int ascent = 10;
    // Fallback fonts are drawn from other designs: their glyphs are moved into the cell so that
    // marks and tall letters are not cut off.
    bool fitToCell = false;
};

// A fallback font, opened when a character first needs it.
struct TFallback {
    std::string path;  // empty: not installed
    // Set before the first attempt to load, so a file that cannot be read is tried once and not
    // again for each missing character.
    bool tried = false;
    std::optional<TFontFace> font;
};

// A default font file and the Debian package that installs it.
struct TDefaultFont {
    const char* file;
    const char* package;
};
// With no halfWidthFile configured this file must exist, or the constructor throws; the other
// three defaults may be absent one by one.
constexpr TDefaultFont kHalfWidth{"6x12.pcf.gz", "xfonts-base"};
constexpr TDefaultFont kHalfWidthKana{"shnm6x12r.pcf.gz", "xfonts-shinonome"};
constexpr TDefaultFont kGothic{"shnmk12.pcf.gz", "xfonts-shinonome"};
constexpr TDefaultFont kMincho{"shnmk12min.pcf.gz", "xfonts-shinonome"};

// Compares without regard to case, but folds text alone, so the prefix must be given in capitals:
// "jisx0208.1983" matches "JISX0208".
bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Finds a glyph in three stages: RenderGlyph looks in the cache, Render walks the four main fonts
// in an order set by the width, and then the fallback chain of the chosen face. For each font Draw
// turns the code point into the font's own number with FontCode, lets FreeType rasterise it and
// copies the pixels into the 12 by 12 cell. Main fonts are opened in the constructor, which
// reports problems by EFontError; fallbacks are opened on demand and skipped when unreadable.
class TFreeTypeGlyphSource : public TGlyphSource {
public:
    explicit TFreeTypeGlyphSource(const TFontConfig& config)
        : toJis_("UTF-32LE", "EUC-JP-MS"), toKsc_("UTF-32LE", "EUC-KR") {
        // The raw handle goes into library_ at once, so that an exception from one of the Open
        // calls below still releases the library.
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) throw EFontError("Cannot start the font engine");
        library_.reset(library);
        half_ = Open(config, config.halfWidthFile, kHalfWidth, true);
        kana_ = Open(config, config.halfWidthKanaFile, kHalfWidthKana, false);
        gothic_ = Open(config, config.gothicFile, kGothic, false);
        mincho_ = Open(config, config.minchoFile, kMincho, false);
        // One of the two full-width faces is enough, since Render tries the other one when the
        // chosen face lacks a character.
        if (!gothic_ && !mincho_)
            throw EFontError(std::string("Font file not found: ") + kGothic.file +
                             " (install the " + "Debian package " + kGothic.package + ")");
        // This resolves paths without opening any font; Opened does that when a character first
        // needs it.
        gothicFallbacks_ = Fallbacks(config, config.gothicFallbacks);
        minchoFallbacks_ = Fallbacks(config, config.minchoFallbacks);
    }

    bool RenderGlyph(char32_t codePoint, TGlyphWidth width, int fontChoice,
                     TGlyph& glyph) override {
        // Packs the request into one number: the code point above two low bits, bit 1 for full
        // width and bit 0 for the mincho choice. A full-width "A" (0x41) in mincho gives 0x104 + 2
        // + 1 = 0x107. Font choices 1 and 5 share an entry, as both mean mincho.
        const std::uint64_t key = (static_cast<std::uint64_t>(codePoint) << 2) |
                                  (width == TGlyphWidth::gwFull ? 2u : 0u) |
                                  (fontChoice != 0 ? 1u : 0u);
        // Misses are stored as well, as an empty optional, so that a character no font has does
        // not walk all fonts and fallbacks again.
        auto found = cache_.find(key);
        if (found == cache_.end())
            found = cache_.emplace(key, Render(codePoint, width, fontChoice)).first;
        // On a miss the caller's glyph is cleared, not left with its former shape.
        glyph = found->second.value_or(TGlyph{});
        return found->second.has_value();
    }

private:
    // Settles the path in one of two ways: a name with a slash is taken as it is, another name or
    // the default file is searched through fontFolders. A file named in the configuration must
    // exist, whatever required says; required matters for a missing default alone.
    std::optional<TFontFace> Open(const TFontConfig& config, const std::string& named,
                                  const TDefaultFont& fallback, bool required) {
        std::string path;
        if (!named.empty() && named.find('/') != std::string::npos) {
            path = named;
            if (!std::filesystem::exists(path)) throw EFontError("Cannot open font file " + path);
        } else {
            const std::string file = named.empty() ? fallback.file : named;
            // The first folder that holds the file wins, so the order of fontFolders is a
            // priority.
            for (const std::string& folder : config.fontFolders) {
                std::filesystem::path candidate = std::filesystem::path(folder) / file;
                if (std::filesystem::exists(candidate)) {
                    path = candidate.string();
                    break;
                }
            }
            if (path.empty()) {
                if (!named.empty()) throw EFontError("Cannot open font file " + named);
                if (!required) return std::nullopt;
                throw EFontError(std::string("Font file not found: ") + fallback.file +
                                 " (install the Debian package " + fallback.package + ")");
            }
        }
        // A file that was found but cannot be loaded is an error even for an optional font;
        // absence is the one thing tolerated.
        std::optional<TFontFace> result = Load(path);
        if (!result) throw EFontError("Cannot read font file " + path);
        return result;
    }

    // Opens a font, picks its character map and sets the 12-pixel size. It returns nothing on
    // failure and leaves the verdict to the caller: Open throws, Opened passes over the font.
    std::optional<TFontFace> Load(const std::string& path) const {
        TFontFace result;
        FT_Face face = nullptr;
        if (path.ends_with(".gz")) {
            // FreeType reads a compressed font as a stream and starts it over for every glyph
            // that lies before the last one read: unpacked once, glyphs come in any order.
            std::optional<std::vector<FT_Byte>> bytes = Gunzip(path);
            if (!bytes) return std::nullopt;
            // FreeType reads from this buffer for as long as the face lives. Moving the TFontFace
            // afterwards hands over the same heap block, so the face's pointer stays valid.
            result.bytes = std::move(*bytes);
            if (FT_New_Memory_Face(library_.get(), result.bytes.data(),
                                   static_cast<FT_Long>(result.bytes.size()), 0, &face) != 0)
                return std::nullopt;
        } else if (FT_New_Face(library_.get(), path.c_str(), 0, &face) != 0) {
            return std::nullopt;
        }
        // Ownership passes to result here, before the checks below, so that an early return closes
        // the face.
        result.face.reset(face);
        result.coding = CodingOf(face);
        // A font numbered by a JIS or KS set keeps its own map, because FontCode supplies codes in
        // that numbering. Others need a Unicode map; a face that offers none, or has no maps at
        // all, is refused.
        if (result.coding != TFontCoding::fcUnicode && face->num_charmaps > 0)
            FT_Set_Charmap(face, face->charmaps[0]);
        else if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
            return std::nullopt;
        // Width 0 means the same as the height. A bitmap font without a strike of the requested
        // size fails here and falls back to its first strike.
        if (FT_Set_Pixel_Sizes(face, 0, TGlyph::kSize) != 0 && face->num_fixed_sizes > 0)
            FT_Select_Size(face, 0);
        // FreeType gives the ascender in 64ths of a pixel, so 640 >> 6 is 10 rows.
        result.ascent = FT_IS_SCALABLE(face) ? kScalableAscent
                                             : static_cast<int>(face->size->metrics.ascender >> 6);
        return result;
    }

    // Unpacks a whole gzip file into memory. An unreadable, empty, oversized, damaged or truncated
    // file gives nothing, never a partial font.
    static std::optional<std::vector<FT_Byte>> Gunzip(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::vector<char> packed((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        if (packed.empty() || packed.size() > kMaxFontBytes) return std::nullopt;
        z_stream z{};
        // Adding 16 to the window bits makes zlib expect a gzip header and trailer in place of its
        // own format.
        if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
        z.next_in = reinterpret_cast<Bytef*>(packed.data());
        z.avail_in = static_cast<uInt>(packed.size());
        std::vector<FT_Byte> out;
        int status = Z_OK;
        // The output grows by four times the packed size or 64 KiB, whichever is more: 100,000
        // packed bytes add 400,000 per round. Input that ends too early makes inflate return
        // something other than Z_OK, which ends the loop.
        while (status == Z_OK && out.size() < kMaxFontBytes) {
            const std::size_t done = out.size();
            out.resize(done + std::max<std::size_t>(packed.size() * 4, 1 << 16));
            z.next_out = out.data() + done;
            z.avail_out = static_cast<uInt>(out.size() - done);
            status = inflate(&z, Z_NO_FLUSH);
            // Cuts off what inflate left unused, so that the size is again the count of real bytes
            // and the next round continues there.
            out.resize(out.size() - z.avail_out);
        }
        inflateEnd(&z);
        // Anything but a proper end of stream counts as failure, including a loop stopped by the
        // size limit.
        if (status != Z_STREAM_END) return std::nullopt;
        return out;
    }

    // The fallback chain of one face; a file named in both chains is opened once.
    std::vector<TFallback*> Fallbacks(const TFontConfig& config,
                                      const std::vector<std::string>& names) {
        std::vector<TFallback*> chain;
        for (const std::string& name : names) {
            std::string path;
            if (!name.empty() && name.front() == '/') {
                // An absolute path is checked directly; a relative name such as
                // "unifont/unifont.otf" is joined to the folders in turn, and the first hit
                // counts.
                if (std::filesystem::exists(name)) path = name;
            } else {
                for (const std::string& folder : config.fontFolders) {
                    std::filesystem::path candidate = std::filesystem::path(folder) / name;
                    if (std::filesystem::exists(candidate)) {
                        path = candidate.string();
                        break;
                    }
                }
            }
            if (path.empty()) continue;
            // The map makes one entry per path, so both chains point to the same TFallback when
            // they name the same file, and opening it for one serves the other.
            chain.push_back(&fallbacks_[path]);
            chain.back()->path = path;
        }
        return chain;
    }

    // Opens the fallback on its first use and gives null when it cannot be read, on that call and
    // on later ones.
    const TFontFace* Opened(TFallback& fallback) {
        if (!fallback.tried) {
            fallback.tried = true;
            fallback.font = Load(fallback.path);
            if (fallback.font) fallback.font->fitToCell = true;
        }
        return Face(fallback.font);
    }

    // FreeType answers the charset query for BDF and PCF fonts; for other formats it fails and the
    // font is treated as Unicode. So is a bitmap font with a registry not listed here.
    static TFontCoding CodingOf(FT_Face face) {
        const char* encoding = nullptr;
        const char* registry = nullptr;
        if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) == 0 && registry != nullptr) {
            if (StartsWith(registry, "JISX0208")) return TFontCoding::fcJis0208;
            if (StartsWith(registry, "JISX0201")) return TFontCoding::fcJis0201;
            if (StartsWith(registry, "KSC5601")) return TFontCoding::fcKsc5601;
        }
        return TFontCoding::fcUnicode;
    }

    // The font's own number for codePoint, or nothing when its character set lacks it.
    std::optional<FT_ULong> FontCode(const TFontFace& font, char32_t codePoint) const {
        switch (font.coding) {
            case TFontCoding::fcUnicode:
                return codePoint;
            case TFontCoding::fcJis0201:
                if (codePoint >= 0x20 && codePoint < 0x7F) return codePoint;
                // Half-width katakana move as a block: U+FF61 becomes 0xA1 and U+FF9F becomes
                // 0xDF.
                if (codePoint >= 0xFF61 && codePoint <= 0xFF9F) return codePoint - 0xFF61 + 0xA1;
                return std::nullopt;
            case TFontCoding::fcJis0208:
            case TFontCoding::fcKsc5601: {
                // The converters read UTF-32LE, so the code point is laid out lowest byte first:
                // U+3042 becomes 42 30 00 00.
                std::string utf32(4, '\0');
                for (int i = 0; i < 4; ++i)
                    utf32[i] = static_cast<char>(
                        (static_cast<std::uint32_t>(codePoint) >> (8 * i)) & 0xFF);
                const TTextConverter& to = font.coding == TFontCoding::fcJis0208 ? toJis_ : toKsc_;
                std::optional<std::string> euc = to.Convert(utf32);
                // Double-byte characters of the wanted set take two EUC bytes. ASCII gives one
                // byte and JIS X 0212 gives three, and neither is in these fonts.
                if (!euc || euc->size() != 2) return std::nullopt;
                const auto high = static_cast<unsigned char>((*euc)[0]);
                const auto low = static_cast<unsigned char>((*euc)[1]);
                if (high < 0xA1 || low < 0xA1) return std::nullopt;  // half-width kana, not here
                // EUC is the set's own code with the top bit of both bytes set; clearing them
                // gives the font's number. U+3042 is A4 A2 in EUC-JP and so 0x2422.
                return ((high & 0x7Fu) << 8) | (low & 0x7Fu);
            }
        }
        return std::nullopt;
    }

    // Adds the font's shape to glyph and returns whether the font has the character. All failures
    // return before the first pixel is written, which lets Render pass the same empty glyph from
    // font to font. A blank character such as a space succeeds without ink.
    bool Draw(const TFontFace& font, char32_t codePoint, TGlyphWidth width, TGlyph& glyph) const {
        std::optional<FT_ULong> code = FontCode(font, codePoint);
        if (!code) return false;
        FT_Face face = font.face.get();
        const FT_UInt index = FT_Get_Char_Index(face, *code);
        // Index 0 is the font's "missing character" box; refusing it lets the next font have its
        // turn.
        if (index == 0) return false;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) !=
            0)
            return false;
        // The slot belongs to the face and is overwritten by the next load, so the pixels are
        // copied out below.
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        int left = slot->bitmap_left;
        // bitmap_top counts upwards from the baseline while rows count downwards from the top of
        // the cell, hence the subtraction.
        int top = font.ascent - slot->bitmap_top;
        if (font.fitToCell) {
            const int cell = width == TGlyphWidth::gwFull ? TGlyph::kSize : TGlyph::kSize / 2;
            left = Fit(left, static_cast<int>(bitmap.width), cell);
            top = Fit(top, static_cast<int>(bitmap.rows), TGlyph::kSize);
        }
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + static_cast<int>(row);
            // Ink outside the cell is dropped; without this test and the one for x the row array
            // and the shift would leave their ranges.
            if (y < 0 || y >= TGlyph::kSize) continue;
            const unsigned char* line =
                bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + static_cast<int>(column);
                if (x < 0 || x >= TGlyph::kSize) continue;
                // One-bit bitmaps hold the leftmost pixel in the highest bit, TGlyph in the
                // lowest, so the bits are reversed on the way. Other bitmaps are read as one byte
                // per pixel and count as ink from 128 up.
                bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                               ? ((line[column / 8] >> (7 - column % 8)) & 1) != 0
                               : line[column] >= 128;
                if (ink) glyph.rows[y] |= static_cast<std::uint16_t>(1u << x);
            }
        }
        return true;
    }

    // Where a piece of size length starts so that it lies inside [0, cell), or at 0 when it
    // is larger.
    static int Fit(int start, int length, int cell) {
        // Besides placing an oversized piece, this return keeps the upper bound of the clamp from
        // falling below 0. A piece of length 4 in a cell of 12 starts at 8 at the latest, so a
        // start of 10 becomes 8.
        if (length >= cell) return 0;
        return std::clamp(start, 0, cell - length);
    }

    // Returns the first shape found. Half-width requests begin with the 6-pixel fonts and
    // full-width ones with the chosen face, but either can end up with a font of the other kind
    // before the fallbacks are asked.
    std::optional<TGlyph> Render(char32_t codePoint, TGlyphWidth width, int fontChoice) {
        const TFontFace* chosen = Face(fontChoice == 0 ? gothic_ : mincho_);
        const TFontFace* other = Face(fontChoice == 0 ? mincho_ : gothic_);
        const TFontFace* half = Face(half_);
        const TFontFace* kana = Face(kana_);
        const std::array<const TFontFace*, 4> order = width == TGlyphWidth::gwHalf
                                                          ? std::array{half, kana, chosen, other}
                                                          : std::array{chosen, other, half, kana};
        TGlyph glyph;
        for (const TFontFace* font : order) {
            if (font != nullptr && Draw(*font, codePoint, width, glyph)) return glyph;
        }
        for (TFallback* fallback : fontChoice == 0 ? gothicFallbacks_ : minchoFallbacks_) {
            const TFontFace* font = Opened(*fallback);
            if (font != nullptr && Draw(*font, codePoint, width, glyph)) return glyph;
        }
        return std::nullopt;
    }

    static const TFontFace* Face(const std::optional<TFontFace>& font) {
        return font ? &*font : nullptr;
    }

    // Declared before the fonts so that it is destroyed after them, as the faces need a living
    // library.
    TLibraryPtr library_;
    TTextConverter toJis_;
    TTextConverter toKsc_;
    std::optional<TFontFace> half_, kana_, gothic_, mincho_;
    std::map<std::string, TFallback> fallbacks_;  // by path; std::map keeps their addresses
    std::vector<TFallback*> gothicFallbacks_, minchoFallbacks_;
    // Keyed as in RenderGlyph; entries are never removed, an empty one meaning that no font has
    // the character.
    std::unordered_map<std::uint64_t, std::optional<TGlyph>> cache_;
};

}  // namespace

std::unique_ptr<TGlyphSource> MakeFreeTypeGlyphSource(const TFontConfig& config) {
    return std::make_unique<TFreeTypeGlyphSource>(config);
}

}  // namespace zan
