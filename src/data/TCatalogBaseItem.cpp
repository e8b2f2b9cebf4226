// Reading, writing, resetting and copying of chunked records, driven by their descriptions.
#include "data/TCatalogBaseItem.h"

#include <string>
#include <typeindex>
#include <unordered_map>

#include "data/TCatalog.h"

namespace zan {

namespace {

constexpr int32_t kLastChunkId = 999;

template <class T>
void ResizeFromBytes(void* target, const uint8_t* p, size_t length) {
    // A trailing partial element is kept with its missing high bytes 0, so no stored byte is
    // lost (written again, the block holds whole elements).
    auto& vec = *static_cast<std::vector<T>*>(target);
    vec.assign((length + sizeof(T) - 1) / sizeof(T), T{0});
    if (length != 0) std::memcpy(vec.data(), p, length);
}

template <class T>
void FillBlock(void* target, int32_t count, int32_t fill) {
    auto& vec = *static_cast<std::vector<T>*>(target);
    vec.assign(static_cast<size_t>(count), static_cast<T>(fill));
}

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

}  // namespace

const std::vector<int16_t>& TCatalogBaseItem::DescribedIds() {
    // One table per thread, so no lock is needed on this hot path.
    thread_local std::unordered_map<std::type_index, std::vector<int16_t>> layouts;
    auto [it, inserted] = layouts.try_emplace(std::type_index(typeid(*this)));
    if (inserted) {
        TCatalogVarData d;
        for (int32_t id = 1; id <= kLastChunkId; ++id) {
            d.kind = ckNone;
            DescribeChunk(id, d, false);
            if (d.kind != ckNone) it->second.push_back(static_cast<int16_t>(id));
        }
    }
    return it->second;
}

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
        d.kind = ckNone;
        DescribeChunk(id, d, false);
        ResetField(d);
    }
}

void TCatalogBaseItem::Assign(const TCatalogBaseItem& source) {
    if (&source == this) return;
    TWriteStream scratch;
    // Writing only refreshes derived storage (lengths, encoded blocks) of the source.
    const_cast<TCatalogBaseItem&>(source).SaveToStream(scratch);
    TReadStream in(scratch.Bytes());
    LoadFromStream(in);
}

void TCatalogBaseItem::ReadChunk(TCatalogVarData& d, TReadStream& stream, uint32_t length) {
    switch (d.kind) {
        case ckInteger:
            *static_cast<int32_t*>(d.target) = static_cast<int32_t>(ReadVarInt(stream));
            break;
        case ckFixed:
        case ckByte:
        case ckReal:
            if (length == static_cast<uint32_t>(d.size)) stream.ReadBytes(d.target, length);
            break;
        case ckVariable: {
            const uint8_t* p = stream.Take(length).data();
            switch (d.element) {
                case etU8:
                    ResizeFromBytes<uint8_t>(d.target, p, length);
                    break;
                case etU16:
                    ResizeFromBytes<uint16_t>(d.target, p, length);
                    break;
                case etI32:
                    ResizeFromBytes<int32_t>(d.target, p, length);
                    break;
            }
            break;
        }
        case ckString: {
            const uint8_t* p = stream.Take(length).data();
            static_cast<std::string*>(d.target)->assign(reinterpret_cast<const char*>(p), length);
            break;
        }
        case ckList:
            static_cast<TCatalog*>(d.target)->LoadFromStream(stream);
            break;
        case ckRecord:
            static_cast<TCatalogBaseItem*>(d.target)->LoadFromStream(stream);
            break;
        case ckNone:
            break;
    }
}

void TCatalogBaseItem::LoadFromStream(TReadStream& stream) {
    if (!freshlyReset) Reset();
    freshlyReset = false;
    TCatalogVarData d;
    int32_t previous = 0;
    for (;;) {
        size_t idAt = stream.Position();
        int32_t id = static_cast<int32_t>(ReadVarInt(stream));
        if (id == 0) break;
        uint32_t length = ReadVarInt(stream);
        if (length > stream.Remaining()) throw EStreamReadError();
        size_t start = stream.Position();
        d.kind = ckNone;
        DescribeChunk(id, d, true);
        if (d.kind != ckNone) ReadChunk(d, stream, length);
        if (stream.notes) NoteChunk(id, previous, d, stream, idAt, start, length);
        previous = id;
        stream.Seek(start + length);
    }
    Loaded();
}

void TCatalogBaseItem::NoteChunk(int32_t id, int32_t previous, TCatalogVarData& d,
                                 TReadStream& stream, size_t idAt, size_t start, uint32_t length) {
    TReadNotes& notes = *stream.notes;
    if (id <= previous) ++notes.unorderedChunks;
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
            if (length != static_cast<uint32_t>(VarIntSize(static_cast<uint32_t>(value)))) {
                ++notes.longNumbers;
            }
            if (value == d.defaultInt) ++notes.defaultValues;
            return;
        }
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

void TCatalogBaseItem::WriteChunk(int32_t id, TCatalogVarData& d, TWriteStream& stream) {
    if (d.omit) return;
    switch (d.kind) {
        case ckInteger: {
            auto& value = *static_cast<int32_t*>(d.target);
            if (d.lengthOf) value = LengthValue(d);
            if (value == d.defaultInt) return;
            WriteVarInt(stream, static_cast<uint32_t>(id));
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
    WriteVarInt(stream, static_cast<uint32_t>(d.size));
    stream.WriteBytes(d.target, static_cast<size_t>(d.size));
}

void TCatalogBaseItem::SaveToStream(TWriteStream& stream) {
    TCatalogVarData d;
    for (int16_t id : DescribedIds()) {
        d.kind = ckNone;
        DescribeChunk(id, d, false);
        WriteChunk(id, d, stream);
    }
    stream.WriteByte(0);
}

}  // namespace zan
