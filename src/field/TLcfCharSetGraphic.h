// The cache of the character-set pictures of the current map, and the drawing of one character
// frame: a 24 by 32 cell by character, facing and pattern, with transparency, bush depth, flash
// and the screen tone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/TVeloraSheet.h"

namespace zan {

class TResourceLookup;
class TVeloraBoard;

class TLcfCharSetGraphic {
public:
    static constexpr int kKeptNames = 20;

    explicit TLcfCharSetGraphic(TResourceLookup& lookup) : lookup_(lookup) {}

    // The index of `name` in the cache (names compare without regard to case), loading it
    // from folder "CharSet" when new; marks it used.
    int LoadCharSet(const std::string& name);
    // Adds a picture already made under `name` (tests draw their own).
    int AddCharSet(const std::string& name, const TVeloraSheet& picture);
    int CharSetIndex(const std::string& name) const;
    void ClearUsedMarks();
    // Drops unused entries, oldest first and never the newest, while 20 or more are cached.
    void PruneCache();
    void ClearCache() { entries_.clear(); }
    int size() const { return static_cast<int>(entries_.size()); }
    const std::string& NameAt(int index) const { return entries_[index].name; }
    TVeloraSheet& SheetAt(int index) { return *entries_[index].sheet; }

    void SetTransparency(bool flag) { transparent_ = flag; }
    // The transparency 0 to 7 of the character drawn next.
    void SetCharacterTransparency(int n) { transparency_ = n; }

    // (x, y) is the bottom centre of the sprite; bush is the depth 0 to 3.
    void DrawCharacterFrame(TVeloraBoard& board, int x, int y, int bush, int pattern, int facing,
                            int character, int cacheIndex);
    // The cell of a frame in its picture.
    static TRect FrameRect(int pattern, int facing, int character);

private:
    struct TEntry {
        std::string name;
        std::unique_ptr<TVeloraSheet> sheet;
        bool used = false;
    };

    TResourceLookup& lookup_;
    std::vector<TEntry> entries_;
    bool transparent_ = true;
    int transparency_ = 0;
};

}  // namespace zan
