// Per-id byte sets of the tables (ranks and flags by id from 1): look-up with a fallback, the
// length rules applied before writing, and a list that caps its entries' sets by the database.
#pragma once

#include <cstdint>
#include <vector>

#include "data/TCatalog.h"

namespace zan {

// The stored entry for an id from 1, or fallback for an id outside the stored set. The stored
// set is the block as read: a count chunk that claims more never makes us read past it.
inline uint8_t SetEntry(const std::vector<uint8_t>& set, int32_t id, uint8_t fallback) {
    if (id < 1 || static_cast<size_t>(id) > set.size()) return fallback;
    return set[static_cast<size_t>(id - 1)];
}

// Sets the length to count entries; new entries take fill.
inline void ResizeSet(std::vector<uint8_t>& set, int32_t count, uint8_t fill) {
    set.resize(count > 0 ? static_cast<size_t>(count) : 0, fill);
}

// Caps the set at limit entries (a negative limit: no cap), then drops trailing entries equal
// to fill. Capping first makes the rule idempotent: a set read back from a written record is
// written again with the same bytes.
inline void ShortenSet(std::vector<uint8_t>& set, uint8_t fill, int32_t limit) {
    size_t length = set.size();
    if (limit >= 0 && length > static_cast<size_t>(limit)) length = static_cast<size_t>(limit);
    while (length > 0 && set[length - 1] == fill) --length;
    set.resize(length);
}

// A list whose entries shorten their condition and attribute sets before they are written.
// Given the database's conditions and attributes (LimitSetsBy), the sets are also capped by
// how many of those there are; without them only trailing defaults go.
// T provides SaveWithLimits(stream, conditionLimit, attributeLimit).
template <class T>
class TLcfSetLimitedList : public TCatalogOf<T> {
public:
    explicit TLcfSetLimitedList(const char* lookupMessage) : TCatalogOf<T>(lookupMessage) {}

    void LimitSetsBy(const TCatalog* conditionList, const TCatalog* attributeList) {
        conditions_ = conditionList;
        attributes_ = attributeList;
    }

    // The list encoding, with each entry written under the caps.
    void SaveToStream(TWriteStream& stream) override {
        int32_t conditionLimit = conditions_ ? conditions_->Count() : -1;
        int32_t attributeLimit = attributes_ ? attributes_->Count() : -1;
        WriteVarInt(stream, static_cast<uint32_t>(this->Count()));
        for (int32_t i = 0; i < this->Count(); ++i) {
            T* item = this->ItemAt(i);
            WriteVarInt(stream, static_cast<uint32_t>(item->id));
            item->SaveWithLimits(stream, conditionLimit, attributeLimit);
        }
    }

private:
    const TCatalog* conditions_ = nullptr;
    const TCatalog* attributes_ = nullptr;
};

}  // namespace zan
