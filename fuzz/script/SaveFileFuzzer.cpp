// Reading arbitrary bytes as a save file: an error or a game, never a crash, and a file that
// fails leaves the running game exactly as it was. A game that loads is played for 60 frames with
// keys taken from the same bytes, then saved and read back.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "SaveFuzzGame.h"
#include "core/VeloraExceptions.h"
#include "field/TLcfgMap.h"
#include "platform/TKey.h"

namespace {

constexpr int kFrames = 60;
// Frame waits of nested loops (fades, transitions, battle sequences) count too; past this many
// the play ends, so that each run stays short.
constexpr long kFrameWaitLimit = 240;

// The keys of frame n: the bits of one byte of the input, from its end backwards.
zan::TKeySet KeysOf(std::string_view bytes, long n) {
    using zan::TKey;
    zan::TKeySet keys;
    if (bytes.empty()) return keys;
    const auto bits = static_cast<std::uint8_t>(
        bytes[bytes.size() - 1 - static_cast<std::size_t>(n) % bytes.size()]);
    const TKey order[8] = {TKey::Down,  TKey::Left,   TKey::Right, TKey::Up,
                           TKey::Enter, TKey::Escape, TKey::Shift, TKey::Space};
    for (int i = 0; i < 8; ++i) keys.Set(order[i], (bits >> i) & 1);
    return keys;
}

// The main loop's frames from the field, as a load from the load screen goes on. False when the
// game ended the run itself (an error of the game's own or a reset); the frame limit ends it
// between two frames, where it can be saved.
bool Play(zan::TSaveFuzzGame& game, std::string_view bytes) {
    zan::TGameContext& g = *game.context;
    zan::TLcfgSystem& system = g.state().system;
    system.sceneNumber = zan::scField;
    g.state().map.RefreshPages();
    const long first = game.draw.frameWaits();
    game.draw.onFrameWait = [&](long number) {
        if (number - first > kFrameWaitLimit) throw zan::EVeloraDrawAbort();
        game.platform.SetHeldKeys(KeysOf(bytes, number - first));
    };
    bool finished = true;
    try {
        for (int frame = 0; frame < kFrames; ++frame) {
            const std::uint8_t scene = system.sceneNumber;
            ++system.frameCount;
            g.input().Poll();
            zan::TLcfScene* current = g.scene(scene);
            if (current) current->Update();
            if (system.sceneNumber != scene) continue;
            if (current) current->Draw();
            game.draw.Present();
            game.draw.WaitFrame();
        }
    } catch (const zan::EVeloraDrawAbort&) {
    } catch (const zan::EVeloraDrawReset&) {
        finished = false;
    } catch (const std::exception&) {
        finished = false;  // the player would end with the message
    }
    game.draw.onFrameWait = nullptr;
    game.platform.SetHeldKeys({});
    return finished;
}

}  // namespace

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
    } catch (const std::exception&) {
        if (state.SaveToBytes() != before) __builtin_trap();
        return 0;
    }
    if (!Play(game, bytes)) return 0;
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
