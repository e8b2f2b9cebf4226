// Reading arbitrary bytes as a save file: an error or a game, never a crash, and a file that
// fails leaves the running game exactly as it was. A game that loads is played for 60 frames with
// keys taken from the same bytes, then saved and read back.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "FuzzPlay.h"
#include "SaveFuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zan::TSaveFuzzGame game;
    zan::TLcfgSaveData& state = game.context->state();
    game.ResetAll();
    const std::string before = state.SaveToBytes();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        state.LoadFromBytes(bytes);
        // What was read writes again and reads back the same.
        const std::string again = state.SaveToBytes();
        state.LoadFromBytes(again);
        if (state.SaveToBytes() != again) __builtin_trap();
    } catch (const std::exception& error) {
        zan::FuzzCheckError(error);
        if (state.SaveToBytes() != before) __builtin_trap();
        return 0;
    }
    if (!zan::FuzzPlay(game, bytes)) return 0;
    // What the play left saves and reads back the same.
    const std::string played = state.SaveToBytes();
    try {
        state.LoadFromBytes(played);
    } catch (const std::exception&) {
        __builtin_trap();
    }
    if (state.SaveToBytes() != played) __builtin_trap();
    return 0;
}
