// The numbered-list operations and the list encoding of the chunked record format.
#include "data/TCatalog.h"

namespace zan {

std::unique_ptr<TCatalogItem> TCatalog::CreateItem(int32_t id) const {
    std::unique_ptr<TCatalogItem> item = factory();
    item->SetId(id);
    item->Reset();
    return item;
}

void TCatalog::LoadItemAt(int32_t index, TReadStream& stream) {
    if (TCatalogItem* item = ItemAt(index)) item->LoadFromStream(stream);
}

void TCatalog::SaveItemAt(int32_t index, TWriteStream& stream) {
    if (TCatalogItem* item = ItemAt(index)) item->SaveToStream(stream);
}

void TCatalog::Assign(const TCatalog& source) {
    if (&source == this) return;
    Clear();
    for (const auto& entry : source.items) FindOrCreate(entry->id).Assign(*entry);
}

void TCatalog::LoadFromStream(TReadStream& stream) {
    Clear();
    try {
        uint32_t count = ReadVarInt(stream);
        // Every entry takes at least two bytes (its id and the record's end), so a larger
        // count cannot be genuine.
        if (count > stream.Remaining() / 2) throw EStreamReadError();
        for (uint32_t n = 0; n < count; ++n) {
            int32_t id = static_cast<int32_t>(ReadVarInt(stream));
            int32_t before = Count();
            TCatalogItem& item = FindOrCreate(id);
            item.freshlyReset = Count() != before;  // just created, so already reset
            item.LoadFromStream(stream);
        }
    } catch (...) {
        Clear();
        throw;
    }
}

void TCatalog::SaveToStream(TWriteStream& stream) {
    WriteVarInt(stream, static_cast<uint32_t>(items.size()));
    for (auto& item : items) {
        WriteVarInt(stream, static_cast<uint32_t>(item->id));
        item->SaveToStream(stream);
    }
}

TCatalogItem* TCatalog::ItemAt(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items[static_cast<size_t>(index)].get();
}

TCatalogItem* TCatalog::FindById(int32_t id) const {
    if (items.empty() || id > items.back()->id) return nullptr;
    if (id >= 1 && id <= Count() && items[static_cast<size_t>(id - 1)]->id == id) {
        return items[static_cast<size_t>(id - 1)].get();
    }
    for (const auto& item : items) {
        if (item->id == id) return item.get();
    }
    return nullptr;
}

TCatalogItem& TCatalog::FindOrCreate(int32_t id) {
    if (!items.empty() && id <= items.back()->id) {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if ((*it)->id == id) return **it;
            if ((*it)->id > id) return **items.insert(it, CreateItem(id));
        }
    }
    items.push_back(CreateItem(id));
    return *items.back();
}

TCatalogItem& TCatalog::Append() {
    // Wraps instead of overflowing after the largest id.
    int32_t id =
        items.empty() ? 1 : static_cast<int32_t>(static_cast<uint32_t>(items.back()->id) + 1u);
    items.push_back(CreateItem(id));
    return *items.back();
}

void TCatalog::DeleteAndRenumber(int32_t id) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if ((*it)->id != id) continue;
        it = items.erase(it);
        for (; it != items.end(); ++it) (*it)->SetId((*it)->id - 1);
        return;
    }
}

void TCatalog::ResetEntries(int32_t count) {
    Clear();
    for (int32_t id = 1; id <= count; ++id) items.push_back(CreateItem(id));
}

void TCatalog::LookupFailed() const {
    throw ELookupError(message ? message : "Invalid Item");
}

TCatalogItem& TCatalog::ById(int32_t id) const {
    TCatalogItem* item = FindById(id);
    if (!item) LookupFailed();
    return *item;
}

TCatalogItem& TCatalog::ByIndex(int32_t index) const {
    TCatalogItem* item = ItemAt(index);
    if (!item) LookupFailed();
    return *item;
}

}  // namespace zan
