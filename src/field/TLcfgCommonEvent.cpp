// Common events at run time.
#include "field/TLcfgCommonEvent.h"

#include "context/TGameContext.h"
#include "data/EDataErrors.h"
#include "data/TLcfCommonEvent.h"
#include "data/TLcfDataBase.h"
#include "field/TLcfgParty.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

// Keeps one run-time entry for each common event of the database and runs the parallel ones. An
// entry's saved state is its parallel interpreter alone, obtained through the game's links when
// first needed. WantsAutoStart only answers whether an event is due to start, while RunParallel
// does a frame of work itself; both find the database definition by the entry's id and respect its
// switch. A list must be attached to the game before it is reset, loaded or run, because
// definitions and interpreters both come from there.
void TLcfgCommonEventItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    if (chunkId != 1) return;
    if (TLcfgFieldScripter* interpreter = Interpreter()) {
        d.SetRecord("parallelInterpreter", interpreter->Record());
        return;
    }
    if (!idleRecord_) idleRecord_ = std::make_unique<TLcfgIdleScripterRecord>();
    d.SetRecord("parallelInterpreter", *idleRecord_);
}

TLcfgFieldScripter* TLcfgCommonEventItem::Interpreter() {
    if (!parallelInterpreter && game_) {
        parallelInterpreter = game_->state().links().NewParallelScripter();
    }
    return parallelInterpreter.get();
}

TLcfgCommonEventItem& TLcfgCommonEvent::Entry(int32_t id) {
    TLcfgCommonEventItem& entry = FindOrCreate(id);
    if (game_) entry.Attach(*game_);
    return entry;
}

void TLcfgCommonEvent::ResetList() {
    Clear();
    const int32_t count = game_ ? game_->database().commonEvents.Count() : 0;
    for (int32_t id = 1; id <= count; ++id) Entry(id);
}

void TLcfgCommonEvent::LoadFromStream(TReadStream& stream) {
    if (!game_ || game_->state().party.databaseSaveCount != game_->database().system.saveCount) {
        // The saved bytes must still be consumed, so that the stream stands at whatever follows
        // the list. The throwaway list has no game, so its entries read into idle records.
        TLcfgCommonEvent discard;
        discard.TCatalog::LoadFromStream(stream);
        return;
    }
    TCatalog::LoadFromStream(stream);
    for (int32_t id = 1; id <= game_->database().commonEvents.Count(); ++id) Entry(id);
}

const TLcfCommonEventItem* TLcfgCommonEvent::Definition(const TLcfgCommonEventItem& entry) const {
    return game_ ? game_->database().commonEvents.FindById(entry.id) : nullptr;
}

bool TLcfgCommonEvent::WantsAutoStart(const TLcfgCommonEventItem& entry) const {
    const TLcfCommonEventItem* def = Definition(entry);
    if (!def) return false;
    if (def->switchRequired && !game_->state().system.Switch(def->switchId)) return false;
    // A script of one line holds nothing but its end line, so it is never worth starting.
    return def->trigger == 3 && def->script.Count() > 1;
}

void TLcfgCommonEvent::RunParallel(TLcfgCommonEventItem& entry) {
    const TLcfCommonEventItem* def = Definition(entry);
    if (!def || def->trigger != 4) return;
    if (def->switchRequired && !game_->state().system.Switch(def->switchId)) return;
    if (!entry.parallelInterpreter) {
        entry.parallelInterpreter = game_->state().links().NewParallelScripter();
        if (!entry.parallelInterpreter) return;
    }
    // An idle interpreter starts over, so the script repeats for as long as the switch is on. If
    // the switch goes off halfway, the interpreter keeps its place and carries on from there
    // later.
    if (entry.parallelInterpreter->IsIdle()) entry.parallelInterpreter->Start(def->script, 0);
    entry.parallelInterpreter->Step();
}

}  // namespace zan
