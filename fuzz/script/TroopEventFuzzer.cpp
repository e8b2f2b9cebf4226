// Battles against arbitrary troops: the demo game with one troop that the fuzzer's bytes decode
// to (any monsters anywhere, battle event pages with any conditions and command lists), met
// through the battle command of an automatic common event as soon as the field runs, and played
// with keys from the same bytes. Nothing may crash, hang (a frame over a second) or throw
// anything but the game's own errors.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "FuzzPlay.h"
#include "TFuzzGame.h"
#include "TTroopFuzzInput.h"
#include "core/TRandom.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"

namespace {

constexpr std::uint32_t kSeed = 1;
constexpr std::int32_t kTroopId = 1;

// The demo with its start map emptied, so that only the battle runs.
void WriteGame(const std::string& folder) {
    zan::TFuzzGame::CopyOf(ZAN_FUZZ_DEMO_GAME)(folder);
    zan::TLcfMapTree tree;
    tree.LoadFromFile(folder + zan::TLcfMapTree::kFileName);
    const std::string mapName = zan::TLcfBaseMapUnit::FileNameOf(tree.start.partyMapId);
    zan::TLcfMap map;
    map.LoadFromFile(folder + mapName);
    map.events.Clear();
    map.SaveToFile(folder + mapName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zan::TFuzzGame game("troop", WriteGame);
    zan::TGameContext& g = *game.context;
    const zan::TTroopFuzzInput input =
        zan::TTroopFuzzInput::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    zan::TLcfDataBase& db = g.database();
    db.troops.Clear();
    input.FillTroop(db.troops.FindOrCreate(kTroopId));
    input.FillCommonEvents(db.commonEvents, kTroopId);
    g.random().Seed(kSeed);
    try {
        game.ResetAll();
    } catch (const std::exception& error) {
        zan::FuzzCheckError(error);
        return 0;
    }
    // A battle's nested loops (messages, actions, animations) take most of its frame waits.
    zan::FuzzPlay(game, input.keys, {.frames = 600, .frameWaits = 900, .drawEvery = 4});
    return 0;
}
