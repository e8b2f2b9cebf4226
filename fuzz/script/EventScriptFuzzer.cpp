// Running arbitrary event scripts: the demo game with its start map's events and its common
// events replaced by those the fuzzer's bytes decode to, played from the field with keys from the
// same bytes. Nothing may crash, hang (a frame over a second) or throw anything but the game's
// own errors.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "FuzzPlay.h"
#include "TFuzzGame.h"
#include "TScriptFuzzInput.h"
#include "core/TRandom.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"

namespace {

constexpr std::uint32_t kSeed = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zan::TFuzzGame game("script", zan::TFuzzGame::CopyOf(ZAN_FUZZ_DEMO_GAME));
    zan::TGameContext& g = *game.context;
    const std::int32_t startMap = g.mapTree().start.partyMapId;
    const std::string mapName = zan::TLcfBaseMapUnit::FileNameOf(startMap);
    const zan::TScriptFuzzInput input =
        zan::TScriptFuzzInput::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    {
        zan::TLcfMap map;
        map.LoadFromFile(std::string(ZAN_FUZZ_DEMO_GAME) + "/" + mapName);
        input.FillMap(map);
        map.SaveToFile(game.folder + mapName);
    }
    input.FillCommonEvents(g.database().commonEvents);
    g.random().Seed(kSeed);
    try {
        game.ResetAll();
    } catch (const std::exception& error) {
        zan::FuzzCheckError(error);
        return 0;
    }
    zan::FuzzPlay(game, input.keys, {.drawEvery = 4});
    return 0;
}
