// Sheet storage, colour table, loading and the sheet-to-sheet operations.
#include "graphics/TVeloraSheet.h"

#include <algorithm>
#include <cstring>

#include "graphics/VeloraBlit.h"
#include "graphics/VeloraColor.h"
#include "graphics/VeloraErrors.h"
#include "graphics/VeloraPicture.h"
#include "graphics/VeloraResources.h"

namespace zan {

// Keeps a picture as 8-bit palette indices plus a derived table of 256 board colours, and loads,
// edits and compares it. File and resource loads run through LoadGuarded into LoadFromBitmap,
// which clips the pixels in, takes the palette and ends in RecomputeColors. Mirroring, filling and
// sheet-to-sheet copies work on indices alone and leave palette and table as they are. The
// constructors and the move assignment point both colour controls at this sheet, and View hands
// the blits pointers to pixels and table.
TVeloraSheet::TVeloraSheet() {
    Rebind();
}

TVeloraSheet::TVeloraSheet(int width, int height) {
    Rebind();
    SetSize(width, height);
}

// The copied controls still carry the other sheet's owner pointer, so without Rebind a tone change
// here would rebuild the other sheet's table.
TVeloraSheet::TVeloraSheet(const TVeloraSheet& other) : TVeloraSheetState(other) {
    Rebind();
}

TVeloraSheet& TVeloraSheet::operator=(const TVeloraSheet& other) {
    if (this != &other) {
        // The copy is built before anything here changes, so if its allocation throws, this sheet
        // keeps its content.
        TVeloraSheet copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Moving only copies the plain integers, so the source's size is zeroed by hand; left alone, its
// Row would count into an empty vector.
TVeloraSheet::TVeloraSheet(TVeloraSheet&& other) noexcept : TVeloraSheetState(std::move(other)) {
    other.width_ = other.height_ = 0;  // its pixels have gone
    Rebind();
}

TVeloraSheet& TVeloraSheet::operator=(TVeloraSheet&& other) noexcept {
    if (this != &other) {
        TVeloraSheetState::operator=(std::move(other));
        other.width_ = other.height_ = 0;
    }
    Rebind();
    return *this;
}

void TVeloraSheet::Rebind() {
    toneA.owner_ = this;
    toneB.owner_ = this;
}

void TVeloraSheet::SetSize(int w, int h) {
    if (w == width_ && h == height_) return;
    w = std::max(w, 0);
    h = std::max(h, 0);
    // The product is taken in size_t, since 50000 by 50000 would overflow int. A negative side has
    // become 0 by now, which gives no pixels.
    pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    width_ = w;
    height_ = h;
}

void TVeloraSheet::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    palette_.fill({});
    colorTable_.fill(0);
}

void TVeloraSheet::FreePixels() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
}

void TVeloraSheet::SetPaletteEntry(int index, int red, int green, int blue) {
    if (index < 0 || index > 255) return;
    palette_[index] = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                       static_cast<std::uint8_t>(blue), palette_[index].reserved};
}

void TVeloraSheet::RecomputeColors() {
    // The palette is only read, so repeated tone changes start from the same source colours and do
    // not build up rounding loss.
    for (int i = 0; i < 256; ++i)
        colorTable_[i] = MakeTableEntry(palette_[i], toneA, toneB, brightness_);
}

void TVeloraSheet::ShiftHue(int degrees) {
    if (degrees != 0) {
        // Entry 0 is left out because it is the transparent index. The turn is written into the
        // palette itself, so a second call starts from the already turned colours.
        for (int i = 1; i < 256; ++i) palette_[i] = ShiftHueOf(palette_[i], degrees);
    }
    RecomputeColors();
}

void TVeloraSheet::MatchBrightness(int boardBrightness) {
    if (brightness_ == boardBrightness) return;
    brightness_ = boardBrightness;
    RecomputeColors();
}

void TVeloraSheet::LoadFromBitmap(const TBitmap& bitmap, int originX, int originY) {
    if (bitmap.bitsPerPixel != 8) throw EVeloraError(kImageFormatIllegal);
    if (autoSize) SetSize(bitmap.width, bitmap.height);
    // Clipped like a sheet copy, so an origin outside the bitmap cannot read outside it.
    TBlitArea a;
    // The origin picks which part of the bitmap lands at the sheet's top-left. For a 32 by 32
    // sheet, a 40 by 40 bitmap and origin (16, 16), a 24 by 24 block is copied and the other sheet
    // pixels stay as they were.
    if (ClipBlit(bitmap.width, bitmap.height, width_, height_,
                 RectOfSize(originX, originY, width_, height_), 0, 0, a)) {
        for (int j = 0; j < a.h; ++j)
            std::memcpy(Row(a.dy + j) + a.dx, bitmap.Row(a.sy + j) + a.sx, a.w);
    }
    palette_ = bitmap.palette;
    RecomputeColors();
}

template <typename Load>
void TVeloraSheet::LoadGuarded(bool raiseErrors, Load load) {
    Clear();
    try {
        load();
    } catch (const std::exception&) {
        // Drops whatever the load had stored before it failed; the size is not restored if
        // autoSize had already changed it.
        Clear();
        if (raiseErrors) throw;
    }
}

