// A map unit and a save file as the running player uses them: a new game on the map, the save
// loaded, 60 frames played with keys from the save's bytes, saved and loaded again. Nothing may
// crash, hang or throw anything but the game's own errors; what the play left saves and loads
// back the same.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "FuzzPlay.h"
#include "TFuzzGame.h"
#include "TWholeGameFuzzInput.h"
#include "core/TRandom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zan::TFuzzGame game("game", zan::TFuzzGame::CopyOf(ZAN_FUZZ_DEMO_GAME));
    zan::TGameContext& g = *game.context;
    zan::TLcfgSaveData& state = g.state();
    const zan::TWholeGameFuzzInput input = zan::TWholeGameFuzzInput::Split(
        std::string_view(reinterpret_cast<const char*>(data), size));
    input.WriteMapUnits(game.folder, g.mapTree());
    g.random().Seed(1);
    try {
        game.ResetAll();
        state.LoadFromBytes(input.saveFile);
    } catch (const std::exception& error) {
        zan::FuzzCheckError(error);
        return 0;
    }
    if (!zan::FuzzPlay(game, input.saveFile, {.drawEvery = 4})) return 0;
    const std::string played = state.SaveToBytes();
    try {
        state.LoadFromBytes(played);
    } catch (const std::exception& error) {
        zan::FuzzFault(error.what());
    }
    if (state.SaveToBytes() != played) zan::FuzzFault("a save does not load back the same");
    return 0;
}
