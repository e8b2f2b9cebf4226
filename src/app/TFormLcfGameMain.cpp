// The main window.
#include "app/TFormLcfGameMain.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>

#include "app/core/TIniFile.h"
#include "app/core/VeloraExceptions.h"
#include "battle/TLcfBattleScene.h"
#include "battle/TLcfMenuScene.h"
#include "battle/TLcfShopScene.h"
#include "data/scene/TLcfSaveFileScene.h"
#include "field/TLcfFieldScene.h"
#include "field/TLcfGameOverScene.h"
#include "field/TLcfTitleScene.h"
#include "graphics/TVeloraBoard.h"
#include "platform/TFileSystem.h"
#include "platform/audio/TSdlAudioOutput.h"
#include "script/audio/Melvox.h"
#include "ui/scene/TLcfDebugScene.h"
#include "ui/scene/TLcfNameScene.h"

namespace zan {

TFormLcfGameMain::TFormLcfGameMain(IPlatform& platform, const TCommandLine& commandLine,
                                   TGameEnvironment env)
    : gameFolder(IncludeTrailingSeparator(env.gameFolder)),
      platform_(platform),
      commandLine_(commandLine),
      draw_(platform),
      lookup_(env.gameFolder, env.runtimePackageFolder),
      settings_(std::move(env.settings)) {}

TFormLcfGameMain::~TFormLcfGameMain() = default;

void TFormLcfGameMain::FormCreate() {
    draw_.schedule().SetFrameRate(60);
    draw_.schedule().SetMaxLag(20);
    draw_.SetScreenZoom(true);

    battleTest = commandLine_.battleTest();
    testPlay = commandLine_.testPlay();
    showLogos = !testPlay;
    showTitle = commandLine_.showTitle();
    draw_.SetScreenMode(commandLine_.windowMode() ? smWindow : smFullScreen);

    // A game folder we may not write to plays the part of a read-only program file.
    programReadOnly = !IsWritableFolder(gameFolder);

    std::string name = gameFolder.substr(0, gameFolder.size() - 1);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    gameFolderName =
        name.empty() || name == "." ? std::filesystem::current_path().filename().string() : name;
    gameTitle =
        TIniFile::Load(gameFolder + "ZAN_RT.ini").ReadString("ZAN_RT", "GameTitle", "Untitled");
    platform_.SetCaption(gameTitle);
    draw_.Open();
}

void TFormLcfGameMain::FormShow() {
    draw_.Present();
    StartAudio();
    if (commandLine_.seed) {
        random_.Seed(*commandLine_.seed);
    } else {
        random_.Seed(static_cast<std::uint32_t>(
            std::chrono::system_clock::now().time_since_epoch().count()));
    }
    input_ = std::make_unique<TMultiInput>(platform_);
    input_->Start();
    LoadTextServices();
    LoadGameData();

    scenes_[scField] = std::make_unique<TLcfFieldScene>();
    scenes_[scMenu] = std::make_unique<TLcfMenuScene>();
    scenes_[scBattle] = std::make_unique<TLcfBattleScene>();
    scenes_[scShop] = std::make_unique<TLcfShopScene>();
    scenes_[scName] = std::make_unique<TLcfNameScene>();
    scenes_[scSaveFile] = std::make_unique<TLcfSaveFileScene>();
    scenes_[scTitle] = std::make_unique<TLcfTitleScene>();
    scenes_[scGameOver] = std::make_unique<TLcfGameOverScene>();
    scenes_[scDebug] = std::make_unique<TLcfDebugScene>();
}

void TFormLcfGameMain::StartAudio() {
    TMelvoxOptions options;
    if (commandLine_.headless) {
        options.output = std::make_unique<TNullAudioOutput>(48000);
    } else {
        options.output = CreateSdlAudioOutput(48000);
    }
    options.soundfont = settings_.soundFont;
    melvox_ = std::make_unique<TMelvox>(std::move(options));
    MelvoxCreate(*melvox_);
    MelvoxInitMidi(*melvox_);
    MelvoxInitWave(*melvox_);
    if (!commandLine_.audioOut.empty()) {
        if (TNullAudioOutput* headless = melvox_->Headless()) {
            headless->WriteTo(commandLine_.audioOut);
        } else {
            std::cerr << "zanplay: --audio-out needs --headless; ignored\n";
        }
    }
}

void TFormLcfGameMain::AdvanceAudio(std::uint64_t milliseconds) {
    if (!melvox_) return;
    if (TNullAudioOutput* headless = melvox_->Headless()) {
        headless->Advance(static_cast<double>(milliseconds));
    }
}

std::string TFormLcfGameMain::GameFile(const std::string& name) {
    const std::string found = lookup_.Resolve(gameFolder, name);
    return found.empty() ? gameFolder + name : found;
}

void TFormLcfGameMain::LoadGameData() {
    mapTree_ = std::make_unique<TLcfMapTree>();
    map_ = std::make_unique<TLcfMap>();
    map_->gameFolder = gameFolder;
    mapTree_->LoadFromFile(GameFile("ZAN_RT.lmt"));
    database_ = std::make_unique<TLcfDataBase>();
    database_->LoadFromFile(GameFile("ZAN_RT.ldb"));
    map_->dataBase = database_.get();
}

void TFormLcfGameMain::LoadTextServices() {
    const int number =
        commandLine_.encoding.value_or(settings_.encoding.value_or(TCodePage::kDefault));
    codePage_ = std::make_unique<TCodePage>(number);
    // Names from game data find their files in the file system's own encoding.
    fileNames_ = std::make_unique<TTextConverter>("CP" + std::to_string(number), "UTF-8");
    lookup_.SetNameConverter([this](std::string_view name) {
        return fileNames_->Convert(name).value_or(std::string(name));
    });
    TFontConfig fonts;
    fonts.halfWidthFile = settings_.halfWidthFont;
    fonts.gothicFile = settings_.gothicFont;
    fonts.minchoFile = settings_.minchoFont;
    glyphs_ = MakeFreeTypeGlyphSource(fonts);
}

void TFormLcfGameMain::FormCloseQuery() {
    for (int i = 0; i < 2; ++i) {
        draw_.board().Clear(0);
        draw_.Present();
    }
    if (input_) input_->Stop();
    if (melvox_) MelvoxRelease(*melvox_);
}

void TFormLcfGameMain::SetScene(int number, std::unique_ptr<TLcfScene> scene) {
    scenes_.at(static_cast<std::size_t>(number)) = std::move(scene);
}

void TFormLcfGameMain::ResetToStart() {
    ++resets_;
    MelvoxStopMusic(*melvox_);
    MelvoxStopSound(*melvox_);
    draw_.board().Clear(0);
    draw_.board().SetBrightness(0);
    draw_.Present();

    system_.Reset();
    for (int n : {scField, scMenu, scBattle, scShop, scName, scSaveFile, scTitle, scGameOver}) {
        if (scenes_[n]) scenes_[n]->Reset();
    }

    while (platform_.HeldKeys().Has(TKey::F12)) draw_.WaitFrame();
    for (int i = 0; i < 20; ++i) draw_.WaitFrame();

    if (battleTest) {
        SetUpBattleTest();
    } else {
        system_.sceneNumber = scTitle;
    }
}

void TFormLcfGameMain::SetUpBattleTest() {
    system_.sceneNumber = scBattle;
    const std::string& word = commandLine_.troopWord();
    int troop = 0;
    const char* begin = word.data();
    const char* end = begin + word.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, troop);
    if (word.empty() || ec != std::errc() || ptr != end) {
        throw std::runtime_error("Invalid Monsters Group");
    }
    // The party, its equipment and the battle itself join here with the battle scene.
}

