// The main window.
#include "app/TFormLcfGameMain.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <filesystem>
#include <iostream>
#include <new>

#include "LogoPictures.h"
#include "app/Screenshot.h"
#include "app/dump/TStateDump.h"
#include "audio/Melvox.h"
#include "battle/TLcfBattleScene.h"
#include "core/TGameFolder.h"
#include "core/TIniFile.h"
#include "core/TOutputFile.h"
#include "core/VeloraExceptions.h"
#include "data/EDataErrors.h"
#include "data/TLcfDataBase.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/VeloraResources.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "platform/TFileSystem.h"
#include "platform/audio/TSdlAudioOutput.h"
#include "platform/font/TGlyphSource.h"
#include "platform/movie/TFfmpegMovie.h"
#include "scenes/TLcfDebugScene.h"
#include "scenes/TLcfFieldScene.h"
#include "scenes/TLcfGameOverScene.h"
#include "scenes/TLcfMenuScene.h"
#include "scenes/TLcfNameScene.h"
#include "scenes/TLcfSaveFileScene.h"
#include "scenes/TLcfShopScene.h"
#include "scenes/TLcfTitleScene.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

TFormLcfGameMain::TFormLcfGameMain(IPlatform& platform, const TCommandLine& commandLine,
                                   TGameEnvironment env)
    : gameFolder(IncludeTrailingSeparator(env.gameFolder)),
      platform_(platform),
      commandLine_(commandLine),
      draw_(platform),
      movies_(std::make_unique<TFfmpegMovieOpener>()),
      settings_(std::move(env.settings)),
      runtimePackageFolder_(IncludeTrailingSeparator(env.runtimePackageFolder)),
      saveFolder_(IncludeTrailingSeparator(env.saveFolder)) {}

// Members go in reverse order of declaration: the scenes first, then the context they were built
// on, then draw_, which the context was given.
TFormLcfGameMain::~TFormLcfGameMain() = default;

void TFormLcfGameMain::FormCreate() {
    StartReading();
    draw_.schedule().SetFrameRate(60);
    draw_.schedule().SetMaxLag(20);
    draw_.SetScreenZoom(true);
    draw_.SetMoviePlayer(movies_.get());
    draw_.movieSkip = settings_.skipMovies;
    draw_.fastForwardKeys = settings_.fastForwardKeys;
    // A device plays in real time and must be told; the headless output follows the player's
    // clock, which is the one that runs faster.
    draw_.onSpeedChange = [this](int times) {
        if (context_ && !context_->audio().Headless()) context_->audio().Output().SetSpeed(times);
    };
    // A headless run writes pictures only when the command line asks for them.
    if (!commandLine_.headless) {
        draw_.screenshotKeys = settings_.screenshotKeys;
        draw_.onScreenshot = [this] {
            try {
                std::cerr << "zanplay: screenshot "
                          << WriteScreenshot(draw_.board(), SaveFolder() + "Screenshots/") << '\n';
            } catch (const std::exception& e) {
                std::cerr << "zanplay: no screenshot: " << e.what() << '\n';
            }
        };
    }

    battleTest = commandLine_.battleTest();
    testPlay = commandLine_.testPlay();
    showLogos = !testPlay;
    showTitle = commandLine_.showTitle();
    draw_.SetScreenMode(commandLine_.windowMode() ? smWindow : smFullScreen);

    // A game folder we may not write to plays the part of a read-only program file.
    programReadOnly = !IsWritableFolder(gameFolder);

    std::error_code ec;
    gameFolderName =
        GameFolderName(NormalGameFolder(gameFolder, std::filesystem::current_path(ec)));
    gameTitle =
        TIniFile::Load(GameSettingsFile(gameFolder)).ReadString("ZAN_RT", "GameTitle", "Untitled");
    // The window manager wants UTF-8; the title is in the game's code page.
    const TTextConverter toUtf8("CP" + std::to_string(CodePageNumber()), "UTF-8");
    platform_.SetCaption(toUtf8.Convert(gameTitle).value_or(gameTitle));
    draw_.Open();
}