void TVeloraSheet::LoadFromFile(const std::string& path, int originX, int originY,
                                bool raiseErrors) {
    // An empty path gives a blank sheet and is not an error, so raiseErrors plays no part.
    if (path.empty()) {
        Clear();
        return;
    }
    LoadGuarded(raiseErrors, [&] { LoadFromBitmap(ReadPictureFile(path), originX, originY); });
}

void TVeloraSheet::LoadFromBitmapResource(const std::string& name, bool raiseErrors) {
    LoadGuarded(raiseErrors, [&] {
        TBitmap bitmap = ReadPicture(FindPictureResource(name, kBitmapResource));
        // LoadFromBitmap would accept an empty 8-bit bitmap and copy nothing, so emptiness is
        // turned into an error here.
        if (bitmap.Empty()) throw EVeloraError(kBitmapEmpty);
        LoadFromBitmap(bitmap, 0, 0);
    });
}

void TVeloraSheet::LoadFromXyzResource(const std::string& name, bool raiseErrors) {
    LoadGuarded(raiseErrors, [&] {
        TBitmap bitmap = ReadXyz(FindPictureResource(name, kXyzResource));
        if (bitmap.Empty()) throw EVeloraError(kBitmapEmpty);
        LoadFromBitmap(bitmap, 0, 0);
    });
}

void TVeloraSheet::MirrorX() {
    for (int y = 0; y < height_; ++y) std::reverse(Row(y), Row(y) + width_);
}

namespace {

// The rectangle held to the sheet; a sheet test on a rectangle looks only at real pixels.
TRect Inside(const TRect& r, int width, int height) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
            std::min(r.bottom, height)};
}

}  // namespace

bool TVeloraSheet::SameContent(const TRect& a, const TRect& b) const {
    // 64-bit sizes, so that no rectangle can overflow the comparison.
    const auto width = [](const TRect& r) { return static_cast<long long>(r.right) - r.left; };
    const auto height = [](const TRect& r) { return static_cast<long long>(r.bottom) - r.top; };
    if (width(a) != width(b) || height(a) != height(b)) return false;
    if (a.Empty()) return true;
    // Rectangles reaching off the sheet compare as different rather than reading outside.
    if (Inside(a, width_, height_) != a || Inside(b, width_, height_) != b) return false;
    for (int j = 0; j < a.Height(); ++j) {
        if (std::memcmp(Row(a.top + j) + a.left, Row(b.top + j) + b.left, a.Width()) != 0)
            return false;
    }
    return true;
}

namespace {

// Whether every pixel of the part of `rect` on the sheet satisfies `test`.
template <typename TTest>
bool AllPixels(const TVeloraSheet& sheet, const TRect& rect, TTest test) {
    const TRect r = Inside(rect, sheet.width(), sheet.height());
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* row = sheet.Row(y);
        if (!std::all_of(row + r.left, row + r.right, test)) return false;
    }
    return true;
}

}  // namespace

bool TVeloraSheet::AllTransparent(const TRect& rect) const {
    // Looks at the index alone, whatever the transparent flag says.
    return AllPixels(*this, rect, [](std::uint8_t p) { return p == 0; });
}

bool TVeloraSheet::NoneTransparent(const TRect& rect) const {
    return AllPixels(*this, rect, [](std::uint8_t p) { return p != 0; });
}

void TVeloraSheet::FillRect(const TRect& rect, int index) {
    const TRect r = Inside(rect, width_, height_);
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(Row(y) + r.left, Row(y) + r.right, static_cast<std::uint8_t>(index));
}

void TVeloraSheet::CopyFrom(int x, int y, const TRect& sourceRect, const TVeloraSheet& source) {
    TBlitArea a;
    if (!ClipBlit(source.width_, source.height_, width_, height_, sourceRect, x, y, a)) return;
    // A copy within one sheet reads from a snapshot so overlapping rectangles stay intact.
    TVeloraSheet snapshot;
    // Only size and pixels go into the snapshot; transparency is still read from source below,
    // because the snapshot's own flag keeps its default of false.
    const TVeloraSheet* from = &source;
    if (from == this) {
        snapshot.width_ = width_;
        snapshot.height_ = height_;
        snapshot.pixels_ = pixels_;
        from = &snapshot;
    }
    for (int j = 0; j < a.h; ++j) {
        const std::uint8_t* src = from->Row(a.sy + j) + a.sx;
        std::uint8_t* dst = Row(a.dy + j) + a.dx;
        if (source.transparent) {
            for (int i = 0; i < a.w; ++i)
                if (src[i] != 0) dst[i] = src[i];
        } else {
            std::memcpy(dst, src, a.w);
        }
    }
}

TSheetView TVeloraSheet::View() const {
    // The view borrows its pointers, so it must not outlive the sheet or a change of its pixel
    // storage, as made by SetSize or FreePixels. The clamp holds the public opacity field to the
    // range the blend factors rely on.
    return {pixels_.data(),
            width_,
            height_,
            width_,
            colorTable_.data(),
            transparent,
            std::clamp(opacity, 0, 255)};
}

}  // namespace zan
