// The one object through which game code reaches the game: the services of the program (screen,
// input, audio, files, random numbers, text) and the game-state root.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/TMultiInput.h"
#include "app/core/TRandom.h"
#include "app/core/TResourceLookup.h"
#include "app/core/TVeloraDraw.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "platform/font/TGlyphSource.h"
#include "platform/font/TTextConverter.h"
#include "script/audio/TMelvox.h"
#include "script/state/TLcfgSaveData.h"
#include "ui/TCodePage.h"

namespace zan {

class TLcfMessageWindow;
class TLcfMessagePool;
class TLcfScene;

// The game's map tree and database as read from its folder, before a context takes them in.
struct TGameData {
    std::unique_ptr<TLcfMapTree> mapTree;
    std::unique_ptr<TLcfDataBase> database;
};

// Reads the map tree, then the database, from the lookup's game folder; the map tree's error
// comes first. Needs nothing else of the program, so it may run on a thread of its own.
TGameData ReadGameData(TResourceLookup& lookup);

struct TGameContextOptions {
    std::string gameFolder;            // with a trailing '/'
    std::string saveFolder;            // with a trailing '/'; empty: the game folder
    std::string runtimePackageFolder;  // with a trailing '/', or empty
    int codePage = TCodePage::kDefault;
    std::uint32_t seed = 0;
    // Start-up facts the scenes follow: test play, logos and the title picture.
    bool testPlay = false;
    bool showLogos = true;
    bool showTitle = true;
    // The audio library's options (its output, soundfont, synth); a null output plays headless.
    TMelvoxOptions audio;
    // Required: the fonts text is drawn with.
    std::unique_ptr<TGlyphSource> glyphs;
};

class TGameContext {
public:
    // Builds every service in the program's fixed order: audio, random seed, input, text, an
    // empty database, map tree and map, and the game-state root. Data is read by LoadGameData.
    TGameContext(TVeloraDraw& draw, TGameContextOptions options);
    ~TGameContext();
    TGameContext(const TGameContext&) = delete;
    TGameContext& operator=(const TGameContext&) = delete;

    // The map tree, then the database, from the game folder; then a fresh game state.
    void LoadGameData();
    // The same with data already read (ReadGameData); a member left empty stays as it is.
    void LoadGameData(TGameData data);
    // Reads map unit `mapId` of the game folder into map(), whatever the case of its file name.
    void LoadMap(std::int32_t mapId);

    IPlatform& platform() { return draw_.platform(); }
    TVeloraDraw& draw() { return draw_; }
    TVeloraBoard& board() { return draw_.board(); }
    TMultiInput& input() { return input_; }
    TMelvox& audio() { return audio_; }
    TResourceLookup& lookup() { return lookup_; }
    TRandom& random() { return random_; }
    const TCodePage& codePage() const { return codePage_; }
    TGlyphSource& glyphs() { return *glyphs_; }
    TLcfDataBase& database() { return *database_; }
    TLcfMapTree& mapTree() { return *mapTree_; }
    TLcfMap& map() { return map_; }
    TLcfgSaveData& state() { return state_; }
    std::uint32_t seed() const { return seed_; }
    // Where save files go (created when a save is written); ends in '/'.
    const std::string& saveFolder() const { return saveFolder_; }
    bool testPlay() const { return testPlay_; }
    // The one message window and the pool of system messages it shows page by page.
    TLcfMessageWindow& messageWindow() { return *messageWindow_; }
    TLcfMessagePool& messagePool() { return *messagePool_; }
    // Logos are shown once per run: the title clears this after showing them.
    bool showLogos = true;
    bool showTitle() const { return showTitle_; }
    // The nine scene objects by number, registered by their owner (the main window); empty
    // entries stand for scenes a test did not build.
    void SetScene(int number, TLcfScene* scene);
    TLcfScene* scene(int number) const;

    // Game text (code-page bytes) as UTF-8, for file names, the window title and the state dump;
    // a byte that does not convert becomes U+FFFD.
    std::string ToUtf8(std::string_view text) const;

private:
    TVeloraDraw& draw_;
    TMelvox audio_;
    std::uint32_t seed_;
    std::string saveFolder_;
    bool testPlay_;
    bool showTitle_;
    std::array<TLcfScene*, 9> scenes_{};
    TRandom random_;
    TMultiInput input_;
    TCodePage codePage_;
    TTextConverter toUtf8_;
    TResourceLookup lookup_;
    std::unique_ptr<TGlyphSource> glyphs_;
    std::unique_ptr<TLcfMessagePool> messagePool_;
    std::unique_ptr<TLcfMessageWindow> messageWindow_;
    // Held by pointer so that data read elsewhere is taken in whole; never null.
    std::unique_ptr<TLcfMapTree> mapTree_ = std::make_unique<TLcfMapTree>();
    std::unique_ptr<TLcfDataBase> database_ = std::make_unique<TLcfDataBase>();
    TLcfMap map_;
    TLcfgSaveData state_;
};

}  // namespace zan
