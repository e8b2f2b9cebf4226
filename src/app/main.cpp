// The program entry: command line, settings, the runtime package check, then the main window.
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/TFormLcfGameMain.h"
#include "app/TRunControl.h"
#include "app/core/TUserSettings.h"
#include "platform/EPlatformError.h"
#include "platform/TFileSystem.h"
#include "platform/headless/THeadlessPlatform.h"
#include "platform/sdl/TSdlPlatform.h"

namespace {

using namespace zan;

// The runtime package: --rtp, then $ZANPLAY_RTP, then the per-user settings file.
std::string RuntimePackageFolder(const TCommandLine& cl, const TUserSettings& settings) {
    if (cl.runtimePackage) return *cl.runtimePackage;
    if (std::string env = GetEnvironment("ZANPLAY_RTP"); !env.empty()) return env;
    return settings.runtimePackagePath;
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

    const TUserSettings settings = TUserSettings::Load(TUserSettings::DefaultPath());
    TGameEnvironment env;
    env.gameFolder = IncludeTrailingSeparator(cl.gameFolder.empty() ? "./" : cl.gameFolder);
    env.runtimePackageFolder = IncludeTrailingSeparator(RuntimePackageFolder(cl, settings));
    env.settings = settings;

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

    if (!std::filesystem::is_directory(env.gameFolder)) {
        platform->ShowMessage("zanplay", "Game folder not found: " + env.gameFolder);
        return 1;
    }
    if (!IsFullPackage(env.gameFolder) && env.runtimePackageFolder.empty()) {
        platform->ShowMessage("Vendrix", "RunTime Package not found. Install Pakset.exe");
        return 1;
    }

    TFormLcfGameMain form(*platform, cl, env);
    TRunControl control(form.draw(), headless, cl, std::move(script));
    control.onTimePassed = [&form](std::uint64_t ms) { form.AdvanceAudio(ms); };
    return form.Run();
}

}  // namespace

int main(int argc, char** argv) {
    return Main(std::vector<std::string>(argv + 1, argv + argc));
}
