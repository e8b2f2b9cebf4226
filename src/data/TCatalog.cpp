// The numbered-list operations and the list encoding of the chunked record format.
#include "data/TCatalog.h"

#include <algorithm>

namespace zan {

void TCatalogItemDeleter::operator()(TCatalogItem* item) const {
    if (item->inBlock_) {
        item->~TCatalogItem();
    } else {
        delete item;
    }
}

TCatalogItemPtr TCatalog::CreateItem(int32_t id) const {
    TCatalogItemPtr item(class_.make());
    item->SetId(id);
    item->Created();  // a new record already equals a reset one
    return item;
}

TCatalogItemPtr TCatalog::CreateInBlock(int32_t id, uint32_t count) {
    if (class_.align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return CreateItem(id);
    const size_t stride = class_.size;  // a multiple of the alignment, as every size is
    if (blockLeft_ == 0) {
        // Blocks double with the entries made, up to the count still to come: what a block
        // holds beyond the entries is at most as much again.
        size_t n = std::min(std::max<size_t>(blockMade_, 8), std::max<size_t>(count, 1));
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(n * stride));
        blockNext_ = blocks_.back().get();
        blockLeft_ = n;
    }
    TCatalogItemPtr item(class_.construct(blockNext_));
    item->inBlock_ = true;
    blockNext_ += stride;
    --blockLeft_;
    ++blockMade_;
    item->SetId(id);
    item->Created();
    return item;
}

void TCatalog::Clear() {
    items.clear();
    blocks_.clear();
    blockNext_ = nullptr;
    blockLeft_ = 0;
    blockMade_ = 0;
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
        TLoader loader(*this, count);
        for (uint32_t n = 0; n < count; ++n) {
            int32_t id = static_cast<int32_t>(ReadVarInt(stream));
            bool created = false;
            TCatalogItem& item = loader.Entry(id, created);
            item.freshlyReset = created;  // just created, so already reset
            PrepareEntry(item);
            item.LoadFromStream(stream);
        }
        loader.Finish();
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

size_t TCatalog::LowerBound(int32_t id) const {
    auto it = std::lower_bound(items.begin(), items.end(), id,
                               [](const auto& item, int32_t value) { return item->id < value; });
    return static_cast<size_t>(it - items.begin());
}

TCatalogItem* TCatalog::FindById(int32_t id) const {
    if (items.empty() || id > items.back()->id) return nullptr;
    // The usual case of ids without gaps (1, 2, 3 ... or, in the map tree, 0, 1, 2 ...), then
    // a binary search (ids ascend).
    int64_t at = int64_t{id} - items.front()->id;
    if (at >= 0 && at < Count() && items[static_cast<size_t>(at)]->id == id) {
        return items[static_cast<size_t>(at)].get();
    }
    size_t found = LowerBound(id);
    return found < items.size() && items[found]->id == id ? items[found].get() : nullptr;
}

TCatalogItem& TCatalog::FindOrCreate(int32_t id) {
    if (!items.empty() && id <= items.back()->id) {
        if (TCatalogItem* found = FindById(id)) return *found;
        auto at = items.begin() + static_cast<std::ptrdiff_t>(LowerBound(id));
        return **items.insert(at, CreateItem(id));
    }
    items.push_back(CreateItem(id));
    return *items.back();
}

TCatalog::TLoader::TLoader(TCatalog& target, uint32_t count)
    : list_(target), expected_(count), toCome_(count) {
    list_.items.reserve(list_.items.size() + count);
    if (count != 0 && !TCatalogBaseItem::LayoutLearnt(*list_.class_.type)) {
        // Two fresh entries show where each chunk's field lies in an entry of this class.
        TCatalogItemPtr a(list_.class_.make()), b(list_.class_.make());
        TCatalogBaseItem::LearnLayout(*a, *b, list_.class_.size);
    }
}

void TCatalog::TLoader::Index(TCatalogItem* item) {
    size_t mask = slots_.size() - 1;
    size_t at = static_cast<uint32_t>(item->id) * 2654435761u & mask;
    while (slots_[at]) at = (at + 1) & mask;
    slots_[at] = item;
}

TCatalogItem& TCatalog::TLoader::Entry(int32_t id, bool& created) {
    auto& entries = list_.items;
    created = true;
    if (toCome_ > 0) --toCome_;
    if (mode_ == lmAscending) {
        if (entries.empty() || id > entries.back()->id) {
            entries.push_back(list_.CreateInBlock(id, toCome_ + 1));
            return *entries.back();
        }
        created = false;
        if (TCatalogItem* found = list_.FindById(id)) return *found;
        created = true;
        mode_ = lmDescending;
        sortedCount_ = entries.size();
        entries.push_back(list_.CreateInBlock(id, toCome_ + 1));
        return *entries.back();
    }
    auto sorted = entries.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
    if (mode_ == lmDescending) {
        if (id < entries.back()->id) {
            // Below every new id so far, so at most one of the ascending start.
            auto at = std::lower_bound(entries.begin(), sorted, id,
                                       [](const auto& item, int32_t v) { return item->id < v; });
            if (at != sorted && (*at)->id == id) {
                created = false;
                return **at;
            }
            entries.push_back(list_.CreateInBlock(id, toCome_ + 1));
            return *entries.back();
        }
        // From here on ids come in any order: index every entry there is or will be, with
        // the table at most half full.
        mode_ = lmAny;
        size_t size = 16;
        while (size < 2 * (entries.size() + expected_)) size *= 2;
        slots_.assign(size, nullptr);
        for (const auto& item : entries) Index(item.get());
    }
    size_t mask = slots_.size() - 1;
    for (size_t at = static_cast<uint32_t>(id) * 2654435761u & mask; slots_[at];
         at = (at + 1) & mask) {
        if (slots_[at]->id == id) {
            created = false;
            return *slots_[at];
        }
    }
    entries.push_back(list_.CreateInBlock(id, toCome_ + 1));
    Index(entries.back().get());
    return *entries.back();
}

void TCatalog::TLoader::Finish() {
    auto& entries = list_.items;
    if (mode_ == lmAscending) return;
    if (mode_ == lmDescending) {
        // The new entries, reversed, merge with the ascending start.
        auto sorted = entries.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
        std::reverse(sorted, entries.end());
        std::inplace_merge(entries.begin(), sorted, entries.end(),
                           [](const auto& a, const auto& b) { return a->id < b->id; });
        return;
    }
    // Sorted by their ids alone, so the comparisons need not reach into the entries.
    std::vector<std::pair<int32_t, TCatalogItemPtr>> keyed;
    keyed.reserve(entries.size());
    for (auto& item : entries) keyed.emplace_back(item->id, std::move(item));
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].second);
}

TCatalogItem& TCatalog::Append() {
    // Wraps instead of overflowing after the largest id.
    int32_t id =
        items.empty() ? 1 : static_cast<int32_t>(static_cast<uint32_t>(items.back()->id) + 1u);
    items.push_back(CreateItem(id));
    return *items.back();
}

void TCatalog::DeleteAndRenumber(int32_t id) {
    TCatalogItem* found = FindById(id);
    if (!found) return;
    auto it = items.begin() + static_cast<std::ptrdiff_t>(LowerBound(id));
    it = items.erase(it);
    for (; it != items.end(); ++it) (*it)->SetId((*it)->id - 1);
}

void TCatalog::ResetEntries(int32_t count) {
    Clear();
    for (int32_t id = 1; id <= count; ++id) items.push_back(CreateItem(id));
}

void TCatalog::LookupFailed() const {
    throw ELookupError(message_ ? message_ : "Invalid Item");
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
