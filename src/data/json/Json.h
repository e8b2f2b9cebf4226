// A small JSON document model, parser and streaming writer for the records' JSON.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zan {

class EJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of a parsed document, 16 bytes: texts and the children of arrays and objects live
// in the document (TJsonDocument), so a document of millions of values stays small.
struct TJsonValue {
    enum TType : uint8_t { jtNull, jtBool, jtNumber, jtString, jtArray, jtObject };

    TType type = jtNull;
    bool boolean = false;
    bool integral = false;  // a number written without fraction or exponent, in int64 range
    uint32_t offset = 0;    // where the value starts in the document, for messages
    union {
        int64_t integer = 0;  // integral numbers
        double real;          // other numbers
        struct {
            uint32_t first;  // strings: in the text store; arrays, objects: the first child
            uint32_t count;  // bytes, elements, or members (an object's children alternate
                             // key strings and values)
        } range;
    };

    // Any number as a real.
    double Real() const { return integral ? static_cast<double>(integer) : real; }
};

// A parsed document: its values, their texts and where its lines start.
class TJsonDocument {
public:
    const TJsonValue& Root() const { return values_.back(); }

    // A string's text: UTF-8 in which lone surrogates keep their three-byte form.
    std::string_view Text(const TJsonValue& v) const {
        return std::string_view(texts_).substr(v.range.first, v.range.count);
    }
    std::span<const TJsonValue> Elements(const TJsonValue& array) const {
        return {values_.data() + array.range.first, array.range.count};
    }
    size_t MemberCount(const TJsonValue& object) const { return object.range.count; }
    std::string_view KeyAt(const TJsonValue& object, size_t i) const {
        return Text(values_[object.range.first + 2 * i]);
    }
    const TJsonValue& ValueAt(const TJsonValue& object, size_t i) const {
        return values_[object.range.first + 2 * i + 1];
    }
    // The first member of that key, or nullptr.
    const TJsonValue* Find(const TJsonValue& object, std::string_view key) const;

    // "JSON error at line L, column C: what" for a position in the document.
    EJsonError Error(size_t offset, const std::string& what) const;

private:
    friend class TJsonParser;

    std::vector<TJsonValue> values_;  // children before their parents; the root last
    std::string texts_;
    std::vector<uint32_t> lineStarts_;  // offsets of the lines after the first
};

// Parses a whole document; EJsonError "JSON error at line L, column C: ..." on bad input. The
// text is not needed afterwards.
TJsonDocument ParseJson(std::string_view text);

class TJsonWriter {
public:
    void BeginObject();
    void EndObject();
    // wrap > 0 puts a line break after every wrap elements; 0 keeps the array on one line
    // when it holds only numbers.
    void BeginArray(int wrap = 0);
    void EndArray();
    void Key(std::string_view name);
    void Int(int64_t value);
    void Bool(bool value);
    void Null();
    void Real(double value);
    // text is UTF-8 in which a lone surrogate stands for a raw byte; it is written as \uXXXX.
    void String(std::string_view text);
    const std::string& Text() const { return out_; }
    std::string Release() { return std::move(out_); }

private:
    struct TLevel {
        bool array;
        int wrap;
        int count;
    };
    void BeforeValue();
    void Quoted(std::string_view text);
    void NewLine(size_t depth);

    std::string out_;
    std::vector<TLevel> levels_;
    bool afterKey_ = false;
};

}  // namespace zan
