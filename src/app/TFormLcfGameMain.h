// The main window: creates every long-lived object in a fixed order, runs the main procedure
// frame by frame over the nine scenes, and turns resets, aborts and errors into the program's end.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/core/TCommandLine.h"
#include "app/core/TMultiInput.h"
#include "app/core/TRandom.h"
#include "app/core/TResourceLookup.h"
#include "app/core/TUserSettings.h"
#include "app/core/TVeloraDraw.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "field/TLcfScene.h"
#include "platform/font/TGlyphSource.h"
#include "platform/font/TTextConverter.h"
#include "script/audio/TMelvox.h"
#include "script/state/TLcfgSystem.h"
#include "ui/TCodePage.h"

namespace zan {

// What the entry found out before the main window exists.
struct TGameEnvironment {
    std::string gameFolder;            // with a trailing '/'
    std::string runtimePackageFolder;  // with a trailing '/', or empty
    TUserSettings settings;
};

class TFormLcfGameMain {
public:
    TFormLcfGameMain(IPlatform& platform, const TCommandLine& commandLine, TGameEnvironment env);
    ~TFormLcfGameMain();

    // Creates and shows the window, then runs until the game ends; returns the exit status.
    int Run();

    void FormCreate();
    void FormShow();
    void FormCloseQuery();
    void VeloraDrawMain();
    void ResetToStart();
    void SetUpBattleTest();
    // The full path of a slot's save file; creates the save folder first.
    std::string SaveFilePath(int slot);

    // Replaces a scene object (tests use this to stand in scenes of their own).
    void SetScene(int number, std::unique_ptr<TLcfScene> scene);

    TVeloraDraw& draw() { return draw_; }
    TMultiInput& input() { return *input_; }
    TLcfgSystem& system() { return system_; }
    const TCodePage& codePage() const { return *codePage_; }
    TGlyphSource& glyphs() { return *glyphs_; }
    TMelvox& melvox() { return *melvox_; }
    TLcfMapTree& mapTree() { return *mapTree_; }
    TLcfMap& map() { return *map_; }
    TLcfDataBase& database() { return *database_; }
    TRandom& random() { return random_; }
    TResourceLookup& lookup() { return lookup_; }
    int resets() const { return resets_; }
    // Headless: the audio follows the virtual clock by this much.
    void AdvanceAudio(std::uint64_t milliseconds);

    // Start-up facts.
    std::string gameFolder;
    std::string gameFolderName;
    std::string gameTitle = "Untitled";
    bool battleTest = false;
    bool testPlay = false;
    bool showLogos = true;
    bool showTitle = true;
    bool programReadOnly = false;

private:
    // The application's exception event for an error: leave full screen, say what happened.
    int ReportError(const std::string& message);
    // The code page, the file-name conversion and the fonts; a missing font ends the start.
    void LoadTextServices();
    // The audio library on a device, or headless on the virtual clock.
    void StartAudio();
    // The map tree, then the database, from the game folder.
    void LoadGameData();
    // A data file of the game folder, found whatever the case of its name.
    std::string GameFile(const std::string& name);
    void WriteStateDump();

    IPlatform& platform_;
    TCommandLine commandLine_;
    TVeloraDraw draw_;
    TResourceLookup lookup_;
    TUserSettings settings_;
    std::unique_ptr<TCodePage> codePage_;
    std::unique_ptr<TTextConverter> fileNames_;
    std::unique_ptr<TGlyphSource> glyphs_;
    std::unique_ptr<TMelvox> melvox_;
    std::unique_ptr<TLcfMapTree> mapTree_;
    std::unique_ptr<TLcfMap> map_;
    std::unique_ptr<TLcfDataBase> database_;
    std::unique_ptr<TMultiInput> input_;
    TLcfgSystem system_;
    TRandom random_;
    std::array<std::unique_ptr<TLcfScene>, 9> scenes_;
    int resets_ = 0;
};

}  // namespace zan