// The command line wins over the user's settings, and the built-in default applies when neither
// names a code page.
int TFormLcfGameMain::CodePageNumber() const {
    return commandLine_.encoding.value_or(settings_.encoding.value_or(TCodePage::kDefault));
}

void TFormLcfGameMain::FormShow() {
    if (!gameData_.valid()) StartReading();
    draw_.Present();
    // The start-up logos are pictures built into the program.
    for (const char* logo : {"LOGO1", "LOGO2", "LOGO3"}) {
        RegisterPictureResource(logo, kXyzResource, FindLogoPicture(logo));
    }
    CreateContext();
    context_->input().playerKeys = settings_.fastForwardKeys;
    context_->input().Start();
    // Errors of the files come here, where reading them in turn would raise them.
    game_->LoadGameData(gameData_.get());
    // The title's music is the first piece: when it is MIDI, the soundfont loads while the
    // reset's frames pass, so that the title's first frame does not wait for it. Headless runs
    // keep their memory until MIDI plays, and have no real frames to hide the load behind.
    if (!commandLine_.headless && showTitle && !battleTest) {
        TLcfgSystem& system = context_->state().system;
        context_->audio().PreloadSynthFor(system.MusicPath(system.SystemMusic(mkTitle).fileName));
    }

    TGameContext& game = *context_;
    scenes_[scField] = std::make_unique<TLcfFieldScene>(game);
    scenes_[scMenu] = std::make_unique<TLcfMenuScene>(game);
    scenes_[scBattle] = std::make_unique<TLcfBattleScene>(game);
    scenes_[scShop] = std::make_unique<TLcfShopScene>(game);
    scenes_[scName] = std::make_unique<TLcfNameScene>(game);
    scenes_[scSaveFile] = std::make_unique<TLcfSaveFileScene>(game);
    scenes_[scTitle] = std::make_unique<TLcfTitleScene>(game);
    scenes_[scGameOver] = std::make_unique<TLcfGameOverScene>(game);
    scenes_[scDebug] = std::make_unique<TLcfDebugScene>(game);
    for (std::size_t n = 0; n < scenes_.size(); ++n)
        game.SetScene(static_cast<int>(n), scenes_[n].get());
}

namespace {

// On a thread of its own, or at get() when no thread can be started.
constexpr auto kBesideOrLater = std::launch::async | std::launch::deferred;

}  // namespace

void TFormLcfGameMain::StartReading() {
    gameData_ = std::async(kBesideOrLater, [folder = gameFolder, rtp = runtimePackageFolder_] {
        TResourceLookup lookup(folder, rtp);
        return ReadGameData(lookup);
    });
    TFontConfig fonts;
    fonts.halfWidthFile = settings_.halfWidthFont;
    fonts.gothicFile = settings_.gothicFont;
    fonts.minchoFile = settings_.minchoFont;
    glyphs_ = std::async(kBesideOrLater, [fonts] { return MakeFreeTypeGlyphSource(fonts); });
}

void TFormLcfGameMain::CreateContext() {
    TGameServicesOptions options;
    options.gameFolder = gameFolder;
    options.saveFolder = SaveFolder();
    options.runtimePackageFolder = runtimePackageFolder_;
    options.codePage = CodePageNumber();
    options.testPlay = testPlay;
    options.showLogos = showLogos;
    options.showTitle = showTitle;
    if (commandLine_.seed) {
        options.seed = *commandLine_.seed;
    } else if (!commandLine_.headless) {
        options.seed =
            static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }  // a headless run without --seed uses 0, so that runs repeat
    if (commandLine_.headless) {
        options.audio.output = std::make_unique<TNullAudioOutput>(48000);
    } else if (!commandLine_.recordFile.empty()) {
        // A recorded run mixes on its virtual clock, so that the music's position the game reads
        // is a headless replay's too; the device plays what is mixed.
        options.audio.output = CreatePacedSdlAudioOutput(48000);
    } else {
        options.audio.output = CreateSdlAudioOutput(48000);
    }
    options.audio.soundfont = settings_.soundFont;
    options.glyphs = glyphs_.get();
    game_ = std::make_unique<TGame>(draw_, std::move(options));
    context_ = &game_->context();

    TMelvox& melvox = context_->audio();
    MelvoxCreate(melvox);
    MelvoxInitMidi(melvox);
    MelvoxInitWave(melvox);
    if (!melvox.Headless()) melvox.Output().SetSpeed(draw_.speed());
    if (TNullAudioOutput* headless = melvox.Headless();
        headless && !commandLine_.audioOut.empty()) {
        try {
            headless->WriteTo(commandLine_.audioOut);
        } catch (const std::exception&) {
            throw EOutputFileError(
                OutputFileMessage(commandLine_.audioOut, "it cannot be created"));
        }
    }
}

