// The main window: creates every long-lived object in a fixed order, runs the main procedure
// frame by frame over the nine scenes, and turns resets, aborts and errors into the program's end.
#pragma once

#include <array>
#include <future>
#include <memory>
#include <string>

#include "core/TCommandLine.h"
#include "core/TUserSettings.h"
#include "core/TVeloraDraw.h"
#include "game/TGame.h"
#include "scene/TLcfScene.h"

namespace zan {

class TMovieOpener;

// What the entry found out before the main window exists.
struct TGameEnvironment {
    std::string gameFolder;            // with a trailing '/'
    std::string runtimePackageFolder;  // with a trailing '/', or empty
    TUserSettings settings;
    std::string saveFolder = {};  // with a trailing '/'; empty: beside the game's files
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
    // The game context; made by FormShow.
    TGameContext& context() { return *context_; }
    bool hasContext() const { return context_ != nullptr; }
    int resets() const { return resets_; }
    // The state dump's text as the run stands now.
    std::string StateDump();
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
    // Reading the game's data and opening the fonts need nothing of the window, so they run on
    // threads of their own while it opens; FormShow takes them at their places in its order.
    void StartReading();
    // Every service and the game-state root, in the program's fixed order.
    void CreateContext();
    int CodePageNumber() const;
    std::string SaveFolder() const;
    void WriteStateDump();

    IPlatform& platform_;
    TCommandLine commandLine_;
    TVeloraDraw draw_;
    std::unique_ptr<TMovieOpener> movies_;
    TUserSettings settings_;
    std::string runtimePackageFolder_;
    std::string saveFolder_;  // when set, where saves go whatever programReadOnly says
    std::future<TGameData> gameData_;
    std::future<std::unique_ptr<TGlyphSource>> glyphs_;
    std::unique_ptr<TGame> game_;
    TGameContext* context_ = nullptr;
    std::array<std::unique_ptr<TLcfScene>, 9> scenes_;
    int resets_ = 0;
};

}  // namespace zan
