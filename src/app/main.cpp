// The program entry: command line, settings, the checks of the game folder and the runtime
// package, then the main window.
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <utility>

#include "app/GameCodePage.h"
#include "app/GameListText.h"
#include "app/TFormLcfGameMain.h"
#include "app/TGameListWindow.h"
#include "app/TPacedPlatform.h"
#include "app/TRunControl.h"
#include "core/TGameFolder.h"
#include "core/TGameList.h"
#include "core/TInputRecorder.h"
#include "core/TOutputFile.h"
#include "core/TUserSettings.h"
#include "platform/EPlatformError.h"
#include "platform/TArchive.h"
#include "platform/TFileSystem.h"
#include "platform/TMountedArchives.h"
#include "platform/headless/THeadlessPlatform.h"
#include "platform/sdl/TSdlPlatform.h"
#include "platform/zip/TZipArchive.h"
#include "ui/TCodePage.h"

namespace {

using namespace zan;
namespace fs = std::filesystem;

// SIGINT or SIGTERM: the next frame wait ends the run, so the files are finished.
std::atomic<int> gStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int signal) {
    gStopSignal = signal;
    std::signal(signal, SIG_DFL);  // a second one ends the process at once
}

// Each setting: the command line, then the environment, then the per-user settings file.
std::string FirstSet(const std::string& commandLine, const char* variable,
                     const std::string& settings) {
    if (!commandLine.empty()) return commandLine;
    if (std::string env = GetEnvironment(variable); !env.empty()) return env;
    return settings;
}

// A recording replays as it ran: its seed, words and code page unless the command line gives
// its own, and the settings that change what the game does.
void ApplyRecordingHeader(const TInputScript::THeader& header, TCommandLine& cl,
                          TUserSettings& settings) {
    if (!cl.seed) cl.seed = header.seed;
    bool words = false;
    for (const std::string& word : cl.words) words = words || !word.empty();
    if (!words) cl.words = header.words;
    if (!cl.encoding && header.codePage != 0) cl.encoding = header.codePage;
    settings.skipMovies = header.skipMovies;
    // The recording holds what the game saw, with the player's own keys already taken out: the
    // replaying user's fast-forward keys must not take any more.
    settings.fastForwardKeys = TKeySet();
}

// Why the game folder cannot be played, or empty.
std::string GameFolderFault(const std::string& folder) {
    std::error_code ec;
    if (ListMountedFolder(folder)) return "";  // an archive's, checked as it was mounted
    const bool isFolder = fs::is_directory(folder, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        return "Game folder cannot be read: " + folder + " (" + ec.message() + ")";
    }
    // The folder carries a trailing separator, through which a file does not exist.
    if (!isFolder && fs::exists(fs::path(folder).parent_path(), ec))
        return "Game folder is a file, not a folder: " + folder;
    if (!isFolder) return "Game folder not found: " + folder;
    fs::directory_iterator listing(folder, ec);
    if (ec) return "Game folder cannot be read: " + folder + " (" + ec.message() + ")";
    if (!HoldsGame(folder))
        return "No game in " + folder + ": there is no ZAN_RT.ldb or ZAN_RT.lmt";
    return "";
}