// Does nothing before the context exists or when the output is not the headless one.
void TFormLcfGameMain::AdvanceAudio(std::uint64_t milliseconds) {
    if (!context_) return;
    if (TNullAudioOutput* headless = context_->audio().Headless()) {
        headless->Advance(static_cast<double>(milliseconds));
    }
}

void TFormLcfGameMain::FormCloseQuery() {
    for (int i = 0; i < 2; ++i) {
        draw_.board().Clear(0);
        draw_.Present();
    }
    // An abort during start-up can arrive before CreateContext has run, so the context may be null
    // here.
    if (context_) {
        context_->input().Stop();
        MelvoxRelease(context_->audio());
    }
}

// Call this after FormShow, which fills all nine slots and would replace a scene set earlier. A
// number outside 0 to 8 throws std::out_of_range; a negative one turns into a huge index and is
// caught the same way.
void TFormLcfGameMain::SetScene(int number, std::unique_ptr<TLcfScene> scene) {
    scenes_.at(static_cast<std::size_t>(number)) = std::move(scene);
    if (context_) context_->SetScene(number, scenes_.at(static_cast<std::size_t>(number)).get());
}

// VeloraDrawMain calls this on every entry, the first included, so resets_ is already 1 in a run
// that was never reset.
void TFormLcfGameMain::ResetToStart() {
    ++resets_;
    MelvoxStopMusic(context_->audio());
    MelvoxStopSound(context_->audio());
    draw_.board().Clear(0);
    draw_.board().SetBrightness(0);
    draw_.Present();

    TLcfgSystem& system = context_->state().system;
    context_->state().Reset(context_->database());
    // The debug scene is not in this list, so its object is not told of the reset.
    for (int n : {scField, scMenu, scBattle, scShop, scName, scSaveFile, scTitle, scGameOver}) {
        if (scenes_[n]) scenes_[n]->Reset();
    }

    while (platform_.HeldKeys().Has(TKey::F12)) draw_.WaitFrame();
    // At the 60 frames a second set in FormCreate, these waits last about a third of a second,
    // counted from the release of F12.
    for (int i = 0; i < 20; ++i) draw_.WaitFrame();

    if (battleTest) {
        SetUpBattleTest();
    } else {
        system.sceneNumber = scTitle;
    }
}

void TFormLcfGameMain::SetUpBattleTest() {
    context_->state().system.sceneNumber = scBattle;
    const std::string& word = commandLine_.troopWord();
    int troop = 0;
    const char* begin = word.data();
    const char* end = begin + word.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, troop);
    if (word.empty() || ec != std::errc() || ptr != end) {
        throw std::runtime_error("Invalid Monsters Group");
    }
    TLcfgSaveData& state = context_->state();
    const TLcfDataBase& db = context_->database();
    TLcfgBattleRequest request;
    request.troopId = troop;
    request.backdrop = db.system.battleTestBackground;
    request.canEscape = true;
    if (auto* battle = dynamic_cast<TLcfBattleScene*>(scenes_[scBattle].get())) {
        battle->Prepare(request);
        battle->SetTestBattle(true);
    }
    TLcfgPartyInfo& party = state.partyInfo;
    while (party.memberCount() > 0) party.removeMember(party.memberAt(0)->id);
    const TLcfTestPlayer& members = db.system.battleTestParty;
    for (int32_t i = 0; i < members.Count(); ++i) {
        const TLcfTestPlayerItem& entry = *members.ItemAt(i);
        if (!state.actors.FindById(entry.actorId)) continue;
        party.addMember(entry.actorId);
        TLcfgPlayerItem& actor = state.actors.actorById(entry.actorId);
        actor.loseLevels(actor.level - 1);
        actor.loseExp(actor.exp);
        actor.gainExp(actor.expForLevel(entry.level), false);
        for (int32_t slot = 0; slot < kEquipSlots; ++slot) actor.setEquipmentDirect(slot, 0);
        for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
            const int32_t item = entry.EquipmentAt(slot);
            if (item > 0 && actor.canEquip(slot, item)) actor.setEquipmentDirect(slot, item);
        }
        actor.fullRecovery();
    }
    for (int32_t id = 1; id <= db.items.Count(); ++id) {
        if (party.isItemUsableNow(id, upBattle)) party.addItems(id, 99);
    }
    TLcfgSystem& system = state.system;
    system.PlayMusic(system.SystemMusic(mkBattle));
    system.PlaySystemSound(skBattleStart);
}

