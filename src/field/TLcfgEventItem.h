// Map events at run time: page choice, movement by type, start requests and the per-event
// parallel interpreter; TLcfgEvent is the list of them on the current map.
#pragma once

#include <memory>

#include "data/TCatalog.h"
#include "data/TLcfEvent.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgFieldLinks.h"

namespace zan {

class TLcfgEventItem : public TLcfgCharacter {
public:
    uint8_t startRequested = 0;
    int32_t routeIndex = 0;
    uint8_t startedByDecisionKey = 0;
    // The page's parallel interpreter; made on first need (at the latest when the event is
    // described for a save or a load, so that a saved one reads back).
    std::unique_ptr<TLcfgFieldScripter> parallelInterpreter;

    // Not saved.
    const TLcfEventItem* definition = nullptr;
    const TLcfEventPageItem* currentPage = nullptr;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    void LoadFromStream(TReadStream& stream) override;

    void Move(int32_t d) override;
    void DecideNextAction() override;
    void UpdateFacing() override;
    void FrameUpdate() override;

    void SelectPage();
    void Start();
    // The foreground interpreter ends the event's run.
    void FinishRun();
    int32_t PageNumber() const { return currentPage ? currentPage->id : 0; }
    int32_t Trigger() const { return currentPage ? currentPage->trigger : 5; }
    // The current page's command list, or null.
    const TLcfEventScriptList* PageCommands() const {
        return currentPage ? &currentPage->script : nullptr;
    }
    bool HasPage() const { return currentPage != nullptr; }
    // After the list read this event: find its map event again and its page.
    void Relink();

private:
    // The record of chunk 108: the parallel interpreter, made here when the game can make one.
    TCatalogBaseItem& ParallelRecord();
    bool PageQualifies(const TLcfEventPageItem& page);
    const TLcfEventPageItem* ChoosePage();
    void LinkDefinition();

    // On the heap, like an interpreter's record: the fast list reader learns fields that lie
    // inside the event, and this chunk must be described each time.
    std::unique_ptr<TLcfgIdleScripterRecord> idleRecord_;
};

class TLcfgEvent : public TCatalogOf<TLcfgEventItem> {
public:
    TLcfgEvent() : TCatalogOf("Invalid Event Name") {}
    void Attach(TGameContext& game) { game_ = &game; }
    // Reads the saved list only when the map file is unchanged since the save. Each entry is
    // in the game before it reads itself, so its parallel interpreter can read back too.
    void LoadFromStream(TReadStream& stream) override;
    // A new event for map event `id`, in the game and with its page chosen.
    TLcfgEventItem& Add(int32_t id);
    void RefreshPages();

protected:
    void PrepareEntry(TCatalogItem& entry) override {
        if (game_) static_cast<TLcfgEventItem&>(entry).Attach(*game_);
    }

private:
    TGameContext* game_ = nullptr;
};

}  // namespace zan
