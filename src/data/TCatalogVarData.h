// The descriptor a record fills in for one chunk id: kind, field, default and reset value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zan {

class TCatalog;
class TCatalogBaseItem;

// How a chunk's payload looks; the numbers are those of the stored format.
enum TChunkKind : uint8_t {
    ckInteger = 0,
    ckFixed = 1,
    ckVariable = 2,
    ckString = 3,
    ckList = 4,
    ckRecord = 5,
    ckByte = 6,
    ckReal = 7,
    ckNone = 8,
};

// Element type of a fixed or variable block (little-endian in the data).
enum TElementType : uint8_t { etU8, etU16, etI32 };

// How the data tool shows a byte block: numbers, or the decoded command list or move route.
enum TBlockView : uint8_t { bvNumbers, bvCommands, bvMoveRoute };

inline int ElementWidth(TElementType e) {
    return e == etU8 ? 1 : e == etU16 ? 2 : 4;
}

struct TCatalogVarData {
    TChunkKind kind = ckNone;
    const char* name = nullptr;  // field name; nullptr for a chunk the record leaves unnamed
    void* target = nullptr;      // the field, the block's storage or the nested object
    int32_t size = 0;            // fixed blocks: N; variable blocks: current byte length
    int32_t defaultInt = 0;
    uint8_t defaultByte = 0;
    double defaultReal = 0;
    bool omitEmpty = false;

    // Reset values (equal to the defaults unless a setter below says otherwise).
    int32_t resetInt = 0;  // integer; byte; fixed blocks: every element
    double resetReal = 0;
    const char* resetString = nullptr;  // nullptr: empty

    int32_t resetCount = 0;    // lists: entries 1..n; variable blocks: elements
    bool keepOnReset = false;  // Reset leaves the field as it is

    TElementType element = etU8;
    bool scalar = false;  // a fixed block of one value (shown as a number)
    TBlockView view = bvNumbers;
    const void* lengthOf = nullptr;  // integer chunk holding the element count of this vector
    TElementType lengthElement = etU8;
    bool omit = false;  // the writer leaves this chunk out this time

    // --- The five setters of the format.
    TCatalogVarData& SetInteger(const char* fieldName, int32_t& field, int32_t def) {
        Begin(ckInteger, fieldName, &field, 0);
        defaultInt = resetInt = def;
        return *this;
    }
    TCatalogVarData& SetByte(const char* fieldName, uint8_t& field, uint8_t def) {
        Begin(ckByte, fieldName, &field, 1);
        defaultByte = def;
        resetInt = def;
        return *this;
    }
    TCatalogVarData& SetReal(const char* fieldName, double& field, double def) {
        Begin(ckReal, fieldName, &field, 8);
        defaultReal = resetReal = def;
        return *this;
    }
    TCatalogVarData& SetString(const char* fieldName, std::string& field, bool omitWhenEmpty) {
        Begin(ckString, fieldName, &field, 0);
        omitEmpty = omitWhenEmpty;
        return *this;
    }
    TCatalogVarData& SetGeneral(TChunkKind k, const char* fieldName, void* field, int32_t n) {
        Begin(k, fieldName, field, n);
        defaultInt = 2147483647;
        return *this;
    }

