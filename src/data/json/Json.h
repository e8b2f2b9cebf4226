// A small JSON document model, parser and streaming writer for the records' JSON.
#pragma once

#include <cstdint>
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

struct TJsonMember;

struct TJsonValue {
    enum TType { jtNull, jtBool, jtNumber, jtString, jtArray, jtObject };

    TType type = jtNull;
    bool boolean = false;
    bool integral = false;  // a number written without fraction or exponent
    int64_t integer = 0;
    double real = 0;
    std::string text;  // UTF-8; lone surrogates kept in their three-byte form
    std::vector<TJsonValue> elements;
    std::vector<TJsonMember> members;
    size_t offset = 0;  // where the value starts in the document, for messages

    const TJsonValue* Find(std::string_view key) const;
};

struct TJsonMember {
    std::string first;  // the key
    TJsonValue second;
};

// "JSON error at line L, column C: what" for a position in a document.
EJsonError JsonError(std::string_view text, size_t offset, const std::string& what);

// Parses a whole document; EJsonError "JSON error at line L, column C: ..." on bad input.
TJsonValue ParseJson(std::string_view text);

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
    void Real(double value);
    // text is UTF-8 in which a lone surrogate stands for a raw byte; it is written as \uXXXX.
    void String(std::string_view text);
    const std::string& Text() const { return out; }

private:
    struct TLevel {
        bool array;
        int wrap;
        int count;
    };
    void BeforeValue();
    void Quoted(std::string_view text);
    void NewLine(size_t depth);

    std::string out;
    std::vector<TLevel> levels;
    bool afterKey = false;
};

}  // namespace zan