int Main(const std::vector<std::string>& args) {
    TCommandLine cl;
    TInputScript script;
    try {
        cl = TCommandLine::Parse(args);
        if (!cl.inputScript.empty()) script = TInputScript::Load(cl.inputScript);
    } catch (const ECommandLineError& e) {
        std::cerr << "zanplay: " << e.what() << "\n\n" << TCommandLine::Usage();
        return 2;
    }
    if (cl.help) {
        std::cout << TCommandLine::Usage();
        return 0;
    }
    if (cl.version) {
        std::cout << "zanplay " ZAN_VERSION "\n";
        return 0;
    }
    try {
        TRunControl::CheckOutputFiles(cl);
    } catch (const EOutputFileError& e) {
        std::cerr << "zanplay: " << e.what() << '\n';
        return 1;
    }

    TGameEnvironment env;
    env.settings = TUserSettings::Load(TUserSettings::DefaultPath());
    if (script.header()) ApplyRecordingHeader(*script.header(), cl, env.settings);
    // Printed, the list needs no window; scripted, a headless run shows it as a window would.
    if (!cl.listFolder.empty() && cl.headless && cl.inputScript.empty()) {
        std::error_code listEc;
        if (!fs::is_directory(cl.listFolder, listEc)) {
            std::cerr << "zanplay: --list: no folder " << cl.listFolder << '\n';
            return 1;
        }
        WriteGameList(cl.listFolder, cl.encoding ? cl.encoding : env.settings.encoding, std::cout);
        return 0;
    }
    std::error_code ec;
    const std::string currentFolder = fs::current_path(ec).string();
    std::string listFolder = cl.listFolder;
    // Started with no game where there is none (a desktop entry starts in the home folder):
    // the games of ~/Games, or of this folder when there is no such folder.
    if (listFolder.empty() && cl.gameFolder.empty() && !cl.headless &&
        !HoldsGame(IncludeTrailingSeparator(currentFolder))) {
        const std::string home = GetEnvironment("HOME");
        listFolder = !home.empty() && fs::is_directory(home + "/Games", ec) ? home + "/Games"
                                                                            : currentFolder;
    }
    if (!listFolder.empty() && !cl.recordFile.empty()) {
        std::cerr << "zanplay: --record records a game, not the game list: name the game\n";
        return 2;
    }
    env.runtimePackageFolder = IncludeTrailingSeparator(
        FirstSet(cl.runtimePackage.value_or(""), "ZANPLAY_RTP", env.settings.runtimePackagePath));
    env.settings.soundFont = FirstSet(cl.soundFont, "ZANPLAY_SOUNDFONT", env.settings.soundFont);

    std::unique_ptr<IPlatform> platform;
    THeadlessPlatform* headless = nullptr;
    try {
        if (cl.headless) {
            auto owned = std::make_unique<THeadlessPlatform>();
            headless = owned.get();
            platform = std::move(owned);
        } else {
            platform = CreateSdlPlatform();
        }
    } catch (const EPlatformError& e) {
        std::cerr << "zanplay: " << e.what() << '\n';
        return 1;
    }

    std::string archiveFault;
    if (!listFolder.empty()) {
        if (!fs::is_directory(listFolder, ec)) {
            platform->ShowMessage("zanplay", "--list: no folder " + listFolder);
            return 1;
        }
        std::vector<TGameListEntry> games = ListGames(listFolder, &OpenZipArchive);
        if (games.empty()) {
            platform->ShowMessage("zanplay", "No game in " + listFolder);
            return 1;
        }
        std::optional<TGameListEntry> chosen;
        {
            TGameListWindow list(*platform, std::move(games), env.settings,
                                 env.runtimePackageFolder,
                                 cl.encoding ? cl.encoding : env.settings.encoding);
            // The list takes the script's keys; a game chosen after it gets none.
            TRunControl control(list.draw(), headless, cl, std::exchange(script, TInputScript()));
            control.stopSignal = &gStopSignal;
            std::signal(SIGINT, OnStopSignal);
            std::signal(SIGTERM, OnStopSignal);
            chosen = list.Choose();
        }
        if (const int signal = gStopSignal.load(); signal != 0) return 128 + signal;
        if (!chosen) return 0;
        // A scripted list says what it chose: its keys are the list's, not a game's.
        if (headless) {
            std::cout << chosen->name << '\n';
            return 0;
        }
        env.gameFolder = chosen->gameFolder;
        if (chosen->archive)
            env.saveFolder = ArchiveSaveFolder((fs::path(listFolder) / chosen->name).string());
    } else {
        env.gameFolder = NormalGameFolder(cl.gameFolder, currentFolder);
        // A game in an archive is played from it in place; its folder then lies in the archive.
        if (const std::string archive = env.gameFolder.substr(0, env.gameFolder.size() - 1);
            IsGameArchive(archive)) {
            try {
                env.gameFolder = MountGameArchive(archive, OpenZipArchive(archive));
                env.saveFolder = ArchiveSaveFolder(archive);
            } catch (const EArchiveError& e) {
                archiveFault = e.what();
            }
        }
    }

    if (const std::string fault =
            archiveFault.empty() ? GameFolderFault(env.gameFolder) : archiveFault;
        !fault.empty()) {
        platform->ShowMessage("zanplay", fault);
        return 1;
    }
    if (!IsFullPackage(env.gameFolder) && env.runtimePackageFolder.empty()) {
        platform->ShowMessage("Vendrix", "RunTime Package not found. Install Pakset.exe");
        // The fixed text names an installer of another platform; say what works here.
        std::cerr << "zanplay: give the runtime package folder with --rtp DIR, $ZANPLAY_RTP or "
                     "RuntimePackagePath in "
                  << TUserSettings::DefaultPath()
                  << "; a game that needs none says FullPackageFlag=1 in its ZAN_RT.ini\n";
        return 1;
    }

    if (!cl.encoding && !env.settings.encoding)
        env.settings.encoding = GameCodePage(env.gameFolder, std::cerr);

    if (headless && script.header() && script.header()->startDate != 0)
        headless->SetStartDate(script.header()->startDate);

    // A recorded window run plays on a headless run's time base, paced to the wall clock, with
    // the keys it records; the header says what else it ran with.
    std::unique_ptr<TPacedPlatform> paced;
    std::ofstream recordFile;
    std::optional<TInputRecorder> recorder;
    if (!cl.recordFile.empty()) {
        if (!cl.seed) {
            cl.seed = static_cast<std::uint32_t>(
                std::chrono::system_clock::now().time_since_epoch().count());
        }
        paced = std::make_unique<TPacedPlatform>(*platform, env.settings.fastForwardKeys,
                                                 env.settings.screenshotKeys);
        TInputScript::THeader header;
        header.seed = *cl.seed;
        header.words = cl.words;
        header.codePage = cl.encoding.value_or(env.settings.encoding.value_or(TCodePage::kDefault));
        header.skipMovies = env.settings.skipMovies;
        header.startDate = paced->LocalDateTime();
        recordFile.open(cl.recordFile, std::ios::binary | std::ios::trunc);
        try {
            if (!recordFile)
                throw EOutputFileError(OutputFileMessage(cl.recordFile, "it cannot be created"));
            recorder.emplace(recordFile, cl.recordFile, header);
        } catch (const EOutputFileError& e) {
            platform->ShowMessage("zanplay", e.what());
            return 1;
        }
    }

    TFormLcfGameMain form(paced ? *paced : *platform, cl, env);
    TRunControl control(form.draw(), headless, cl, std::move(script));
    if (paced) control.Record(*paced, *recorder);
    control.onTimePassed = [&form](std::uint64_t ms) { form.AdvanceAudio(ms); };
    control.stateDump = [&form] { return form.StateDump(); };
    // Window and headless runs alike: these replace SDL's handlers, which would make a signal a
    // closed window and the run end with status 0.
    control.stopSignal = &gStopSignal;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    int status = form.Run();
    if (recorder) {
        try {
            recorder->Finish(form.draw().frameWaits());
            recordFile.close();
            if (!recordFile)
                throw EOutputFileError(OutputFileMessage(cl.recordFile, "it cannot be written"));
        } catch (const EOutputFileError& e) {
            platform->ShowMessage("zanplay", e.what());
            status = 1;
        }
    }
    if (const int signal = gStopSignal.load(); signal != 0) return 128 + signal;
    if (status == 0) {
        for (const std::string& message : control.Unwritten()) {
            platform->ShowMessage("zanplay", message);
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Main(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        // Whatever the checks above did not foresee still ends with a message.
        std::cerr << "zanplay: " << e.what() << '\n';
        return 1;
    }
}
