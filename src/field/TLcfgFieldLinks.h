// What the field world asks of the rest of the game: the game state it tests and changes, the
// interpreters that run event commands, music, sounds, screen effects and the battle. Each
// operation has a plain stand-in here; the interpreter, the system state and the battle replace
// them by deriving from this class.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/TLcfEventScript.h"
#include "data/TLcfMusic.h"

namespace zan {

// One parallel interpreter: runs a command list a step per frame (an event's or a common
// event's parallel page).
class TLcfgFieldScripter {
public:
    virtual ~TLcfgFieldScripter() = default;
    virtual bool IsIdle() const = 0;
    // Starts the list from its first command; ownerEventId 0: a common event.
    virtual void Start(const TLcfEventScriptList& commands, int32_t ownerEventId) = 0;
    // One frame of work.
    virtual void Step() = 0;
    // Back to idle, dropping whatever ran.
    virtual void Clear() = 0;
};

// What the random-encounter rule hands to the battle.
struct TLcfgBattleRequest {
    int32_t troopId = 0;
    std::string background;
    bool escapeAllowed = true;
    bool defeatIsGameOver = true;
    bool firstStrike = false;
};

class TLcfgFieldLinks {
public:
    virtual ~TLcfgFieldLinks() = default;

    // --- Game state tested by page conditions and changed by route commands.
    virtual bool SwitchOn(int32_t id) {
        auto it = switches.find(id);
        return it != switches.end() && it->second;
    }
    virtual void SetSwitch(int32_t id, bool on) { switches[id] = on; }
    virtual int32_t Variable(int32_t id) {
        auto it = variables.find(id);
        return it == variables.end() ? 0 : it->second;
    }
    // In the inventory or equipped.
    virtual bool HasItem(int32_t) { return false; }
    virtual bool ActorInParty(int32_t) { return false; }
    // Frames left on the timer.
    virtual int32_t TimerFrames() { return 0; }

    // --- The party's members.
    virtual int32_t PartySize() { return 1; }
    // The leader's sprite; false without members.
    virtual bool LeaderSprite(std::string& name, int32_t& index, bool& transparent) {
        static_cast<void>(name);
        static_cast<void>(index);
        static_cast<void>(transparent);
        return false;
    }
    // One step counted for the party and each member's per-step effects.
    virtual void PartyStepped() {}
    // Terrain damage d (negative: recovery) on every member.
    virtual void TerrainDamage(int32_t d) { static_cast<void>(d); }

    // --- Interpreters and windows.
    // The foreground (map) interpreter has work.
    virtual bool InterpreterRunning() { return false; }
    virtual bool MessageShown() { return false; }
    // A new idle parallel interpreter; null: parallel pages do not run.
    virtual std::unique_ptr<TLcfgFieldScripter> NewParallelScripter() { return nullptr; }

    // --- System flags (the system state keeps them).
    virtual bool MessageEventsMove() { return false; }
    virtual bool MenuAllowed() { return true; }
    virtual bool TestPlay() { return false; }

    // --- Audio and screen.
    virtual void PlayMusic(const TLcfMusic& music) { playing.Assign(music); }
    virtual void PlaySound(const TLcfSound& sound) { static_cast<void>(sound); }
    virtual void PlayDecisionSound() {}
    // The camera moved by (dx, dy) in 1/16 pixel: pictures and screen effects follow.
    virtual void CameraScrolled(int32_t dx, int32_t dy) {
        static_cast<void>(dx);
        static_cast<void>(dy);
    }
    virtual void FlashScreen(int32_t r, int32_t g, int32_t b, int32_t level, int32_t frames) {
        static_cast<void>(r);
        static_cast<void>(g);
        static_cast<void>(b);
        static_cast<void>(level);
        static_cast<void>(frames);
    }

    // --- The battle: the request is kept; the scene number becomes the battle's.
    virtual void StartBattle(const TLcfgBattleRequest& request) {
        battle = request;
        battleRequested = true;
    }

    // Stand-in storage.
    std::map<int32_t, bool> switches;
    std::map<int32_t, int32_t> variables;
    TLcfMusic playing;
    TLcfgBattleRequest battle;
    bool battleRequested = false;
    // System values the map tree sets on entering a map.
    bool teleportAllowed = true;
    bool escapeAllowed = true;
    bool saveAllowed = true;
    std::string battleBackgroundOverride;
    TLcfMusic vehicleResumeMusic;
};

}  // namespace zan
