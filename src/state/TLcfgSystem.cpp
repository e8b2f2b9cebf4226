// Chunks, overrides, switches, variables, music and face of the system state.
#include "state/TLcfgSystem.h"

#include "context/TGameContext.h"
#include "core/TResourceLookup.h"
#include "core/TVeloraDraw.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfSystem.h"

namespace zan {

namespace {

// Holds the running game's system state and answers each system setting from two layers, the
// game's override first and the database's value otherwise. A missing override is marked by an
// empty name, or by kDatabaseTransition for a transition, and the setters put that mark back when
// the new value equals the database's. DescribeChunk ties the fields to chunk numbers. Reset and
// LoadFromStream fill the fields first and then rebuild what derives from them, the system graphic
// and the face surface. Music and sounds go out through audio_, after the resource lookup has
// turned their names into paths.
const char* const kMusicNames[kSystemMusicKinds] = {
    "titleMusicOverride", "battleMusicOverride", "battleEndMusicOverride", "innMusicOverride",
    "boatMusicOverride",  "shipMusicOverride",   "airshipMusicOverride",   "gameOverMusicOverride"};
// In the order of TSystemSoundKind, since one index picks both the name here and the record in
// soundOverrides.
const char* const kSoundNames[kSystemSoundKinds] = {
    "cursorSoundOverride",      "decisionSoundOverride",      "cancelSoundOverride",
    "buzzerSoundOverride",      "battleStartSoundOverride",   "escapeSoundOverride",
    "enemyAttackSoundOverride", "enemyDamagedSoundOverride",  "actorDamagedSoundOverride",
    "evasionSoundOverride",     "enemyDefeatedSoundOverride", "itemUseSoundOverride"};
const char* const kTransitionNames[kTransitionKinds] = {
    "teleportEraseOverride",   "teleportShowOverride",   "battleStartEraseOverride",
    "battleStartShowOverride", "battleEndEraseOverride", "battleEndShowOverride"};

// A record with this name asks for silence, unlike an empty name, which means "not overridden".
// PlayMusic and PlaySound test for it before they look for a file.
const char* const kOff = "(OFF)";

}  // namespace

TLcfgSystem::TLcfgSystem(TGameContext& game)
    : game_(game),
      melvox_(game.audio()),
      audio_(&melvox_),
      systemGraphic_(std::make_unique<TLcfSystemGraphic>(game.glyphs(), game.codePage())) {
    faceSurface.SetSize(kFaceSize, kFaceSize);
    // Only the fields are set here. The system graphic is loaded, and the interface sounds
    // reserved, by later calls that need the database.
    ResetFields();
}

// clang-format off
void TLcfgSystem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // The eight music overrides take two runs of chunks, because 75 to 78 hold the current,
    // vehicle, pre-battle and memorized music. This run is kinds 0 to 3.
    if (chunkId >= 71 && chunkId <= 74) {
        d.SetRecord(kMusicNames[chunkId - 71], musicOverrides[static_cast<size_t>(chunkId - 71)]);
        return;
    }
    // The second run continues at kind 4, hence the 75: chunk 79 gives index 4 (mkBoat) and chunk
    // 82 gives index 7 (mkGameOver).
    if (chunkId >= 79 && chunkId <= 82) {
        d.SetRecord(kMusicNames[chunkId - 75], musicOverrides[static_cast<size_t>(chunkId - 75)]);
        return;
    }
    if (chunkId >= 91 && chunkId <= 102) {
        d.SetRecord(kSoundNames[chunkId - 91], soundOverrides[static_cast<size_t>(chunkId - 91)]);
        return;
    }
    // These reset to kDatabaseTransition and not to 0, so a new game takes all six transitions
    // from the database.
    if (chunkId >= 111 && chunkId <= 116) {
        d.SetFixed(kTransitionNames[chunkId - 111],
                   transitionOverrides[static_cast<size_t>(chunkId - 111)])
            .ResetTo(kDatabaseTransition);
        return;
    }
    switch (chunkId) {
        case 1: d.SetFixed("sceneNumber", sceneNumber).ResetTo(scField); break;
        case 11: d.SetInteger("frameCount", frameCount, 0); break;
        case 21: d.SetString("systemGraphicOverride", systemGraphicOverride, true); break;
        case 22: d.SetInteger("wallpaperModeOverride", wallpaperModeOverride, 0); break;
        case 23: d.SetInteger("fontOverride", fontOverride, 0); break;
        // The count is a field of its own beside the array, so whatever resizes the array must
        // update the count too, as SetSwitch and SetVariable do.
        case 31: d.SetLength("switchCount", switchCount, switchValues, 0); break;
        case 32: d.SetBlock("switchValues", switchValues); break;
        case 33: d.SetLength("variableCount", variableCount, variableValues, 0); break;
        case 34: d.SetBlock("variableValues", variableValues); break;
        case 41: d.SetInteger("messageTransparent", messageTransparent, 0); break;
        // The 2 matches the field's initializer in the header, as do the numbers of the other
        // plain fields; change both together.
        case 42: d.SetInteger("messagePosition", messagePosition, 2); break;
        case 43: d.SetByte("messageAutoPosition", messageAutoPosition, 1); break;
        case 44: d.SetByte("messageEventsMove", messageEventsMove, 0); break;
        case 51: d.SetString("faceFile", faceFile, true); break;
        case 52: d.SetInteger("faceIndex", faceIndex, 0); break;
        case 53: d.SetInteger("faceRight", faceRight, 0); break;
        case 54: d.SetByte("faceMirrored", faceMirrored, 0); break;
        case 55: d.SetByte("eventMessage", eventMessage, 0); break;
        case 61: d.SetByte("musicStopped", musicStopped, 0); break;
        case 75: d.SetRecord("currentMusic", currentMusic); break;
        case 76: d.SetRecord("vehicleResumeMusic", vehicleResumeMusic); break;
        case 77: d.SetRecord("preBattleMusic", preBattleMusic); break;
        case 78: d.SetRecord("memorizedMusic", memorizedMusic); break;
        case 121: d.SetByte("teleportAllowed", teleportAllowed, 1); break;
        case 122: d.SetByte("escapeAllowed", escapeAllowed, 1); break;
        case 123: d.SetByte("saveAllowed", saveAllowed, 1); break;
        case 124: d.SetByte("menuAllowed", menuAllowed, 1); break;
        case 125: d.SetString("battleBackgroundOverride", battleBackgroundOverride, true); break;
        case 131: d.SetInteger("gameSaveCount", gameSaveCount, 0); break;
        case 132: d.SetInteger("lastSaveSlot", lastSaveSlot, 1); break;
    }
}
// clang-format on

