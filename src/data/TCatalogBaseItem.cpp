// Reading, writing, resetting and copying of chunked records, driven by their descriptions.
#include "data/TCatalogBaseItem.h"

#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "data/TCatalog.h"

namespace zan {

namespace {

// Highest id that DescribedIds and LearnLayout ask a record about. A chunk described only above it
// would never be reset or written, though a read would still ask for its description. The ids must
// also fit the int16_t lists of DescribedIds.
constexpr int32_t kLastChunkId = 999;

// Replaces the whole vector with the stored bytes, so nothing of its earlier content or size
// remains. T has to be the vector's real element type, since target arrives untyped.
template <class T>
void ResizeFromBytes(void* target, const uint8_t* p, size_t length) {
    // A trailing partial element is kept with its missing high bytes 0, so no stored byte is
    // lost (written again, the block holds whole elements).
    auto& vec = *static_cast<std::vector<T>*>(target);
    // Rounds up to whole elements: 5 bytes of int32_t give (5 + 3) / 4 = 2 elements, the second
    // holding one stored byte and three zeros.
    vec.assign((length + sizeof(T) - 1) / sizeof(T), T{0});
    // An empty vector may have a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (length != 0) std::memcpy(vec.data(), p, length);
}

// Gives the vector count elements of the same value. The count must not be negative, as the cast
// to size_t would turn it into a huge one. The fill is narrowed to T, so -1 becomes 255 in a
// uint8_t block.
template <class T>
void FillBlock(void* target, int32_t count, int32_t fill) {
    auto& vec = *static_cast<std::vector<T>*>(target);
    vec.assign(static_cast<size_t>(count), static_cast<T>(fill));
}

// The element type in the description is the only clue to what the untyped target points at, so it
// must match the vector's real type. The pointer holds only until that vector is next resized.
const void* BlockData(const TCatalogVarData& d) {
    switch (d.element) {
        case etU8:
            return static_cast<std::vector<uint8_t>*>(d.target)->data();
        case etU16:
            return static_cast<std::vector<uint16_t>*>(d.target)->data();
        case etI32:
            return static_cast<std::vector<int32_t>*>(d.target)->data();
    }
    return nullptr;
}

// Counts elements, not bytes: a uint16_t vector of 10 entries gives 10 although its block takes 20
// bytes.
int32_t LengthValue(const TCatalogVarData& d) {
    switch (d.lengthElement) {
        case etU8:
            return static_cast<int32_t>(
                static_cast<const std::vector<uint8_t>*>(d.lengthOf)->size());
        case etU16:
            return static_cast<int32_t>(
                static_cast<const std::vector<uint16_t>*>(d.lengthOf)->size());
        case etI32:
            return static_cast<int32_t>(
                static_cast<const std::vector<int32_t>*>(d.lengthOf)->size());
    }
    return 0;
}

// Reads one chunk's payload into its field; the stream stands at the payload.
inline void ReadField(TChunkKind kind, TElementType element, int32_t size, void* target,
                      TReadStream& stream, uint32_t length) {
    // No case has to stop exactly at the payload's end: the callers move to start + length
    // afterwards, whatever was consumed here.
    switch (kind) {
        // The number ends at its first byte without bit 7, not at length. A negative value comes
        // back through the unsigned form: -1 is stored as the five bytes 8F FF FF FF 7F.
        case ckInteger:
            *static_cast<int32_t*>(target) = static_cast<int32_t>(ReadVarInt(stream));
            break;
        case ckFixed:
        case ckByte:
        case ckReal:
            // A payload of another width is left unread and the field keeps its present value,
            // normally the reset one. Copying it regardless could overrun the field.
            if (length == static_cast<uint32_t>(size)) stream.ReadBytes(target, length);
            break;
        case ckVariable: {
            // Take checks the length against the stream before the vector is sized, so a false
            // length cannot cause a huge allocation.
            const uint8_t* p = stream.Take(length).data();
            switch (element) {
                case etU8:
                    ResizeFromBytes<uint8_t>(target, p, length);
                    break;
                case etU16:
                    ResizeFromBytes<uint16_t>(target, p, length);
                    break;
                case etI32:
                    ResizeFromBytes<int32_t>(target, p, length);
                    break;
            }
            break;
        }
        case ckString: {
            const uint8_t* p = stream.Take(length).data();
            static_cast<std::string*>(target)->assign(reinterpret_cast<const char*>(p), length);
            break;
        }
        // A list or record finds its own end, by its entry count or its closing 0, so length is
        // not passed on.
        case ckList:
            static_cast<TCatalog*>(target)->LoadFromStream(stream);
            break;
        case ckRecord:
            static_cast<TCatalogBaseItem*>(target)->LoadFromStream(stream);
            break;
        case ckNone:
            break;
    }
}

// Bytes a described field takes in its record.
size_t FieldBytes(const TCatalogVarData& d) {
    switch (d.kind) {
        case ckInteger:
            return sizeof(int32_t);
        case ckByte:
            return sizeof(uint8_t);
        case ckReal:
            return sizeof(double);
        case ckFixed:
            // SIZE_MAX stands for "no usable size": it exceeds any object size, so the range test
            // in LearnLayout turns the field down.
            return d.size < 0 ? SIZE_MAX : static_cast<size_t>(d.size);
        case ckString:
            return sizeof(std::string);
        case ckVariable:
            return d.element == etU8    ? sizeof(std::vector<uint8_t>)
                   : d.element == etU16 ? sizeof(std::vector<uint16_t>)
                                        : sizeof(std::vector<int32_t>);
        // The target may be of a derived class, so for lists and records this is only the size of
        // the base part, a lower bound.
        case ckList:
            return sizeof(TCatalog);
        case ckRecord:
            return sizeof(TCatalogBaseItem);
        case ckNone:
            break;
    }
    return SIZE_MAX;
}

}  // namespace

// Where one chunk id's field lies in a record: read without asking the record, or asked
// for each chunk (describe) when the record names different storage at different times.
struct TCatalogBaseItem::TFieldSlot {
    // With kind ckNone, describe tells two cases apart: false means the id is unknown and its
    // chunk is skipped, true means the record must be asked.
    TChunkKind kind = ckNone;
    TElementType element = etU8;
    bool describe = false;
    int32_t size = 0;
    // Counted from the TCatalogBaseItem part of the record, which is also what ReadByLayout adds
    // it to.
    uint32_t offset = 0;
};

struct TCatalogBaseItem::TReadLayout {
    std::vector<TFieldSlot> slots;  // by chunk id, up to the highest described one
};

namespace {

// The layouts learnt so far, one table per thread (no lock on the reading path), with a small
// cache by the address of the class's type information in front of the table.
struct TLayoutTable {
    // One cache entry. It may also record that a class has not been learnt yet, so learning a
    // class has to overwrite it.
    struct TCached {
        const std::type_info* type = nullptr;
        const TCatalogBaseItem::TReadLayout* layout = nullptr;
        bool learnt = false;  // the class was looked at (layout nullptr: it has none)
    };
    // The layouts are held by pointer, so the raw pointers kept in the cache stay good when the
    // table grows.
    std::unordered_map<std::type_index, std::unique_ptr<TCatalogBaseItem::TReadLayout>> byType;
    std::array<TCached, 64> cache{};

