// Reading arbitrary bytes as a save file: an error or a game, never a crash, and a file that
// fails leaves the running game exactly as it was.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "SaveFuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zan::TSaveFuzzGame game;
    zan::TLcfgSaveData& state = game.context->state();
    state.ResetAll();
    const std::string before = state.SaveToBytes();
    try {
        state.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
        // What was read writes again and reads back the same.
        const std::string again = state.SaveToBytes();
        state.LoadFromBytes(again);
        if (state.SaveToBytes() != again) __builtin_trap();
    } catch (const std::exception&) {
        if (state.SaveToBytes() != before) __builtin_trap();
    }
    return 0;
}