void TFormLcfGameMain::VeloraDrawMain() {
    ResetToStart();
    TLcfgSystem& system = context_->state().system;
    while (!battleTest || system.sceneNumber == scBattle) {
        const std::uint8_t scene = system.sceneNumber;
        // Past its top the count starts again at 0: it never overflows nor goes negative.
        system.frameCount = system.frameCount == INT32_MAX ? 0 : system.frameCount + 1;
        context_->input().Poll();
        TLcfScene* current = scene < scenes_.size() ? scenes_[scene].get() : nullptr;
        if (current) current->Update();
        // A new scene's first update follows at once, in the same frame time.
        if (system.sceneNumber != scene) continue;
        const bool forced = current && current->ForceDrawNextFrame();
        if (draw_.ShouldDraw() || forced) {
            if (current) current->Draw();
            draw_.Present();
        }
        draw_.WaitFrame();
    }
}

std::string TFormLcfGameMain::SaveFolder() const {
    if (!saveFolder_.empty()) return saveFolder_;
    return programReadOnly ? UserDataFolder() + "zanplay/" + gameFolderName + "/" : gameFolder;
}

std::string TFormLcfGameMain::SaveFilePath(int slot) {
    const std::string folder = SaveFolder();
    std::filesystem::create_directories(folder);
    char name[32];
    std::snprintf(name, sizeof name, "Save%.2d.lsd", slot);
    return folder + name;
}

int TFormLcfGameMain::ReportError(const std::string& message) {
    draw_.SetScreenMode(smWindow);
    platform_.ShowMessage(gameTitle, message);
    return 1;
}

int TFormLcfGameMain::Run() {
    int status = 0;
    try {
        FormCreate();
        FormShow();
        for (;;) {
            try {
                draw_.inMain = true;
                VeloraDrawMain();
                draw_.inMain = false;
                break;
            } catch (const EVeloraDrawReset&) {
                draw_.inMain = false;  // the next round starts the main procedure afresh
            }
        }
        FormCloseQuery();
    } catch (const EVeloraDrawAbort&) {
        // A closed window, the end of a scripted run or a stop signal: the same ending as a
        // game that closes itself.
        draw_.inMain = false;
        FormCloseQuery();
    } catch (const EVeloraDrawReset&) {
        // A reset outside the main procedure (during start-up) has nothing to restart.
    } catch (const EOutputFileError& e) {
        // A file the command line asked for, not a fault of the game.
        platform_.ShowMessage("zanplay", e.what());
        status = 1;
    } catch (const EStreamReadError& e) {
        if (!e.file.empty()) std::cerr << "zanplay: " << e.what() << " in " << e.file << '\n';
        status = ReportError(e.what());
    } catch (const std::bad_alloc&) {
        status = ReportError("Out of memory");
    } catch (const std::exception& e) {
        status = ReportError(e.what());
    }
    if (context_) context_->input().Stop();
    try {
        WriteStateDump();
    } catch (const EOutputFileError& e) {
        platform_.ShowMessage("zanplay", e.what());
        status = 1;
    }
    return status;
}

std::string TFormLcfGameMain::StateDump() {
    return StateDumpText(context_, {draw_.frameWaits(), resets_});
}

void TFormLcfGameMain::WriteStateDump() {
    if (!commandLine_.dumpState.empty()) WriteOutputFile(commandLine_.dumpState, StateDump());
}

}  // namespace zan