    // --- Typed forms of the general setter.
    // A one-byte fixed block holding a single value.
    TCatalogVarData& SetFixed(const char* fieldName, uint8_t& field) {
        SetGeneral(ckFixed, fieldName, &field, 1);
        scalar = true;
        return *this;
    }
    template <size_t N>
    TCatalogVarData& SetFixed(const char* fieldName, std::array<uint8_t, N>& field) {
        return SetFixedBytes(fieldName, field.data(), N, etU8);
    }
    template <size_t N>
    TCatalogVarData& SetFixed(const char* fieldName, std::array<uint16_t, N>& field) {
        return SetFixedBytes(fieldName, field.data(), N * 2, etU16);
    }
    template <size_t N>
    TCatalogVarData& SetFixed(const char* fieldName, std::array<int32_t, N>& field) {
        return SetFixedBytes(fieldName, field.data(), N * 4, etI32);
    }
    // A fixed block over storage of byteCount bytes (for example a map layer's cells).
    TCatalogVarData& SetFixedBytes(const char* fieldName, void* bytes, size_t byteCount,
                                   TElementType e) {
        SetGeneral(ckFixed, fieldName, bytes, static_cast<int32_t>(byteCount));
        element = e;
        return *this;
    }
    TCatalogVarData& SetBlock(const char* fieldName, std::vector<uint8_t>& field) {
        return SetBlockOf(fieldName, &field, field.size(), etU8);
    }
    TCatalogVarData& SetBlock(const char* fieldName, std::vector<uint16_t>& field) {
        return SetBlockOf(fieldName, &field, field.size() * 2, etU16);
    }
    TCatalogVarData& SetBlock(const char* fieldName, std::vector<int32_t>& field) {
        return SetBlockOf(fieldName, &field, field.size() * 4, etI32);
    }
    TCatalogVarData& SetList(const char* fieldName, TCatalog& list) {
        return SetGeneral(ckList, fieldName, &list, 0);
    }
    TCatalogVarData& SetRecord(const char* fieldName, TCatalogBaseItem& record) {
        return SetGeneral(ckRecord, fieldName, &record, 0);
    }
    // An integer chunk that only states the element count of a block; the writer takes the
    // value from the block, and the data tool neither shows nor reads it.
    template <class T>
    TCatalogVarData& SetLength(const char* fieldName, int32_t& field, const std::vector<T>& block,
                               int32_t def) {
        SetInteger(fieldName, field, def);
        lengthOf = &block;
        lengthElement = sizeof(T) == 1 ? etU8 : sizeof(T) == 2 ? etU16 : etI32;
        return *this;
    }

    // --- Modifiers: reset values that differ from the default, and write-time choices.
    TCatalogVarData& ResetTo(int32_t value) {
        resetInt = value;
        return *this;
    }
    TCatalogVarData& ResetTo(double value) {
        resetReal = value;
        return *this;
    }
    TCatalogVarData& ResetTo(const char* value) {
        resetString = value;
        return *this;
    }
    // Lists: after clearing, entries with ids 1..count in their reset state.
    TCatalogVarData& ResetEntries(int32_t count) {
        resetCount = count;
        return *this;
    }
    // Variable blocks: count elements, each of value fill.
    TCatalogVarData& ResetBlock(int32_t count, int32_t fill) {
        resetCount = count;
        resetInt = fill;
        return *this;
    }
    TCatalogVarData& KeepOnReset() {
        keepOnReset = true;
        return *this;
    }
    TCatalogVarData& OmitIf(bool leaveOut) {
        omit = leaveOut;
        return *this;
    }
    TCatalogVarData& View(TBlockView v) {
        view = v;
        return *this;
    }

    bool Hidden() const { return lengthOf != nullptr; }

private:
    void Begin(TChunkKind k, const char* fieldName, void* field, int32_t n) {
        // Member by member: a copy of a cleared temporary is built on the stack and read back
        // in wider words, which stalls on this path that runs for every chunk.
        kind = k;
        name = fieldName;
        target = field;
        size = n;
        defaultInt = 0;
        defaultByte = 0;
        defaultReal = 0;
        omitEmpty = false;
        resetInt = 0;
        resetReal = 0;
        resetString = nullptr;
        resetCount = 0;
        keepOnReset = false;
        element = etU8;
        scalar = false;
        view = bvNumbers;
        lengthOf = nullptr;
        lengthElement = etU8;
        omit = false;
    }
    TCatalogVarData& SetBlockOf(const char* fieldName, void* vec, size_t bytes, TElementType e) {
        SetGeneral(ckVariable, fieldName, vec, static_cast<int32_t>(bytes));
        element = e;
        return *this;
    }
};

}  // namespace zan
