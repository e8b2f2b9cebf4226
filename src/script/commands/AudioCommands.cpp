// The audio family: music, memorized music, sounds and movies.
#include "script/commands/AudioCommands.h"

#include "audio/Melvox.h"
#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/TResourceLookup.h"
#include "data/TLcfMusic.h"
#include "party/TScriptState.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// A wave piece: its file starts with "RIFF". Such a piece shares the wave output with movies.
bool WavePiece(TGameContext& game, const std::string& name) {
    // An empty name and "(OFF)" mean no music, so there is no file to look up.
    if (name.empty() || name == "(OFF)") return false;
    return IsRiffFile(game.lookup().FindResourceFile(name, "Music", kMusicExtensions));
}

}  // namespace

void CmdPlayMusic(TScriptCall& call) {
    TLcfMusic music;
    music.fileName = call.line.text;
    music.fadeIn = call.P(0);
    music.volume = call.P(1);
    music.tempo = call.P(2);
    music.balance = call.P(3);
    call.game.state().system.PlayMusic(music);
}

void CmdFadeOutMusic(TScriptCall& call) {
    call.game.state().system.FadeOutMusic(call.P(0));
}

void CmdMemorizeMusic(TScriptCall& call) {
    call.game.state().system.MemorizeMusic();
}

void CmdPlayMemorizedMusic(TScriptCall& call) {
    TLcfgSystem& system = call.game.state().system;
    // Clears the fade-in in the stored record itself, so the piece starts at once, now and
    // whenever it is played again before the next memorizing.
    system.memorizedMusic.fadeIn = 0;
    system.PlayMemorizedMusic();
}

void CmdPlaySound(TScriptCall& call) {
    TLcfSound sound;
    sound.fileName = call.line.text;
    sound.volume = call.P(0);
    sound.tempo = call.P(1);
    sound.balance = call.P(2);
    // "(OFF)" stops the sound instead of naming a file; volume, tempo and balance then have no
    // effect.
    if (sound.fileName == "(OFF)") {
        MelvoxStopSound(call.game.audio());
    } else {
        call.game.state().system.PlaySound(sound);
    }
}

void CmdPlayMovie(TScriptCall& call) {
    TGameContext& game = call.game;
    TLcfgSystem& system = game.state().system;
    // Must come before the wave output is closed below, as such a piece is still using it. Other
    // music is not stopped here.
    if (WavePiece(game, system.currentMusic.fileName)) system.FadeOutMusic(0);
    // One flag covers both coordinates: they are either two constants or two variable numbers.
    const bool fromVariables = call.P(0) != 0;
    const int32_t x = fromVariables ? Variable(game, call.P(1)) : call.P(1);
    const int32_t y = fromVariables ? Variable(game, call.P(2)) : call.P(2);
    MelvoxTermWave(game.audio());
    // The wave output comes back even when the movie fails; the failure then goes on.
    struct TWaveBack {
        TGameContext& game;
        // Runs when the inner block ends, by return or by exception. The output is opened first,
        // since the interface sounds are reserved on it.
        ~TWaveBack() {
            MelvoxInitWave(game.audio());
            game.state().system.ReserveInterfaceSounds();
        }
    };
    {
        // The block closes before the music restarts, so PlayMusic finds the wave output open
        // again.
        TWaveBack back{game};
        game.state().scenes().PlayMovie(
            game.lookup().FindResourceFile(call.line.text, "Movie", kMovieExtensions), x, y,
            call.P(3), call.P(4));
        game.input().Poll();
    }
    // The current piece is started again without its fade-in, whether or not it was stopped above.
    system.currentMusic.fadeIn = 0;
    system.PlayMusic(system.currentMusic);
}

}  // namespace zan
