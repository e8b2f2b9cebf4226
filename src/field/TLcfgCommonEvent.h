// Common events at run time: each one's parallel interpreter, and the auto-start and parallel
// rules.
#pragma once

#include <memory>

#include "data/TCatalog.h"
#include "field/TLcfgFieldLinks.h"

namespace zan {

class TGameContext;
class TLcfCommonEventItem;

class TLcfgCommonEventItem : public TCatalogItem {
public:
    // Made on first need, at the latest when the entry is described for a save or a load.
    std::unique_ptr<TLcfgFieldScripter> parallelInterpreter;
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Attach(TGameContext& game) { game_ = &game; }
    // The interpreter, made when the game can make one (null otherwise).
    TLcfgFieldScripter* Interpreter();

private:
    TGameContext* game_ = nullptr;
    // On the heap, so that the fast list reader describes this chunk each time.
    std::unique_ptr<TLcfgIdleScripterRecord> idleRecord_;
};

class TLcfgCommonEvent : public TCatalogOf<TLcfgCommonEventItem> {
public:
    TLcfgCommonEvent() : TCatalogOf("Invalid Common Event") {}
    void Attach(TGameContext& game) { game_ = &game; }
    // One entry for each common event of the database.
    void ResetList();
    // Reads the saved list only for an unchanged database, then makes sure every entry exists.
    // Each entry is in the game before it reads itself, so its interpreter reads back too.
    void LoadFromStream(TReadStream& stream) override;

    bool WantsAutoStart(const TLcfgCommonEventItem& entry) const;
    void RunParallel(TLcfgCommonEventItem& entry);
    // The database's common event of an entry, or null.
    const TLcfCommonEventItem* Definition(const TLcfgCommonEventItem& entry) const;

protected:
    void PrepareEntry(TCatalogItem& entry) override {
        if (game_) static_cast<TLcfgCommonEventItem&>(entry).Attach(*game_);
    }

private:
    TLcfgCommonEventItem& Entry(int32_t id);

    TGameContext* game_ = nullptr;
};

}  // namespace zan