    // Drops the low four address bits and keeps the next six as an index from 0 to 63: address
    // 0x1230 gives 0x123 & 63 = 35. Classes that share an index displace each other, which costs
    // only another table look-up.
    static size_t SlotOf(const std::type_info& type) {
        return (reinterpret_cast<uintptr_t>(&type) >> 4) & 63;
    }
    // Returns the cache entry for type, refilled from the table on a miss. The reference is good
    // only until another class with the same index is looked up.
    TCached& Find(const std::type_info& type) {
        TCached& entry = cache[SlotOf(type)];
        if (entry.type == &type) return entry;
        auto it = byType.find(std::type_index(type));
        entry.type = &type;
        entry.learnt = it != byType.end();
        entry.layout = entry.learnt ? it->second.get() : nullptr;
        return entry;
    }
};

TLayoutTable& Layouts() {
    thread_local TLayoutTable table;
    return table;
}

}  // namespace

// Returns nullptr both for a class not yet learnt and for one found to have no usable layout; in
// either case the record is read by asking it. LayoutLearnt separates the two, so a class without
// a layout is not examined again on the same thread.
const TCatalogBaseItem::TReadLayout* TCatalogBaseItem::FindLayout(const std::type_info& type) {
    return Layouts().Find(type).layout;
}

bool TCatalogBaseItem::LayoutLearnt(const std::type_info& type) {
    return Layouts().Find(type).learnt;
}

// Finds the fixed field places of a class by describing every id on two records and comparing the
// answers. Both must be fresh, distinct and of the same class, and objectSize must not exceed the
// storage of either. The result, usable or not, is stored for this thread only.
void TCatalogBaseItem::LearnLayout(TCatalogBaseItem& a, TCatalogBaseItem& b, size_t objectSize) {
    const std::type_info& type = typeid(a);
    TLayoutTable& table = Layouts();
    if (table.Find(type).learnt) return;
    auto layout = std::make_unique<TReadLayout>();
    // With a single object, or two of different classes, equal offsets would prove nothing about
    // other records of the class.
    bool usable = &a != &b && typeid(b) == type;
    auto* baseA = reinterpret_cast<uint8_t*>(&a);
    auto* baseB = reinterpret_cast<uint8_t*>(&b);
    // A field is at a fixed place when both records name the same place in themselves, the
    // same way for reading and for writing, inside the record's own bytes (storage the record
    // points to, such as a map layer's cells, is asked for each chunk).
    auto offsetIn = [objectSize](const TCatalogVarData& d, const uint8_t* base) -> int64_t {
        auto at = reinterpret_cast<intptr_t>(d.target) - reinterpret_cast<intptr_t>(base);
        size_t bytes = FieldBytes(d);
        // The order of the tests matters: once bytes is known not to exceed objectSize, the
        // subtraction cannot wrap. In a 64-byte record a 4-byte integer may start at 60 at the
        // latest.
        if (at < 0 || bytes > objectSize || static_cast<size_t>(at) > objectSize - bytes) {
            return -1;
        }
        return at;
    };
    auto same = [](const TCatalogVarData& x, const TCatalogVarData& y) {
        return x.kind == y.kind && x.size == y.size && x.element == y.element;
    };
    try {
        for (int32_t id = 1; usable && id <= kLastChunkId; ++id) {
            // Fresh descriptions for each id, so nothing left from the previous id can enter the
            // comparison.
            TCatalogVarData readA, readB, writeA, writeB;
            a.DescribeChunk(id, readA, true);
            b.DescribeChunk(id, readB, true);
            a.DescribeChunk(id, writeA, false);
            b.DescribeChunk(id, writeB, false);
            if (readA.kind == ckNone && readB.kind == ckNone && writeA.kind == ckNone &&
                writeB.kind == ckNone) {
                continue;
            }
            // Grows only for described ids, so the table ends at the highest of them; ReadByLayout
            // takes any id beyond that to the record itself.
            if (layout->slots.size() <= static_cast<size_t>(id)) {
                layout->slots.resize(static_cast<size_t>(id) + 1);
            }
            TFieldSlot& slot = layout->slots[static_cast<size_t>(id)];
            int64_t at = offsetIn(readA, baseA);
            // Storage shared between records fails here, because its distance from the two bases
            // differs. The test for at >= 0 is needed as well, since two places outside their
            // records would both give -1 and look equal.
            if (readA.kind != ckNone && same(readA, readB) && same(readA, writeA) &&
                same(readA, writeB) && at >= 0 && at == offsetIn(readB, baseB) &&
                at == offsetIn(writeA, baseA) && at == offsetIn(writeB, baseB)) {
                slot.kind = readA.kind;
                slot.element = readA.element;
                slot.size = readA.size;
                slot.offset = static_cast<uint32_t>(at);
            } else {
                slot.describe = true;
            }
        }
    } catch (...) {
        usable = false;  // a record that cannot be described fresh is read as it describes
    }
    // References into an unordered_map survive later insertions, so stored stays good while the
    // recursive calls below add the nested classes.
    auto& stored = table.byType[std::type_index(type)];
    stored = usable ? std::move(layout) : nullptr;
    // The look-up at the top left "not learnt" in this cache entry; without the update
    // LayoutLearnt would go on saying so.
    TLayoutTable::TCached& entry = table.cache[TLayoutTable::SlotOf(type)];
    entry = {&type, stored.get(), true};
    if (!stored) return;
    // The records nested in two fresh records are two fresh records of their own class; each
    // ends before the next field of the outer record, or with the outer record.
    for (const TFieldSlot& slot : stored->slots) {
        // Only nested records are followed. The classes of list entries are learnt by the list's
        // loader when it first has entries to read.
        if (slot.kind != ckRecord) continue;
        // Takes the nearest field behind the nested record as its limit. With the record at 40,
        // other fields at 96 and 128 and an objectSize of 160, end becomes 96 and the nested
        // record is given 56 bytes.
        size_t end = objectSize;
        for (const TFieldSlot& other : stored->slots) {
            if (other.kind != ckNone && other.offset > slot.offset && other.offset < end) {
                end = other.offset;
            }
        }
        LearnLayout(*reinterpret_cast<TCatalogBaseItem*>(baseA + slot.offset),
                    *reinterpret_cast<TCatalogBaseItem*>(baseB + slot.offset), end - slot.offset);
    }
}

// The ids are collected from the first record of a class that asks on this thread and then serve
// every record of that class, so which ids are described must not depend on a record's state. They
// ascend, which fixes the order in which SaveToStream writes.
const std::vector<int16_t>& TCatalogBaseItem::DescribedIds() {
    // One table per thread, so no lock is needed on this hot path; the last class asked
    // about is remembered, since records of one class come in runs.
    thread_local std::unordered_map<std::type_index, std::vector<int16_t>> layouts;
    thread_local const std::type_info* lastType = nullptr;
    thread_local const std::vector<int16_t>* lastIds = nullptr;
    const std::type_info& type = typeid(*this);
    // Comparing addresses is enough for this shortcut: a second type_info object for the same
    // class would merely go through the table, where both count as one key.
    if (lastType == &type) return *lastIds;
    auto [it, inserted] = layouts.try_emplace(std::type_index(type));
    if (inserted) {
        TCatalogVarData d;
        for (int32_t id = 1; id <= kLastChunkId; ++id) {
            d.kind = ckNone;
            DescribeChunk(id, d, false);
            if (d.kind != ckNone) it->second.push_back(static_cast<int16_t>(id));
        }
    }
    lastType = &type;
    // Map entries do not move when others are added. Reset and SaveToStream depend on that too, as
    // they walk this list while nested records may add lists of their own.
    lastIds = &it->second;
    return it->second;
}

// Puts one described field into its reset state. Lists and records pass the reset on to their
// contents; a field marked keepOnReset is left as it is.
void TCatalogBaseItem::ResetField(const TCatalogVarData& d) {
    if (d.keepOnReset) return;
    switch (d.kind) {
        case ckInteger:
            *static_cast<int32_t*>(d.target) = d.resetInt;
            break;
        case ckByte:
            *static_cast<uint8_t*>(d.target) = static_cast<uint8_t>(d.resetInt);
            break;
        case ckReal:
            *static_cast<double*>(d.target) = d.resetReal;
            break;
        case ckString:
            if (d.resetString) {
                *static_cast<std::string*>(d.target) = d.resetString;
            } else {
                static_cast<std::string*>(d.target)->clear();
            }
            break;
        case ckFixed: {
            auto* p = static_cast<uint8_t*>(d.target);
            int width = ElementWidth(d.element);
            // Steps by whole elements: a block of 8 bytes with 2-byte elements is filled at 0, 2,
            // 4 and 6. The memcpy calls below need no alignment of the block.
            for (int32_t i = 0; i + width <= d.size; i += width) {
                if (width == 1) p[i] = static_cast<uint8_t>(d.resetInt);
                if (width == 2) {
                    uint16_t v = static_cast<uint16_t>(d.resetInt);
                    std::memcpy(p + i, &v, 2);
                }
                if (width == 4) std::memcpy(p + i, &d.resetInt, 4);
            }
            break;
        }
        case ckVariable:
            // Here resetCount is a number of elements, not bytes, and the block takes that size
            // whatever it held before.
            switch (d.element) {
                case etU8:
                    FillBlock<uint8_t>(d.target, d.resetCount, d.resetInt);
                    break;
                case etU16:
                    FillBlock<uint16_t>(d.target, d.resetCount, d.resetInt);
                    break;
                case etI32:
                    FillBlock<int32_t>(d.target, d.resetCount, d.resetInt);
                    break;
            }
            break;
        case ckList:
            static_cast<TCatalog*>(d.target)->ResetEntries(d.resetCount);
            break;
        case ckRecord:
            static_cast<TCatalogBaseItem*>(d.target)->Reset();
            break;
        case ckNone:
            break;
    }
}

void TCatalogBaseItem::Reset() {
    TCatalogVarData d;
    for (int16_t id : DescribedIds()) {
        // Clearing the kind keeps the previous chunk's description from passing for this one when
        // the record describes nothing.
        d.kind = ckNone;
        DescribeChunk(id, d, false);
        ResetField(d);
    }
}

// Copies by writing the source to memory and reading it back, so only described chunks are carried
// over. A value the writer leaves out as its default arrives as whatever the target's reset gives
// it.
void TCatalogBaseItem::Assign(const TCatalogBaseItem& source) {
    if (&source == this) return;
    TWriteStream scratch;
    // Writing only refreshes derived storage (lengths, encoded blocks) of the source.
    const_cast<TCatalogBaseItem&>(source).SaveToStream(scratch);
    // The reader only views the bytes of scratch, which therefore must stay unchanged until the
    // load is done.
    TReadStream in(scratch.Bytes());
    LoadFromStream(in);
}

void TCatalogBaseItem::ReadChunk(TCatalogVarData& d, TReadStream& stream, uint32_t length) {
    ReadField(d.kind, d.element, d.size, d.target, stream, length);
}

void TCatalogBaseItem::LoadFromStream(TReadStream& stream) {
    // Chunks may be missing from the data, so fields have to start from their reset values. The
    // flag saves a second reset for an entry just created and is used up by one load: when a list
    // repeats an id, the entry is reset again and the later record replaces the earlier one.
    if (!freshlyReset) Reset();
    freshlyReset = false;
    // Only ReadDescribed counts notes, so a stream that carries them never takes the faster path.
    const TReadLayout* layout = stream.notes ? nullptr : FindLayout(typeid(*this));
    if (layout) {
        ReadByLayout(*layout, stream);
    } else {
        ReadDescribed(stream);
    }
    // Reached only after the closing 0 was read; a read that throws skips it.
    Loaded();
}

// Asks the record about each chunk as it comes, after the chunks before it were stored, so a
// description may depend on values already read.
void TCatalogBaseItem::ReadDescribed(TReadStream& stream) {
    TCatalogVarData d;
    int32_t previous = 0;
    for (;;) {
        size_t idAt = stream.Position();
        int32_t id = static_cast<int32_t>(ReadVarInt(stream));
        if (id == 0) break;
        uint32_t length = ReadVarInt(stream);
        // Checked before the record is asked. It also ensures that the Seek to start + length
        // below stays inside the data.
        if (length > stream.Remaining()) throw EStreamReadError();
        size_t start = stream.Position();
        d.kind = ckNone;
        DescribeChunk(id, d, true);
        if (d.kind != ckNone) ReadChunk(d, stream, length);
        // Has to follow ReadChunk, because the notes compare the value now in the field with its
        // default.
        if (stream.notes) NoteChunk(id, previous, d, stream, idAt, start, length);
        previous = id;
        // Skips unknown and misfit chunks and corrects for payloads that used more or fewer bytes
        // than stated: a 2-byte chunk whose number ended after one byte still leads to start + 2.
        stream.Seek(start + length);
    }
}

// Does the work of ReadDescribed with the learnt offsets, so most fields need no DescribeChunk
// call. The layout must belong to this record's own class, since the offsets are applied to this
// unchecked.
void TCatalogBaseItem::ReadByLayout(const TReadLayout& layout, TReadStream& stream) {
    // The position is kept here and handed back to the stream only for what the stream reads
    // itself (nested lists and records, numbers in more than one byte); every length is checked
    // against what remains before a payload is touched.
    auto* self = reinterpret_cast<uint8_t*>(this);
    const uint8_t* const data = stream.Data();
    const size_t size = stream.Size();
    const size_t slotCount = layout.slots.size();
    size_t pos = stream.Position();
    auto readNumber = [&]() -> uint32_t {
        // Numbers below 128 take one byte and are read directly. Longer ones, and the end of the
        // data, go to ReadVarInt, which raises the error when bytes run out.
        if (pos < size && data[pos] < 0x80u) return data[pos++];
        stream.Seek(pos);
        uint32_t value = ReadVarInt(stream);
        pos = stream.Position();
        return value;
    };
    for (;;) {
        uint32_t id = readNumber();
        if (id == 0) break;
        uint32_t length = readNumber();
        // Written as a subtraction so that it cannot overflow; pos never exceeds size at this
        // point.
        if (length > size - pos) {
            stream.Seek(pos);
            throw EStreamReadError();
        }
        const size_t start = pos;
        // Beyond the ids a writer uses, a chunk is asked about as the record would be.
        const TFieldSlot* slot = id < slotCount ? &layout.slots[id] : nullptr;
        void* target = slot ? self + slot->offset : nullptr;
        switch (slot ? slot->kind : ckNone) {
            case ckInteger:
                *static_cast<int32_t*>(target) = static_cast<int32_t>(readNumber());
                break;
            case ckFixed:
            case ckByte:
            case ckReal:
                // As in ReadField, a payload of the wrong width leaves the field alone.
                if (length == static_cast<uint32_t>(slot->size) && length != 0) {
                    std::memcpy(target, data + start, length);
                }
                break;
            case ckString:
                static_cast<std::string*>(target)->assign(
                    reinterpret_cast<const char*>(data + start), length);
                break;
            case ckVariable:
            case ckList:
            case ckRecord:
                // The stream's own position lags behind pos, so it must be set before anything
                // reads through the stream.
                stream.Seek(start);
                ReadField(slot->kind, slot->element, slot->size, target, stream, length);
                break;
            case ckNone:
                // A known slot without describe belongs to an id the class does not describe, and
                // its chunk is passed over without asking.
                if (!slot || slot->describe) {
                    stream.Seek(start);
                    ReadOneDescribed(static_cast<int32_t>(id), stream, length);
                }
                break;
        }
        // Overrides whatever the payload read did to pos, so the next chunk starts where the
        // stated length says.
        pos = start + length;
    }
    // Leaves the stream just behind the closing 0, where an enclosing list or record goes on
    // reading.
    stream.Seek(pos);
}

// The caller must have placed the stream at the payload and moves past it afterwards.
void TCatalogBaseItem::ReadOneDescribed(int32_t id, TReadStream& stream, uint32_t length) {
    TCatalogVarData d;
    DescribeChunk(id, d, true);
    if (d.kind != ckNone) ReadChunk(d, stream, length);
}

// Compares one chunk, already read into its field, with what WriteChunk would produce. It may
// overwrite d, so the caller must describe again before using it for another chunk.
void TCatalogBaseItem::NoteChunk(int32_t id, int32_t previous, TCatalogVarData& d,
                                 TReadStream& stream, size_t idAt, size_t start, uint32_t length) {
    TReadNotes& notes = *stream.notes;
    // Ids 3, 5, 5, 4 count twice: once for the repeated 5 and once for the 4 after it.
    if (id <= previous) ++notes.unorderedChunks;
    // The bytes between idAt and start are the id and the length. Id 5 with length 2 needs 1 + 1
    // bytes; a length stored as 80 02 makes it 3 and is counted.
    if (id < 0 || start - idAt != static_cast<size_t>(VarIntSize(static_cast<uint32_t>(id)) +
                                                      VarIntSize(length))) {
        ++notes.longNumbers;
    }
    switch (d.kind) {
        case ckNone:
            ++notes.unknownChunks;
            return;
        case ckFixed:
        case ckByte:
        case ckReal:
            if (length != static_cast<uint32_t>(d.size)) {
                ++notes.misfitChunks;
                return;
            }
            break;
        case ckString:
            if (length == 0 && d.omitEmpty) ++notes.emptyStrings;
            return;
        case ckInteger: {
            int32_t value = *static_cast<int32_t*>(d.target);
            // The value 300 fits in two bytes, so a stated length of 3 is counted here.
            if (length != static_cast<uint32_t>(VarIntSize(static_cast<uint32_t>(value)))) {
                ++notes.longNumbers;
            }
            if (value == d.defaultInt) ++notes.defaultValues;
            return;
        }
        // Variable blocks get no further check. Nested lists and records have already counted
        // their own chunks, as they read from the same stream with the same notes.
        default:
            return;
    }
    if (d.kind == ckByte && *static_cast<uint8_t*>(d.target) == d.defaultByte) {
        ++notes.defaultValues;
    }
    if (d.kind == ckReal && *static_cast<double*>(d.target) == d.defaultReal) {
        ++notes.defaultValues;
    }
    if (d.kind == ckFixed) {
        // Described again in the state just read: would the writer leave it out now?
        d.kind = ckNone;
        DescribeChunk(id, d, false);
        if (d.omit) ++notes.leftOutChunks;
    }
}

// Writes one chunk as id, payload length and payload, or nothing when the description or a default
// value says to leave it out.
void TCatalogBaseItem::WriteChunk(int32_t id, TCatalogVarData& d, TWriteStream& stream) {
    if (d.omit) return;
    switch (d.kind) {
        case ckInteger: {
            auto& value = *static_cast<int32_t*>(d.target);
            // The stored length is refreshed from the vector it belongs to before the default
            // test, so the field is updated even when the chunk is then left out.
            if (d.lengthOf) value = LengthValue(d);
            if (value == d.defaultInt) return;
            WriteVarInt(stream, static_cast<uint32_t>(id));
            // The leading byte count serves as the chunk's length: id 3 with value 300 is written
            // as 03 02 82 2C.
            WriteVarInt(stream, static_cast<uint32_t>(value), true);
            return;
        }
        case ckByte:
            if (*static_cast<uint8_t*>(d.target) == d.defaultByte) return;
            break;
        case ckReal:
            if (*static_cast<double*>(d.target) == d.defaultReal) return;
            break;
        case ckString: {
            const auto& text = *static_cast<std::string*>(d.target);
            if (d.omitEmpty && text.empty()) return;
            WriteVarInt(stream, static_cast<uint32_t>(id));
            WriteVarString(stream, text);
            return;
        }
        case ckList:
        case ckRecord: {
            // The length comes before the payload but is known only once the payload is written,
            // hence the separate buffer. Unless omitted, the chunk is written even for an empty
            // list, whose payload is the single count byte 0.
            TWriteStream scratch;
            if (d.kind == ckList) {
                static_cast<TCatalog*>(d.target)->SaveToStream(scratch);
            } else {
                static_cast<TCatalogBaseItem*>(d.target)->SaveToStream(scratch);
            }
            WriteVarInt(stream, static_cast<uint32_t>(id));
            WriteVarInt(stream, static_cast<uint32_t>(scratch.Size()));
            stream.WriteBytes(scratch.Bytes().data(), scratch.Size());
            return;
        }
        // The description gives size in bytes, and it must agree with what the vector holds at
        // this moment, since that many bytes are copied from it.
        case ckVariable:
            WriteVarInt(stream, static_cast<uint32_t>(id));
            WriteVarInt(stream, static_cast<uint32_t>(d.size));
            stream.WriteBytes(BlockData(d), static_cast<size_t>(d.size));
            return;
        case ckFixed:
            break;
        case ckNone:
            return;
    }
    // Fixed blocks, bytes and reals: the length and the raw bytes.
    WriteVarInt(stream, static_cast<uint32_t>(id));
    // For bytes and reals too, size must be the exact width of the field, because a reader accepts
    // only a payload of that length.
    WriteVarInt(stream, static_cast<uint32_t>(d.size));
    stream.WriteBytes(d.target, static_cast<size_t>(d.size));
}

void TCatalogBaseItem::SaveToStream(TWriteStream& stream) {
    TCatalogVarData d;
    for (int16_t id : DescribedIds()) {
        d.kind = ckNone;
        // Each chunk is described just before it is written, so its size and target reflect the
        // record as it is then.
        DescribeChunk(id, d, false);
        WriteChunk(id, d, stream);
    }
    // Id 0 ends the record. A record with every chunk left out is this one byte.
    stream.WriteByte(0);
}

}  // namespace zan