void TLcfgSystem::ResetFields() {
    // The qualified name matters: a plain Reset() would call the override below, which calls this
    // method again without end.
    TCatalogBaseItem::Reset();
    // The overrides are records in their reset state whose empty name says "not overridden".
    for (TLcfMusic& music : musicOverrides) music.fileName.clear();
    for (TLcfSound& sound : soundOverrides) sound.fileName.clear();
}

// The fields must be reset first, because the later steps ask for effective settings, and with the
// overrides gone those are the database's.
void TLcfgSystem::Reset() {
    ResetFields();
    LoadSystemGraphic();
    ReserveInterfaceSounds();
    RefreshFace();
}

void TLcfgSystem::LoadFromStream(TReadStream& stream) {
    // A saved game keeps the interface sounds reserved by the last reset.
    ResetFields();
    freshlyReset = true;
    TCatalogBaseItem::LoadFromStream(stream);
    // A count of frames is not negative (past its top, the main loop's starts again at 0).
    frameCount = std::max(frameCount, 0);
    // These two come after the chunks, since they work from the names just read. The face surface
    // has no chunk and must be drawn again from faceFile, faceIndex and faceMirrored.
    LoadSystemGraphic();
    RefreshFace();
}

uint8_t TLcfgSystem::Switch(int32_t id) const {
    if (id < 1 || id > SwitchCount()) return 0;
    return switchValues[static_cast<size_t>(id - 1)];
}

void TLcfgSystem::SetSwitch(int32_t id, uint8_t value) {
    // Checked before the resize, so a negative id never reaches the cast to size_t.
    if (id < 1 || id > kMaxStateId) return;
    // With 10 switches, setting switch 15 grows the array to 15: elements 10 to 13 become 0 and
    // element 14 takes the value.
    if (id > SwitchCount()) switchValues.resize(static_cast<size_t>(id), 0);
    switchValues[static_cast<size_t>(id - 1)] = value;
    switchCount = SwitchCount();
}

int32_t TLcfgSystem::Variable(int32_t id) const {
    if (id < 1 || id > VariableCount()) return 0;
    return variableValues[static_cast<size_t>(id - 1)];
}

// Grows the array as SetSwitch does, even when the value written is 0.
void TLcfgSystem::SetVariable(int32_t id, int32_t value) {
    if (id < 1 || id > kMaxStateId) return;
    if (id > VariableCount()) variableValues.resize(static_cast<size_t>(id), 0);
    variableValues[static_cast<size_t>(id - 1)] = value;
    variableCount = VariableCount();
}

