// How the fuzz targets that play run the game: the main loop's frames from the field, with the
// keys of each frame taken from the fuzzer's bytes; a frame that takes over a second is a hang.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "TFuzzGame.h"
#include "core/VeloraExceptions.h"
#include "field/TLcfgMap.h"
#include "platform/TKey.h"

namespace zan {

// The keys of frame n: the bits of one byte of `bytes`, from its end backwards.
inline TKeySet FuzzKeysOf(std::string_view bytes, long n) {
    TKeySet keys;
    if (bytes.empty()) return keys;
    const auto bits = static_cast<std::uint8_t>(
        bytes[bytes.size() - 1 - static_cast<std::size_t>(n) % bytes.size()]);
    const TKey order[8] = {TKey::Down,  TKey::Left,   TKey::Right, TKey::Up,
                           TKey::Enter, TKey::Escape, TKey::Shift, TKey::Space};
    for (int i = 0; i < 8; ++i) keys.Set(order[i], (bits >> i) & 1);
    return keys;
}

// The system's own errors are runtime errors with its fixed texts; anything else thrown (a
// logic error, a bad allocation, a file system error) is a fault, and so is a frame over a second.
[[noreturn]] inline void FuzzFault(const char* what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what);
    std::fflush(stderr);
    __builtin_trap();
}

inline void FuzzCheckError(const std::exception& error) {
    if (dynamic_cast<const std::system_error*>(&error) ||
        !dynamic_cast<const std::runtime_error*>(&error))
        FuzzFault(error.what());
}

struct TFuzzPlayLimits {
    int frames = 60;  // the main loop's frames
    // Frame waits of nested loops (fades, transitions, battle sequences) count too; past this
    // many the play ends, so that each run stays short.
    long frameWaits = 240;
    // The main loop draws every this many frames and on the last (a player that falls behind
    // skips drawing too); drawing is most of the time of a frame under the sanitizers.
    int drawEvery = 1;
    // The play ends too once it has taken this long. A script may rightly be slow (ten thousand
    // commands a frame, each reading a file), and under the sanitizers its frames add up past
    // the fuzzer's time limit while each stays under a second; a frame that never ends is still
    // caught by that limit. A run may be made twice (to look for a leak), so this is under half.
    std::chrono::milliseconds playTime{3000};
};

// Plays from the field as a load from the load screen goes on. False when the game ended the run
// itself (an error of the game's own or a reset); the frame and time limits end it between two
// frames, where it can be saved.
inline bool FuzzPlay(TFuzzGame& game, std::string_view keys, TFuzzPlayLimits limits = {}) {
    using TClock = std::chrono::steady_clock;
    TGameContext& g = *game.context;
    TLcfgSystem& system = g.state().system;
    system.sceneNumber = scField;
    g.state().map.RefreshPages();
    const long first = game.draw.frameWaits();
    const TClock::time_point playEnd = TClock::now() + limits.playTime;
    TClock::time_point frameStart = TClock::now();
    const auto checkFrameTime = [&frameStart] {
        const TClock::time_point now = TClock::now();
        if (now - frameStart > std::chrono::seconds(1)) FuzzFault("a frame took over a second");
        frameStart = now;
    };
    game.draw.onFrameWait = [&](long number) {
        checkFrameTime();
        if (number - first > limits.frameWaits || TClock::now() > playEnd) throw EVeloraDrawAbort();
        game.platform.SetHeldKeys(FuzzKeysOf(keys, number - first));
    };
    bool finished = true;
    try {
        for (int frame = 0; frame < limits.frames && TClock::now() <= playEnd; ++frame) {
            const std::uint8_t scene = system.sceneNumber;
            ++system.frameCount;
            g.input().Poll();
            TLcfScene* current = g.scene(scene);
            if (current) current->Update();
            if (system.sceneNumber != scene) continue;
            if (frame % limits.drawEvery == 0 || frame == limits.frames - 1) {
                if (current) current->Draw();
                game.draw.Present();
            }
            game.draw.WaitFrame();
        }
    } catch (const EVeloraDrawAbort&) {
    } catch (const EVeloraDrawReset&) {
        finished = false;
    } catch (const std::exception& error) {
        FuzzCheckError(error);
        finished = false;  // the player would end with the message
    }
    checkFrameTime();
    game.draw.onFrameWait = nullptr;
    game.platform.SetHeldKeys({});
    return finished;
}

}  // namespace zan
