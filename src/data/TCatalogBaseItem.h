// The base of every chunked record, and TCatalogItem, a record with an id in a numbered list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "data/StreamUtils.h"
#include "data/TCatalogVarData.h"

namespace zan {

class TCatalogBaseItem {
public:
    TCatalogBaseItem() = default;
    TCatalogBaseItem(const TCatalogBaseItem&) = delete;
    TCatalogBaseItem& operator=(const TCatalogBaseItem&) = delete;
    virtual ~TCatalogBaseItem() = default;
    // Every record class starts in its reset state: its members are initialised to the reset
    // values, so a new record needs no Reset.

    // Fills d for a chunk id, or leaves its kind at ckNone. The set of described ids must not
    // depend on the record's state; a chunk left out when writing uses d.OmitIf. forReading is
    // true only while a record is read (a record may prepare storage then).
    virtual void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) = 0;

    // Sets every described field to its reset value, clears nested lists and resets nested
    // records. Overrides call this first and then adjust what no descriptor can say.
    virtual void Reset();

    // Makes this record equal to source by writing it and reading the bytes back.
    virtual void Assign(const TCatalogBaseItem& source);

    virtual void LoadFromStream(TReadStream& stream);
    virtual void SaveToStream(TWriteStream& stream);

    // Called after the chunks of a record were read (and after the data tool filled one):
    // derived state such as a decoded command list is rebuilt here.
    virtual void Loaded() {}

    // The ids this record describes, ascending (worked out once per class).
    const std::vector<int16_t>& DescribedIds();

    // Set by a list on an entry it has just created (and so reset): the entry's next
    // LoadFromStream need not reset it again.
    bool freshlyReset = false;

    // Reads or writes one chunk of an already described field.
    static void ReadChunk(TCatalogVarData& d, TReadStream& stream, uint32_t length);
    static void WriteChunk(int32_t id, TCatalogVarData& d, TWriteStream& stream);
    static void ResetField(const TCatalogVarData& d);

    // Learns from two fresh records a and b of one class, objectSize bytes each, where each
    // chunk's field lies in such a record. Records of that class are then read through that
    // table instead of a description per chunk (except for the data tool's notes). Chunks
    // whose storage lies outside the record, or differs between reading and writing, are still
    // described for each chunk. Which member a chunk id names must not depend on the record's
    // state, and a description that prepares storage when reading must describe that storage.
    static void LearnLayout(TCatalogBaseItem& a, TCatalogBaseItem& b, size_t objectSize);
    // Whether LearnLayout has looked at this class already (in this thread).
    static bool LayoutLearnt(const std::type_info& type);

    struct TFieldSlot;
    struct TReadLayout;

private:
    static const TReadLayout* FindLayout(const std::type_info& type);
    void ReadDescribed(TReadStream& stream);
    void ReadByLayout(const TReadLayout& layout, TReadStream& stream);
    void ReadOneDescribed(int32_t id, TReadStream& stream, uint32_t length);

    // Counts in stream.notes what the writer would write otherwise about a chunk just read.
    void NoteChunk(int32_t id, int32_t previous, TCatalogVarData& d, TReadStream& stream,
                   size_t idAt, size_t start, uint32_t length);
};

class TCatalogItem : public TCatalogBaseItem {
public:
    int32_t id = 0;

    virtual void SetId(int32_t newId) { id = newId; }
    // Called on a new list entry once its id is set. Construction gives every record its
    // reset state, so only a reset that depends on the id is left to do here.
    virtual void Created() {}

private:
    friend class TCatalog;
    friend struct TCatalogItemDeleter;
    bool inBlock_ = false;  // made in a list's block of entries, not on its own
};

}  // namespace zan
