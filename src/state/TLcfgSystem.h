// The game-wide system state: scene number and frame counter, switches and variables, message
// options and the face, the music playing and kept, and the game's overrides of the database's
// system music, sounds, transitions and system graphic.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TCatalogBaseItem.h"
#include "data/TLcfMusic.h"
#include "graphics/TVeloraSheet.h"
#include "state/TSystemAudio.h"
#include "ui/TLcfSystemGraphic.h"

namespace zan {

class TGameContext;

enum TSceneNumber : std::uint8_t {
    scField = 0,
    scMenu = 1,
    scBattle = 2,
    scShop = 3,
    scName = 4,
    scSaveFile = 5,
    scTitle = 6,
    scGameOver = 7,
    scDebug = 8,
};

// The eight system music kinds, in chunk order.
enum TSystemMusicKind : std::uint8_t {
    mkTitle,
    mkBattle,
    mkBattleEnd,
    mkInn,
    mkBoat,
    mkShip,
    mkAirship,
    mkGameOver,
};
inline constexpr int kSystemMusicKinds = 8;

// The twelve system sounds, in chunk order; the first four are the interface sounds.
enum TSystemSoundKind : std::uint8_t {
    skCursor,
    skDecision,
    skCancel,
    skBuzzer,
    skBattleStart,
    skEscape,
    skEnemyAttack,
    skEnemyDamaged,
    skActorDamaged,
    skEvasion,
    skEnemyDefeated,
    skItemUse,
};
inline constexpr int kSystemSoundKinds = 12;
inline constexpr int kInterfaceSounds = 4;

// The six screen transitions, in chunk order.
enum TTransitionKind : std::uint8_t {
    tkTeleportErase,
    tkTeleportShow,
    tkBattleStartErase,
    tkBattleStartShow,
    tkBattleEndErase,
    tkBattleEndShow,
};
inline constexpr int kTransitionKinds = 6;
inline constexpr std::uint8_t kDatabaseTransition = 255;

class TLcfgSystem : public TCatalogBaseItem {
public:
    static constexpr int kFaceSize = 48;

    explicit TLcfgSystem(TGameContext& game);

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    // A new game: the defaults, then the database's system graphic, the interface sounds
    // reserved and no face.
    void Reset() override;
    // A saved game: reset, the chunks, then the system graphic and face of what was read.
    void LoadFromStream(TReadStream& stream) override;

    // Switches and variables count from 1; reading outside the array gives OFF or 0, writing
    // beyond it grows the array with zeros. Numbers above kMaxStateId are not written, so no
    // command can make the arrays huge; they read as OFF or 0.
    static constexpr int32_t kMaxStateId = 999999;
    uint8_t Switch(int32_t id) const;
    void SetSwitch(int32_t id, uint8_t value);
    int32_t SwitchCount() const { return static_cast<int32_t>(switchValues.size()); }
    int32_t Variable(int32_t id) const;
    void SetVariable(int32_t id, int32_t value);
    int32_t VariableCount() const { return static_cast<int32_t>(variableValues.size()); }

    // The effective setting: the game's override where it has one, else the database's.
    // Setting a value equal to the database's clears the override.
    const TLcfMusic& SystemMusic(TSystemMusicKind kind) const;
    void SetSystemMusic(TSystemMusicKind kind, const TLcfMusic& music);
    const TLcfSound& SystemSound(TSystemSoundKind kind) const;
    void SetSystemSound(TSystemSoundKind kind, const TLcfSound& sound);
    int32_t Transition(TTransitionKind kind) const;
    void SetTransition(TTransitionKind kind, int32_t value);
    const std::string& SystemGraphicName() const;
    int32_t WallpaperMode() const;
    int32_t FontChoice() const;
    void SetSystemGraphic(const std::string& name, int32_t wallpaperMode, int32_t font);
    // MelvoxReserveSound for the cursor, decision, cancel and buzzer sounds.
    void ReserveInterfaceSounds();

    void SetFace(const std::string& file, int32_t index, bool right, bool mirrored);
    bool FaceVisible() const { return !faceFile.empty() && eventMessage != 0; }
    void RefreshFace();

    void PlayMusic(const TLcfMusic& music, bool force = false);
    void FadeOutMusic(int32_t milliseconds);
    void StopMusic();
    void MemorizeMusic() { memorizedMusic.Assign(currentMusic); }
    void PlayMemorizedMusic() { PlayMusic(memorizedMusic); }
    void PlaySound(const TLcfSound& sound);
    void PlaySystemSound(TSystemSoundKind kind) { PlaySound(SystemSound(kind)); }

    TLcfSystemGraphic& systemGraphic() { return *systemGraphic_; }
    // Replaces the audio calls (a test's recorder); null restores the audio library.
    void SetAudio(TSystemAudio* audio) { audio_ = audio ? audio : &melvox_; }

    uint8_t sceneNumber = scField;
    int32_t frameCount = 0;  // main-loop iterations since the game began
    std::string systemGraphicOverride;
    int32_t wallpaperModeOverride = 0;
    int32_t fontOverride = 0;
    int32_t switchCount = 0;
    std::vector<uint8_t> switchValues;
    int32_t variableCount = 0;
    std::vector<int32_t> variableValues;
    int32_t messageTransparent = 0;
    int32_t messagePosition = 2;
    uint8_t messageAutoPosition = 1;
    uint8_t messageEventsMove = 0;
    std::string faceFile;
    int32_t faceIndex = 0;
    int32_t faceRight = 0;
    uint8_t faceMirrored = 0;
    uint8_t eventMessage = 0;
    uint8_t musicStopped = 0;
    std::array<TLcfMusic, kSystemMusicKinds> musicOverrides;
    TLcfMusic currentMusic;
    TLcfMusic vehicleResumeMusic;
    TLcfMusic preBattleMusic;
    TLcfMusic memorizedMusic;
    std::array<TLcfSound, kSystemSoundKinds> soundOverrides;
    std::array<uint8_t, kTransitionKinds> transitionOverrides{255, 255, 255, 255, 255, 255};
    uint8_t teleportAllowed = 1;
    uint8_t escapeAllowed = 1;
    uint8_t saveAllowed = 1;
    uint8_t menuAllowed = 1;
    std::string battleBackgroundOverride;
    int32_t gameSaveCount = 0;
    int32_t lastSaveSlot = 1;

    TVeloraSheet faceSurface;

    // The file the music of that name plays from.
    std::string MusicPath(const std::string& name);

private:
    void ResetFields();
    void LoadSystemGraphic();
    std::string SoundPath(const std::string& name);
    const TLcfMusic& DatabaseMusic(TSystemMusicKind kind) const;
    const TLcfSound& DatabaseSound(TSystemSoundKind kind) const;
    int32_t DatabaseTransition(TTransitionKind kind) const;

    TGameContext& game_;
    TMelvoxSystemAudio melvox_;
    TSystemAudio* audio_;
    std::unique_ptr<TLcfSystemGraphic> systemGraphic_;
    // The name the system graphic was last loaded from: a name that has not changed is not read
    // again (an event that sets it in a loop would read the file thousands of times a frame).
    std::optional<std::string> loadedSystemGraphic_;
};

}  // namespace zan
