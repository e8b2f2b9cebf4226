// Interface sounds and system music.
#include "ui/SystemAudio.h"

#include "script/TGameContext.h"
#include "script/audio/Melvox.h"

namespace zan {

namespace {
// Turns sound and music records into calls on the game's audio library. A system kind first
// selects a record from the database, and that record then takes the same path as one passed in
// directly: test the name, find the file, pass on the settings. Nothing is stored here; database,
// file lookup and library are all reached through TGameContext. The name "(OFF)" or an empty name
// means silence, which skips a sound but stops music.
constexpr const char* kOff = "(OFF)";
}

const TLcfSound& SystemSoundOf(TGameContext& game, TSystemSound kind) {
    const TLcfSystem& system = game.database().system;
    switch (kind) {
        case ssCursor:
            return system.cursorSound;
        case ssDecision:
            return system.decisionSound;
        case ssCancel:
            return system.cancelSound;
        case ssBuzzer:
            return system.buzzerSound;
        case ssBattleStart:
            return system.battleStartSound;
        case ssEscape:
            return system.escapeSound;
        case ssItemUse:
            return system.itemUseSound;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return system.cursorSound;
}

const TLcfMusic& SystemMusicOf(TGameContext& game, TSystemMusic kind) {
    const TLcfSystem& system = game.database().system;
    switch (kind) {
        case smuTitle:
            return system.titleMusic;
        case smuBattle:
            return system.battleMusic;
        case smuBattleEnd:
            return system.battleEndMusic;
        case smuInn:
            return system.innMusic;
        case smuGameOver:
            return system.gameOverMusic;
    }
    return system.titleMusic;
}

void PlaySound(TGameContext& game, const TLcfSound& sound) {
    // Tested before the lookup, so a silent name never starts a file search.
    if (sound.fileName == kOff || sound.fileName.empty()) return;
    const std::string path =
        game.lookup().FindResourceFile(sound.fileName, "Sound", kSoundExtensions);
    MelvoxPlaySoundEx(game.audio(), path, sound.volume, sound.tempo, sound.balance);
}

void PlaySystemSound(TGameContext& game, TSystemSound kind) {
    PlaySound(game, SystemSoundOf(game, kind));
}

void PlayMusic(TGameContext& game, const TLcfMusic& music) {
    TMelvox& audio = game.audio();
    // A silent record ends the music that is playing instead of leaving it on.
    if (music.fileName == kOff || music.fileName.empty()) {
        MelvoxStopMusic(audio);
    } else {
        MelvoxPlayMusic(audio,
                        game.lookup().FindResourceFile(music.fileName, "Music", kMusicExtensions));
        MelvoxFadeInMusic(audio, music.fadeIn);
    }
    // These settings follow both branches, so a silent record still passes its volume, tempo and
    // balance to the library.
    MelvoxSetMusicVolume(audio, music.volume);
    MelvoxSetMusicSpeed(audio, music.tempo);
    MelvoxSetMusicPanpot(audio, music.balance);
    // Starting a piece takes time that must not be made up by skipped frames.
    game.draw().ResetSchedule();
}

void PlaySystemMusic(TGameContext& game, TSystemMusic kind) {
    PlayMusic(game, SystemMusicOf(game, kind));
}

void FadeOutMusic(TGameContext& game, int milliseconds) {
    MelvoxFadeOutMusic(game.audio(), milliseconds);
}

void StopMusic(TGameContext& game) {
    MelvoxStopMusic(game.audio());
}

}  // namespace zan
