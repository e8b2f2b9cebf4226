// The interface sounds and system music of the game, played through the audio library with the
// game's effective settings.
#pragma once

#include <string>

namespace zan {

class TGameContext;
class TLcfMusic;
class TLcfSound;

enum TSystemSound {
    ssCursor,
    ssDecision,
    ssCancel,
    ssBuzzer,
    ssBattleStart,
    ssEscape,
    ssItemUse,
};

enum TSystemMusic {
    smuTitle,
    smuBattle,
    smuBattleEnd,
    smuInn,
    smuGameOver,
};

// The database's record of each kind; the game state's overrides join here when it holds them.
const TLcfSound& SystemSoundOf(TGameContext& game, TSystemSound kind);
const TLcfMusic& SystemMusicOf(TGameContext& game, TSystemMusic kind);

void PlaySound(TGameContext& game, const TLcfSound& sound);
void PlaySystemSound(TGameContext& game, TSystemSound kind);
void PlayMusic(TGameContext& game, const TLcfMusic& music);
void PlaySystemMusic(TGameContext& game, TSystemMusic kind);
void FadeOutMusic(TGameContext& game, int milliseconds);
void StopMusic(TGameContext& game);

}  // namespace zan