void TFormLcfGameMain::VeloraDrawMain() {
    ResetToStart();
    while (!battleTest || system_.sceneNumber == scBattle) {
        const std::uint8_t scene = system_.sceneNumber;
        ++system_.frameCount;
        input_->Poll();
        TLcfScene* current = scene < scenes_.size() ? scenes_[scene].get() : nullptr;
        if (current) current->Update();
        // A new scene's first update follows at once, in the same frame time.
        if (system_.sceneNumber != scene) continue;
        const auto* field = scene == scField ? dynamic_cast<TLcfFieldScene*>(current) : nullptr;
        const bool forced = field && field->forceDrawNextFrame;
        if (draw_.ShouldDraw() || forced) {
            if (current) current->Draw();
            draw_.Present();
        }
        draw_.WaitFrame();
    }
}

std::string TFormLcfGameMain::SaveFilePath(int slot) {
    std::string folder = gameFolder;
    if (programReadOnly) folder = UserDataFolder() + "zanplay/" + gameFolderName + "/";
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
        draw_.inMain = false;
    } catch (const EVeloraDrawReset&) {
        // A reset outside the main procedure (during start-up) has nothing to restart.
    } catch (const std::bad_alloc&) {
        status = ReportError("Out of memory");
    } catch (const std::exception& e) {
        status = ReportError(e.what());
    }
    if (input_) input_->Stop();
    WriteStateDump();
    return status;
}

void TFormLcfGameMain::WriteStateDump() {
    if (commandLine_.dumpState.empty()) return;
    std::ofstream out(commandLine_.dumpState, std::ios::binary | std::ios::trunc);
    out << "{\n"
        << "  \"scene\": " << static_cast<int>(system_.sceneNumber) << ",\n"
        << "  \"frameCount\": " << system_.frameCount << ",\n"
        << "  \"frames\": " << draw_.frameWaits() << ",\n"
        << "  \"resets\": " << resets_ << "\n"
        << "}\n";
}

}  // namespace zan
