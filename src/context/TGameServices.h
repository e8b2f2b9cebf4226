// The services of the program that every part of the game uses: the screen, input, audio, the
// game's files and their lookup, random numbers and text; and the game's data as read from its
// folder (database, map tree, the current map unit).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "audio/TMelvox.h"
#include "core/TMultiInput.h"
#include "core/TRandom.h"
#include "core/TResourceLookup.h"
#include "platform/font/TTextConverter.h"
#include "ui/TCodePage.h"

namespace zan {

class IPlatform;
class TGlyphSource;
class TLcfDataBase;
class TLcfMap;
class TLcfMapTree;
class TVeloraBoard;
class TVeloraDraw;

// The game's map tree and database as read from its folder, before the services take them in.
struct TGameData {
    TGameData();
    TGameData(TGameData&&) noexcept;
    TGameData& operator=(TGameData&&) noexcept;
    ~TGameData();
    std::unique_ptr<TLcfMapTree> mapTree;
    std::unique_ptr<TLcfDataBase> database;
};

// Reads the map tree, then the database, from the lookup's game folder; the map tree's error
// comes first. Needs nothing else of the program, so it may run on a thread of its own.
TGameData ReadGameData(TResourceLookup& lookup);

struct TGameServicesOptions {
    TGameServicesOptions();
    TGameServicesOptions(TGameServicesOptions&&) noexcept;
    ~TGameServicesOptions();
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

class TGameServices {
public:
    // Builds every service in the program's fixed order: audio, random seed, input, text, and an
    // empty database, map tree and map. Data is read by TakeGameData.
    TGameServices(TVeloraDraw& draw, TGameServicesOptions options);
    ~TGameServices();
    TGameServices(const TGameServices&) = delete;
    TGameServices& operator=(const TGameServices&) = delete;

    // Data already read (ReadGameData); a member left empty stays as it is.
    void TakeGameData(TGameData data);
    // Reads map unit `mapId` of the game folder into map(), whatever the case of its file name.
    void LoadMap(std::int32_t mapId);

    IPlatform& platform();
    TVeloraDraw& draw() { return draw_; }
    TVeloraBoard& board();
    TMultiInput& input() { return input_; }
    TMelvox& audio() { return audio_; }
    TResourceLookup& lookup() { return lookup_; }
    TRandom& random() { return random_; }
    const TCodePage& codePage() const { return codePage_; }
    TGlyphSource& glyphs() { return *glyphs_; }
    TLcfDataBase& database() { return *databaseNow_; }
    TLcfMapTree& mapTree() { return *mapTreeNow_; }
    // Where the current database and map tree are, for those that hold on to the services.
    TLcfDataBase* const& databaseSlot() const { return databaseNow_; }
    TLcfMapTree* const& mapTreeSlot() const { return mapTreeNow_; }
    TLcfMap& map() { return *map_; }
    std::uint32_t seed() const { return seed_; }
    // Where save files go (created when a save is written); ends in '/'.
    const std::string& saveFolder() const { return saveFolder_; }
    bool testPlay() const { return testPlay_; }
    bool showTitle() const { return showTitle_; }
    // Logos are shown once per run: the title clears this after showing them.
    bool showLogos = true;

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
    TRandom random_;
    TMultiInput input_;
    TCodePage codePage_;
    TTextConverter toUtf8_;
    TResourceLookup lookup_;
    std::unique_ptr<TGlyphSource> glyphs_;
    // Held by pointer so that data read elsewhere is taken in whole; never null.
    std::unique_ptr<TLcfMapTree> mapTree_;
    std::unique_ptr<TLcfDataBase> database_;
    std::unique_ptr<TLcfMap> map_;
    // The data above as plain pointers, renewed with them.
    TLcfMapTree* mapTreeNow_;
    TLcfDataBase* databaseNow_;
};

}  // namespace zan
