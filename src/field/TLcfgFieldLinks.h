// What the field world asks of the parts above it: the interpreters that run event commands, the
// message window and the battle.
#pragma once

#include <cstdint>
#include <memory>

#include "data/TCatalogBaseItem.h"
#include "data/TLcfEventScript.h"

namespace zan {

struct TLcfgBattleRequest;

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
    // The interpreter as the record its event saves (not inside the event's own bytes).
    virtual TCatalogBaseItem& Record() = 0;
};

// The record an event saves for its parallel interpreter while it has none (a game without
// interpreters): it writes an idle interpreter and passes over what it reads.
class TLcfgIdleScripterRecord : public TCatalogBaseItem {
public:
    void DescribeChunk(int32_t, TCatalogVarData&, bool) override {}
};

// The one way the field world calls up into the game above it; the game installs its answers
// with the game context.
class TLcfgFieldLinks {
public:
    virtual ~TLcfgFieldLinks() = default;

    // The foreground (map) interpreter has work.
    virtual bool InterpreterRunning() = 0;
    virtual bool MessageShown() = 0;
    // A new idle parallel interpreter; null: parallel pages do not run.
    virtual std::unique_ptr<TLcfgFieldScripter> NewParallelScripter() = 0;
    // A random encounter: the battle scene takes the request and the battle starts.
    virtual void StartBattle(const TLcfgBattleRequest& request) = 0;
};

}  // namespace zan
