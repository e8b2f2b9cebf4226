// A whole game for the fuzz targets that play: a game folder of its own in the temporary folder,
// filled by the target, on a fresh game context over the headless platform with every scene in
// place.
#pragma once

#include <unistd.h>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "battle/TLcfBattleScene.h"
#include "core/TMultiInput.h"
#include "core/TVeloraDraw.h"
#include "field/FieldWorld.h"
#include "game/TGame.h"
#include "platform/audio/TNullAudioOutput.h"
#include "platform/font/TGlyphSource.h"
#include "platform/headless/THeadlessPlatform.h"
#include "scene/TLcfScene.h"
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

class TBlankGlyphs : public TGlyphSource {
public:
    bool RenderGlyph(char32_t, TGlyphWidth, int, TGlyph& glyph) override {
        glyph = {};
        return true;
    }
};

class TFuzzGame {
public:
    // `writeFiles` fills the new game folder (named with a trailing '/') before the game reads it.
    // Several fuzz targets may run at once: the folder is named after the process and `kind`.
    TFuzzGame(const std::string& kind, const std::function<void(const std::string&)>& writeFiles) {
        std::error_code ec;
        folder = (std::filesystem::temp_directory_path(ec) /
                  ("zan-" + kind + "-fuzz-" + std::to_string(::getpid())))
                     .string() +
                 "/";
        std::filesystem::create_directories(folder, ec);
        writeFiles(folder);
        TGameServicesOptions options;
        options.gameFolder = folder;
        options.audio.output = std::make_unique<TNullAudioOutput>(48000);
        options.audio.synthFactory = [](int) { return std::unique_ptr<TMidiSynth>(); };
        options.glyphs = std::make_unique<TBlankGlyphs>();
        game = std::make_unique<TGame>(draw, std::move(options));
        context = &game->context();
        game->LoadGameData();
        context->input().Start();
        TGameContext& g = *context;
        scenes[scField] = std::make_unique<TLcfFieldScene>(g);
        scenes[scMenu] = std::make_unique<TLcfMenuScene>(g);
        scenes[scBattle] = std::make_unique<TLcfBattleScene>(g);
        scenes[scShop] = std::make_unique<TLcfShopScene>(g);
        scenes[scName] = std::make_unique<TLcfNameScene>(g);
        scenes[scSaveFile] = std::make_unique<TLcfSaveFileScene>(g);
        scenes[scTitle] = std::make_unique<TLcfTitleScene>(g);
        scenes[scGameOver] = std::make_unique<TLcfGameOverScene>(g);
        scenes[scDebug] = std::make_unique<TLcfDebugScene>(g);
        for (std::size_t n = 0; n < scenes.size(); ++n)
            g.SetScene(static_cast<int>(n), scenes[n].get());
    }
    ~TFuzzGame() {
        context->input().Stop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // A `writeFiles` that copies the game folder `source` whole.
    static std::function<void(const std::string&)> CopyOf(std::string source) {
        return [source = std::move(source)](const std::string& target) {
            std::filesystem::copy(source, target,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        };
    }
    TFuzzGame(const TFuzzGame&) = delete;
    TFuzzGame& operator=(const TFuzzGame&) = delete;

    // A new game on the map, with every scene as at the start of the program. (With the party
    // on no map, a load that fails would leave the map of the file in memory, which the next
    // save's map counter shows.)
    void ResetAll() {
        RestartClockAndInput();
        context->state().ResetAll();
        for (auto& scene : scenes) scene->Reset();
        PlacePartyAtStart(*context);
        draw.board().SetBrightness(100);
    }

    // Each run starts at the same phase of the frames and of the input samples, with no key held
    // or remembered from the run before, so that a finding replays alone as it ran.
    void RestartClockAndInput() {
        TMultiInput& input = context->input();
        platform.SetHeldKeys({});
        input.Stop();
        input.Sample();
        input.ClearInput();
        input.repeatCount = 0;
        input.lastAxisHorizontal = false;
        draw.ResetSchedule();
        input.Start();
    }

    THeadlessPlatform platform;
    TVeloraDraw draw{platform};
    std::string folder;
    std::unique_ptr<TGame> game;
    TGameContext* context = nullptr;
    std::array<std::unique_ptr<TLcfScene>, 9> scenes;
};

}  // namespace zan
