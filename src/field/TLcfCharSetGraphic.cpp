// Character-set pictures and character frames.
#include "field/TLcfCharSetGraphic.h"

#include <algorithm>
#include <cctype>

#include "core/TResourceLookup.h"
#include "graphics/TVeloraBoard.h"

namespace zan {

namespace {

// Caches 288 by 256 character sheets by name, ignoring case, and draws single 24 by 32 frames from
// them. LoadCharSet returns the index that DrawCharacterFrame takes. ClearUsedMarks, fresh loads
// and then PruneCache drop sheets no longer in use; pruning shifts later entries, so indexes taken
// before it may no longer fit.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
               return std::tolower(static_cast<unsigned char>(p)) ==
                      std::tolower(static_cast<unsigned char>(q));
           });
}

}  // namespace

int TLcfCharSetGraphic::CharSetIndex(const std::string& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (SameName(entries_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

int TLcfCharSetGraphic::LoadCharSet(const std::string& name) {
    // A hit has to be marked too, or PruneCache could drop a sheet that was just asked for.
    if (const int index = CharSetIndex(name); index >= 0) {
        entries_[index].used = true;
        return index;
    }
    TVeloraSheet picture(288, 256);
    picture.LoadFromFile(lookup_.FindResourceFile(name, "CharSet", kPictureExtensions), false);
    return AddCharSet(name, picture);
}

// Does not look for the name first: a repeated name adds a second entry, and CharSetIndex keeps
// finding the earlier one.
int TLcfCharSetGraphic::AddCharSet(const std::string& name, const TVeloraSheet& picture) {
    auto sheet = std::make_unique<TVeloraSheet>(288, 256);
    const TPalette& palette = picture.palette();
    for (int i = 0; i < 256; ++i) {
        sheet->SetPaletteEntry(i, palette[i].red, palette[i].green, palette[i].blue);
    }
    sheet->CopyFrom(0, 0, picture.Bounds(), picture);
    sheet->RecomputeColors();
    entries_.push_back({name, std::move(sheet), true});
    return static_cast<int>(entries_.size()) - 1;
}

void TLcfCharSetGraphic::ClearUsedMarks() {
    for (TEntry& entry : entries_) entry.used = false;
}

void TLcfCharSetGraphic::PruneCache() {
    // Goes from the oldest entry on and never removes the last one. After an erase the next entry
    // has moved to i, so i stays.
    for (std::size_t i = 0; i + 1 < entries_.size();) {
        if (entries_.size() < kKeptNames) return;
        if (!entries_[i].used) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

TRect TLcfCharSetGraphic::FrameRect(int pattern, int facing, int character) {
    // Pattern 3 shows the middle frame again, so counting 0 to 3 draws 0, 1, 2, 1. Character 5,
    // facing 2, pattern 3 gives left 72 + 24 = 96 and top 128 + 64 = 192.
    const int frame = pattern == 3 ? 1 : std::clamp(pattern, 0, 2);
    const int left = 72 * (character % 4) + 24 * frame;
    const int top = 128 * (character / 4) + 32 * facing;
    return RectOfSize(left, top, 24, 32);
}

void TLcfCharSetGraphic::DrawCharacterFrame(TVeloraBoard& board, int x, int y, int bush,
                                            int pattern, int facing, int character,
                                            int cacheIndex) {
    // A failed lookup's -1 simply draws nothing.
    if (cacheIndex < 0 || cacheIndex >= size()) return;
    TVeloraSheet& sheet = *entries_[cacheIndex].sheet;
    sheet.transparent = transparent_;
    const TRect cell = FrameRect(pattern, facing, character & 7);
    // Transparency 0 gives 255, 3 gives 165 and 7 gives 45, so even the highest step stays faintly
    // visible.
    const int alpha = 255 - 30 * std::clamp(transparency_, 0, 7);
    // Draws a band of the frame's rows; x is the middle of the figure and y its lower edge.
    auto part = [&](int firstRow, int rows, int opacity) {
        sheet.opacity = opacity;
        board.DrawSheet(x - 12, y - 32 + firstRow, sheet,
                        {cell.left, cell.top + firstRow, cell.right, cell.top + firstRow + rows});
    };
    // The bush level sets how many lower rows are drawn at half opacity: 11, 16 or all 32.
    switch (bush) {
        case 1:
            part(0, 21, alpha);
            part(21, 11, alpha / 2);
            break;
        case 2:
            part(0, 16, alpha);
            part(16, 16, alpha / 2);
            break;
        case 3:
            part(0, 32, alpha / 2);
            break;
        default:
            part(0, 32, alpha);
            break;
    }
    // The sheet is shared by later draws, so it is left opaque.
    sheet.opacity = 255;
}

}  // namespace zan
