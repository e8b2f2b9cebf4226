// TCatalog, a list of numbered records in ascending id order, and its typed form TCatalogOf.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

#include "data/TCatalogBaseItem.h"

namespace zan {

// Frees a list entry: one made in a list's block of entries is only destroyed, the block
// going with the list.
struct TCatalogItemDeleter {
    void operator()(TCatalogItem* item) const;
};
using TCatalogItemPtr = std::unique_ptr<TCatalogItem, TCatalogItemDeleter>;

// The class of a list's entries: how to make one on the heap or in given storage.
struct TCatalogItemClass {
    TCatalogItem* (*make)();
    TCatalogItem* (*construct)(void* storage);
    size_t size;
    size_t align;
    const std::type_info* type;
};

class TCatalog {
public:
    explicit TCatalog(const TCatalogItemClass& itemClass, const char* lookupMessage = nullptr)
        : class_(itemClass), message_(lookupMessage) {}
    TCatalog(const TCatalog&) = delete;
    TCatalog& operator=(const TCatalog&) = delete;
    virtual ~TCatalog() = default;

    virtual void LoadItemAt(int32_t index, TReadStream& stream);
    virtual void SaveItemAt(int32_t index, TWriteStream& stream);
    virtual void Assign(const TCatalog& source);
    virtual void LoadFromStream(TReadStream& stream);
    virtual void SaveToStream(TWriteStream& stream);

    int32_t Count() const { return static_cast<int32_t>(items.size()); }
    // The entry at a list position, or nullptr.
    TCatalogItem* ItemAt(int32_t index) const;
    TCatalogItem* FindById(int32_t id) const;
    TCatalogItem& FindOrCreate(int32_t id);
    // A new entry with the last id + 1 (1 for an empty list).
    TCatalogItem& Append();
    void DeleteAndRenumber(int32_t id);
    void Clear();
    // Clears, then creates entries 1..count in their reset state.
    void ResetEntries(int32_t count);

    // Checked look-ups: raise ELookupError with the list's message when nothing is found.
    TCatalogItem& ById(int32_t id) const;
    TCatalogItem& ByIndex(int32_t index) const;
    const char* LookupMessage() const { return message_; }

    // A new entry of the list's item class with the given id, in its reset state.
    TCatalogItemPtr CreateItem(int32_t id) const;

protected:
    // Called for each entry a list read makes or finds, before the entry reads itself: lists
    // whose entries need more than their bytes (the running game, say) give it to them here.
    virtual void PrepareEntry(TCatalogItem& entry) { static_cast<void>(entry); }

    // Finds or creates the entries of the ids a list reads, in any order: new entries are
    // appended and the list is sorted once at the end, so n ids cost n log n even when the
    // file stores them in descending order.
    class TLoader {
    public:
        // count: how many ids will be read (room is made for that many new entries).
        TLoader(TCatalog& target, uint32_t count);
        // The entry of id; created tells whether it is new (and so already reset).
        TCatalogItem& Entry(int32_t id, bool& created);
        // Puts the entries back in ascending id order.
        void Finish();

    private:
        void Index(TCatalogItem* item);

        enum TMode { lmAscending, lmDescending, lmAny };

        TCatalog& list_;
        uint32_t expected_;
        uint32_t toCome_;  // ids still to be read after the current one
        // Ascending: every id so far was above the ones before. Descending: after the
        // ascending start (sortedCount entries), every new id was below the one before.
        TMode mode_ = lmAscending;
        size_t sortedCount_ = 0;
        // Filled in any order: an open-addressed table of the entries by id.
        std::vector<TCatalogItem*> slots_;
    };

    // The position of the first entry whose id is not below id.
    size_t LowerBound(int32_t id) const;

    // Declared before the entries, so that the blocks outlive every entry made in them.
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::vector<TCatalogItemPtr> items;

private:
    [[noreturn]] void LookupFailed() const;
    // A new entry made in the current block of entries (a new block when it is full: the
    // next count entries at most, and never more than the entries made so far), so that a
    // list read from a file costs a few allocations instead of one per entry.
    TCatalogItemPtr CreateInBlock(int32_t id, uint32_t count);

    const TCatalogItemClass& class_;
    const char* message_;
    std::byte* blockNext_ = nullptr;
    size_t blockLeft_ = 0;  // entries that still fit in the current block
    size_t blockMade_ = 0;  // entries made in blocks since the list was cleared
};

// A list whose entries are of class T, with typed access.
template <class T>
class TCatalogOf : public TCatalog {
public:
    explicit TCatalogOf(const char* lookupMessage = nullptr) : TCatalog(kClass, lookupMessage) {}

    T* ItemAt(int32_t index) const { return static_cast<T*>(TCatalog::ItemAt(index)); }
    T* FindById(int32_t id) const { return static_cast<T*>(TCatalog::FindById(id)); }
    T& FindOrCreate(int32_t id) { return static_cast<T&>(TCatalog::FindOrCreate(id)); }
    T& Append() { return static_cast<T&>(TCatalog::Append()); }
    T& ById(int32_t id) const { return static_cast<T&>(TCatalog::ById(id)); }
    T& ByIndex(int32_t index) const { return static_cast<T&>(TCatalog::ByIndex(index)); }

private:
    static TCatalogItem* Make() { return new T(); }
    static TCatalogItem* Construct(void* storage) { return new (storage) T(); }
    static constexpr TCatalogItemClass kClass{&Make, &Construct, sizeof(T), alignof(T), &typeid(T)};
};

}  // namespace zan