const TLcfMusic& TLcfgSystem::DatabaseMusic(TSystemMusicKind kind) const {
    const TLcfSystem& s = game_.database().system;
    // The order must follow TSystemMusicKind, as the kind is the index. The result refers to the
    // database's own record, not to a copy.
    const TLcfMusic* table[kSystemMusicKinds] = {
        &s.titleMusic, &s.battleMusic, &s.battleEndMusic, &s.innMusic,
        &s.boatMusic,  &s.shipMusic,   &s.airshipMusic,   &s.gameOverMusic};
    return *table[kind % kSystemMusicKinds];
}

const TLcfSound& TLcfgSystem::DatabaseSound(TSystemSoundKind kind) const {
    const TLcfSystem& s = game_.database().system;
    const TLcfSound* table[kSystemSoundKinds] = {
        &s.cursorSound,       &s.decisionSound, &s.cancelSound,        &s.buzzerSound,
        &s.battleStartSound,  &s.escapeSound,   &s.enemyAttackSound,   &s.enemyDamagedSound,
        &s.actorDamagedSound, &s.evasionSound,  &s.enemyDefeatedSound, &s.itemUseSound};
    return *table[kind % kSystemSoundKinds];
}

int32_t TLcfgSystem::DatabaseTransition(TTransitionKind kind) const {
    const TLcfSystem& s = game_.database().system;
    // Listed in the order of TTransitionKind, erase before show for each pair.
    const uint8_t table[kTransitionKinds] = {s.teleportErase,    s.teleportShow,
                                             s.battleStartErase, s.battleStartShow,
                                             s.battleEndErase,   s.battleEndShow};
    return table[kind % kTransitionKinds];
}

const TLcfMusic& TLcfgSystem::SystemMusic(TSystemMusicKind kind) const {
    const TLcfMusic& override = musicOverrides[kind % kSystemMusicKinds];
    // An override named "(OFF)" is not empty, so it wins and silences the database's music.
    return override.fileName.empty() ? DatabaseMusic(kind) : override;
}

void TLcfgSystem::SetSystemMusic(TSystemMusicKind kind, const TLcfMusic& music) {
    TLcfMusic& override = musicOverrides[kind % kSystemMusicKinds];
    override.Assign(music);
    // Clearing the name alone is enough to drop the override; the volume, tempo and balance left
    // behind are not consulted.
    if (music.SameAs(DatabaseMusic(kind))) override.fileName.clear();
}

const TLcfSound& TLcfgSystem::SystemSound(TSystemSoundKind kind) const {
    const TLcfSound& override = soundOverrides[kind % kSystemSoundKinds];
    return override.fileName.empty() ? DatabaseSound(kind) : override;
}

void TLcfgSystem::SetSystemSound(TSystemSoundKind kind, const TLcfSound& sound) {
    const bool reserved = kind < kInterfaceSounds;
    // The cancel must come before the assignment, while SystemSound still gives the old sound. The
    // reserve at the end asks again and gets the new one, which may be the database's.
    if (reserved) audio_->CancelSound(SoundPath(SystemSound(kind).fileName));
    TLcfSound& override = soundOverrides[kind % kSystemSoundKinds];
    override.Assign(sound);
    if (sound.SameAs(DatabaseSound(kind))) override.fileName.clear();
    if (reserved) audio_->ReserveSound(SoundPath(SystemSound(kind).fileName));
}

int32_t TLcfgSystem::Transition(TTransitionKind kind) const {
    const uint8_t override = transitionOverrides[kind % kTransitionKinds];
    return override == kDatabaseTransition ? DatabaseTransition(kind) : override;
}

void TLcfgSystem::SetTransition(TTransitionKind kind, int32_t value) {
    // If the database's value is 3, setting 3 stores 255 and setting 5 stores 5. The field is one
    // byte, so 255 cannot be a transition of its own.
    transitionOverrides[kind % kTransitionKinds] =
        value == DatabaseTransition(kind) ? kDatabaseTransition : static_cast<uint8_t>(value);
}

const std::string& TLcfgSystem::SystemGraphicName() const {
    return systemGraphicOverride.empty() ? game_.database().system.systemGraphic
                                         : systemGraphicOverride;
}

int32_t TLcfgSystem::WallpaperMode() const {
    // The graphic, wallpaper mode and font are overridden as one: the graphic's name decides for
    // all three, and wallpaperModeOverride counts only while that name is set.
    return systemGraphicOverride.empty() ? game_.database().system.wallpaperMode
                                         : wallpaperModeOverride;
}

int32_t TLcfgSystem::FontChoice() const {
    return systemGraphicOverride.empty() ? game_.database().system.messageFont : fontOverride;
}

void TLcfgSystem::SetSystemGraphic(const std::string& name, int32_t wallpaperMode, int32_t font) {
    const TLcfSystem& s = game_.database().system;
    // All three must match to drop the override. The database's graphic with another font is
    // stored with its name, since without the name fontOverride would be ignored.
    if (name == s.systemGraphic && wallpaperMode == s.wallpaperMode && font == s.messageFont) {
        systemGraphicOverride.clear();
        wallpaperModeOverride = 0;
        fontOverride = 0;
    } else {
        systemGraphicOverride = name;
        wallpaperModeOverride = wallpaperMode;
        fontOverride = font;
    }
    LoadSystemGraphic();
}

void TLcfgSystem::LoadSystemGraphic() {
    const std::string& name = SystemGraphicName();
    // Before the first load the optional is empty and so differs from every name, even an empty
    // one; the first call therefore always loads.
    if (loadedSystemGraphic_ != name) {
        // A missing or broken picture leaves the graphic blank rather than ending the game.
        systemGraphic_->Load(
            name.empty() ? std::string()
                         : game_.lookup().FindResourceFile(name, "System", kPictureExtensions),
            false);
        loadedSystemGraphic_ = name;
    }
    // Set on every call, since the mode and font can change while the name stays the same.
    systemGraphic_->SetWallpaperMode(WallpaperMode());
    systemGraphic_->SetFontChoice(FontChoice());
}

void TLcfgSystem::ReserveInterfaceSounds() {
    // Relies on the interface sounds being the first kinds of the enum, 0 to 3.
    for (int kind = 0; kind < kInterfaceSounds; ++kind) {
        audio_->ReserveSound(SoundPath(SystemSound(static_cast<TSystemSoundKind>(kind)).fileName));
    }
}

// Stores the choice and redraws the face. The side is only kept as a flag, as the picture does not
// depend on it.
void TLcfgSystem::SetFace(const std::string& file, int32_t index, bool right, bool mirrored) {
    faceFile = file;
    faceIndex = index;
    faceRight = right ? 1 : 0;
    faceMirrored = mirrored ? 1 : 0;
    RefreshFace();
}

void TLcfgSystem::RefreshFace() {
    faceSurface.SetSize(kFaceSize, kFaceSize);
    // A face set holds 4 x 4 faces; an index from a broken save shows no face.
    if (faceFile.empty() || faceIndex < 0 || faceIndex > 15) {
        faceSurface.Clear();
        return;
    }
    const std::string path =
        game_.lookup().FindResourceFile(faceFile, "FaceSet", kPictureExtensions);
    // Faces are numbered along the rows: index 6 is column 2, row 1, so its 48 by 48 square starts
    // at x 96, y 48.
    const int32_t column = faceIndex % 4;
    const int32_t row = faceIndex / 4;
    faceSurface.LoadFromFile(path, column * kFaceSize, row * kFaceSize, false);
    // Mirrors the freshly loaded pixels, so repeated refreshes do not flip the face back.
    if (faceMirrored) faceSurface.MirrorX();
}

std::string TLcfgSystem::MusicPath(const std::string& name) {
    return game_.lookup().FindResourceFile(name, "Music", kMusicExtensions);
}

std::string TLcfgSystem::SoundPath(const std::string& name) {
    return game_.lookup().FindResourceFile(name, "Sound", kSoundExtensions);
}

void TLcfgSystem::PlayMusic(const TLcfMusic& music, bool force) {
    // A piece already playing is not restarted when asked for again; only its volume, speed and
    // panpot are set anew. Names alone are compared. After a fade or stop, musicStopped makes the
    // same name start again.
    if (force || musicStopped || music.fileName != currentMusic.fileName) {
        if (music.fileName == kOff) {
            audio_->StopMusic();
        } else {
            audio_->PlayMusic(MusicPath(music.fileName));
            audio_->FadeInMusic(music.fadeIn);
        }
    }
    audio_->SetMusicVolume(music.volume);
    audio_->SetMusicSpeed(music.tempo);
    audio_->SetMusicPanpot(music.balance);
    // The caller may pass currentMusic itself, which then needs no copy.
    if (&music != &currentMusic) currentMusic.Assign(music);
    musicStopped = 0;
    // Starting a piece takes time that the frame schedule must not make up with skipped frames.
    game_.draw().ResetSchedule();
}

void TLcfgSystem::FadeOutMusic(int32_t milliseconds) {
    if (musicStopped) return;
    audio_->FadeOutMusic(milliseconds);
    // Set as the fade begins, not when it ends, so a second fade request is ignored. currentMusic
    // keeps its record, and MemorizeMusic can still take it.
    musicStopped = 1;
}

// Has no early return, unlike FadeOutMusic, so it also reaches the library while a fade is under
// way.
void TLcfgSystem::StopMusic() {
    audio_->StopMusic();
    musicStopped = 1;
}

void TLcfgSystem::PlaySound(const TLcfSound& sound) {
    if (sound.fileName == kOff) return;
    audio_->PlaySoundEx(SoundPath(sound.fileName), sound.volume, sound.tempo, sound.balance);
}

}  // namespace zan
