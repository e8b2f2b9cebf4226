// JSON parsing (with positions in messages and a nesting limit) and indented writing.
#include "data/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace zan {

namespace {

constexpr int kMaxDepth = 256;

// Appends one code point in one to four bytes. Surrogates are not refused: U+DC80 takes the
// three-byte branch and gives ED B2 80, the form Quoted looks for when it writes.
void AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

// Recursive descent over a view of the text, so the text must outlive the parser. pos_ only moves
// forward, except where String takes back a failed surrogate pair.
class TJsonParser {
public:
    TJsonParser(std::string_view t, TJsonDocument& d) : text_(t), doc_(d) {}

    void Document() {
        // Offsets, child indexes and line starts are all kept in 32 bits, so a longer text could
        // not be addressed.
        if (text_.size() > UINT32_MAX) Fail("document too large");
        // Every value but the root follows one of these characters (a few more may stand in
        // strings), so the values' store is made once at its full size.
        size_t bound = 1;
        // For {"a":[1,2]} the bound is 1 plus one each of { : [ and comma, 5 in all, which matches
        // the key, the array, its two numbers and the object.
        for (char c : text_) bound += c == ',' || c == ':' || c == '[' || c == '{';
        doc_.values_.reserve(bound);
        Value(0);
        SkipSpace();
        if (pos_ != text_.size()) Fail("unexpected text after the document");
        // Value leaves exactly one entry on the stack, the root. It goes in last because Root()
        // returns the last value of the store.
        doc_.values_.push_back(pending_.back());
    }

private:
    // Notes the line starts of the whole remaining text first, since Error works out line and
    // column from them and the parser may have stopped inside a token.
    [[noreturn]] void Fail(const std::string& what) {
        NoteLinesUpTo(text_.size());
        throw doc_.Error(pos_, what);
    }

    // Line starts are noted as the parser passes newlines in the space between tokens; a
    // newline can stand nowhere else in a valid document.
    void NoteLinesUpTo(size_t end) {
        for (size_t i = lineScan_; i < end && i < text_.size(); ++i) {
            if (text_[i] == '\n') doc_.lineStarts_.push_back(static_cast<uint32_t>(i + 1));
        }
        lineScan_ = std::max(lineScan_, end);
    }

    void SkipSpace() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                doc_.lineStarts_.push_back(static_cast<uint32_t>(pos_ + 1));
            } else if (c != ' ' && c != '\t' && c != '\r') {
                break;
            }
            ++pos_;
        }
        // Everything before pos_ has been noted, so a later NoteLinesUpTo resumes here and no line
        // start enters the list twice, which would shift the line numbers.
        lineScan_ = pos_;
    }

    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // Makes a value that begins at the current position, so call it before consuming the token;
    // the offset is what later error messages point to.
    TJsonValue Start(TJsonValue::TType type) {
        TJsonValue v;
        v.type = type;
        v.offset = static_cast<uint32_t>(pos_);
        return v;
    }

    // Moves the children parsed since mark from the pending stack to the document's store.
    void Close(TJsonValue& v, size_t mark, size_t perChild) {
        // Nested containers closed earlier and have already stored their own children, so this
        // container's children form one unbroken run. For [1,[2,3]] the store gets 2, 3, then 1
        // and the inner array, and the outer range is first 2, count 2.
        v.range.first = static_cast<uint32_t>(doc_.values_.size());
        // An object has a key and a value on the stack for each member, so perChild is 2 and count
        // means members, not entries.
        v.range.count = static_cast<uint32_t>((pending_.size() - mark) / perChild);
        doc_.values_.insert(doc_.values_.end(),
                            pending_.begin() + static_cast<std::ptrdiff_t>(mark), pending_.end());
        pending_.resize(mark);
    }

    // Parses one value onto the pending stack.
    void Value(int depth) {
        // Each nested container is one more recursive call, so the limit bounds the use of the
        // call stack. The root is at depth 0 and a value at depth 256 still passes.
        if (depth > kMaxDepth) Fail("nesting too deep");
        SkipSpace();
        if (pos_ >= text_.size()) Fail("unexpected end of the document");
        char c = text_[pos_];
        if (c == '{') {
            TJsonValue v = Start(TJsonValue::jtObject);
            // Entries below mark belong to enclosing containers that are still open, and Close
            // must leave them alone.
            size_t mark = pending_.size();
            ++pos_;
            SkipSpace();
            // The empty object is handled before the loop because the loop insists on a key. For
            // the same reason a comma before the closing brace fails.
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                Close(v, mark, 2);
                pending_.push_back(v);
                return;
            }
            for (;;) {
                SkipSpace();
                if (pos_ >= text_.size() || text_[pos_] != '"') Fail("expected a key string");
                pending_.push_back(String(true));
                SkipSpace();
                if (pos_ >= text_.size() || text_[pos_] != ':') Fail("expected ':'");
                ++pos_;
                Value(depth + 1);
                SkipSpace();
                if (pos_ < text_.size() && text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                if (pos_ < text_.size() && text_[pos_] == '}') {
                    ++pos_;
                    Close(v, mark, 2);
                    pending_.push_back(v);
                    return;
                }
                Fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            TJsonValue v = Start(TJsonValue::jtArray);
            size_t mark = pending_.size();
            ++pos_;
            SkipSpace();
            // As with objects, an empty array is only accepted here; after a comma the loop calls
            // Value, which rejects a closing bracket.
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                Close(v, mark, 1);
                pending_.push_back(v);
                return;
            }
            for (;;) {
                Value(depth + 1);
                SkipSpace();
                if (pos_ < text_.size() && text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                if (pos_ < text_.size() && text_[pos_] == ']') {
                    ++pos_;
                    Close(v, mark, 1);
                    pending_.push_back(v);
                    return;
                }
                Fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            pending_.push_back(String(false));
            return;
        }
        // Starts out as a bool that is false, so the word false needs no further work; null
        // changes the type and a number replaces the whole value.
        TJsonValue v = Start(TJsonValue::jtBool);
        if (Literal("true")) {
            v.boolean = true;
        } else if (Literal("false")) {
        } else if (Literal("null")) {
            v.type = TJsonValue::jtNull;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            v = Number();
        } else {
            Fail("unexpected character");
        }
        pending_.push_back(v);
    }

    TJsonValue Number() {
        TJsonValue v = Start(TJsonValue::jtNumber);
        size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        // Tells integers from reals by spelling, not by value: 3 is integral, while 3.0 and 3e0
        // are reals.
        bool digits = false, fraction = false;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            ++pos_;
            digits = true;
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            fraction = true;
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            fraction = true;
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        }
        // Value calls this on a digit or a minus sign, so what fails here is a minus with no digit
        // before the point, such as -.5.
        if (!digits) Fail("bad number");
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        // An integer outside the int64 range is no error: 9223372036854775808 makes from_chars
        // report a range error and falls through to be stored as a real.
        if (!fraction) {
            int64_t integer = 0;
            auto [end, error] = std::from_chars(first, last, integer);
            if (error == std::errc() && end == last) {
                v.integral = true;
                v.integer = integer;
                return v;
            }
        }
        // strtod rather than from_chars for reals: it accepts what the writer's %.17g gives
        // on every library we build with.
        v.real = std::strtod(std::string(first, last).c_str(), nullptr);
        return v;
    }

    uint32_t Hex4() {
        if (pos_ + 4 > text_.size()) Fail("bad \\u escape");
        uint32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text_[pos_++];
            cp <<= 4;
            if (h >= '0' && h <= '9') {
                cp |= static_cast<uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                cp |= static_cast<uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                cp |= static_cast<uint32_t>(h - 'A' + 10);
            } else {
                Fail("bad \\u escape");
            }
        }
        return cp;
    }

    // A string value whose text goes to the document's text store. A key is stored once
    // however often it comes (keys repeat in every entry of a list).
    TJsonValue String(bool key) {
        TJsonValue v = Start(TJsonValue::jtString);
        ++pos_;  // the opening quote
        std::string& s = doc_.texts_;
        // The text is built directly at the end of the shared store, so begin marks where this
        // string starts and nothing else may append before it is finished.
        size_t begin = s.size();
        for (;;) {
            if (pos_ >= text_.size()) Fail("unterminated string");
            char c = text_[pos_++];
            if (c == '"') break;
            // This also rejects a raw newline, which is why SkipSpace alone can collect the line
            // starts of a valid document.
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
            if (c != '\\') {
                s.push_back(c);
                continue;
            }
            if (pos_ >= text_.size()) Fail("unterminated string");
            char e = text_[pos_++];
            switch (e) {
                case '"':
                    s.push_back('"');
                    break;
                case '\\':
                    s.push_back('\\');
                    break;
                case '/':
                    s.push_back('/');
                    break;
                case 'b':
                    s.push_back('\b');
                    break;
                case 'f':
                    s.push_back('\f');
                    break;
                case 'n':
                    s.push_back('\n');
                    break;
                case 'r':
                    s.push_back('\r');
                    break;
                case 't':
                    s.push_back('\t');
                    break;
                case 'u': {
                    uint32_t cp = Hex4();
                    if (cp >= 0xD800 && cp < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                        size_t save = pos_;
                        pos_ += 2;
                        uint32_t low = Hex4();
                        if (low >= 0xDC00 && low < 0xE000) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            // The second escape was not a low surrogate, so it is handed back and
                            // the next pass reads it as a character of its own.
                            pos_ = save;
                        }
                    }
                    AppendUtf8(s, cp);  // a lone surrogate keeps its three-byte form
                    break;
                }
                default:
                    Fail("bad escape");
            }
        }
        if (s.size() - begin > UINT32_MAX) Fail("string too long");
        v.range.count = static_cast<uint32_t>(s.size() - begin);
        v.range.first = static_cast<uint32_t>(begin);
        if (key) {
            // The map owns a copy of the key because the text store can move as it grows. On a
            // repeat the text just appended is cut off again and the value points to the first
            // copy.
            auto [it, inserted] = keys_.try_emplace(s.substr(begin), v.range.first);
            if (!inserted) {
                s.resize(begin);
                v.range.first = it->second;
            }
        }
        if (s.size() > UINT32_MAX) Fail("document too large");
        return v;
    }

    std::string_view text_;
    TJsonDocument& doc_;
    size_t pos_ = 0;
    size_t lineScan_ = 0;
    std::vector<TJsonValue> pending_;                 // values whose container is still open
    std::unordered_map<std::string, uint32_t> keys_;  // keys already stored
};

// Searches the members in document order, so the first of duplicate keys wins. Anything but an
// object gives nullptr, and the pointer returned refers into this document.
const TJsonValue* TJsonDocument::Find(const TJsonValue& object, std::string_view key) const {
    if (object.type != TJsonValue::jtObject) return nullptr;
    for (size_t i = 0; i < MemberCount(object); ++i) {
        if (KeyAt(object, i) == key) return &ValueAt(object, i);
    }
    return nullptr;
}

EJsonError TJsonDocument::Error(size_t offset, const std::string& what) const {
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    size_t line = 1 + static_cast<size_t>(after - lineStarts_.begin());
    size_t start = after == lineStarts_.begin() ? 0 : *(after - 1);
    return EJsonError("JSON error at line " + std::to_string(line) + ", column " +
                      std::to_string(offset - start + 1) + ": " + what);
}

// The document refers to its contents by offset and index, not by pointer, and so can be returned
// and moved freely.
TJsonDocument ParseJson(std::string_view text) {
    TJsonDocument doc;
    TJsonParser(text, doc).Document();
    return doc;
}

void TJsonWriter::NewLine(size_t depth) {
    out_.push_back('\n');
    out_.append(depth, ' ');
}

// Writes whatever must separate the next item from the one before it. A value after a key needs
// nothing, so only keys are counted in an object.
void TJsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    TLevel& level = levels_.back();
    if (level.count > 0) out_.push_back(',');
    if (level.wrap >= 0) {
        // Objects have wrap 0 and break before each member; testing that first also avoids a
        // remainder by zero. With wrap 4, breaks come before elements 0, 4, 8 and so on.
        if (level.wrap == 0 || level.count % level.wrap == 0) {
            NewLine(levels_.size());
        } else {
            out_.push_back(' ');
        }
    } else if (level.count > 0) {
        out_.push_back(' ');
    }
    ++level.count;
}

void TJsonWriter::BeginObject() {
    BeforeValue();
    out_.push_back('{');
    levels_.push_back({false, 0, 0});
}

// The level is popped before the break so that the brace is indented like its opening line. An
// empty object stays as {}.
void TJsonWriter::EndObject() {
    bool any = levels_.back().count > 0;
    levels_.pop_back();
    if (any) NewLine(levels_.size());
    out_.push_back('}');
}

// A wrap of 0 is turned into -1, since a stored 0 would break before each element as it does for
// objects.
void TJsonWriter::BeginArray(int wrap) {
    BeforeValue();
    out_.push_back('[');
    // wrap -1 internally: one line
    levels_.push_back({true, wrap > 0 ? wrap : -1, 0});
}

void TJsonWriter::EndArray() {
    bool broken = levels_.back().wrap >= 0 && levels_.back().count > 0;
    levels_.pop_back();
    if (broken) NewLine(levels_.size());
    out_.push_back(']');
}

void TJsonWriter::Key(std::string_view name) {
    BeforeValue();
    Quoted(name);
    out_.append(": ");
    afterKey_ = true;
}

void TJsonWriter::Int(int64_t value) {
    BeforeValue();
    out_.append(std::to_string(value));
}

void TJsonWriter::Bool(bool value) {
    BeforeValue();
    out_.append(value ? "true" : "false");
}

void TJsonWriter::Null() {
    BeforeValue();
    out_.append("null");
}

void TJsonWriter::Real(double value) {
    BeforeValue();
    // JSON has no number for these, so they are written as strings.
    if (!std::isfinite(value)) {
        out_.append(std::isnan(value) ? "\"nan\"" : value > 0 ? "\"inf\"" : "\"-inf\"");
        return;
    }
    char buf[40];
    // Seventeen significant digits are enough to get the same double back.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    std::string s = buf;
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";  // stays a real when read back
    out_.append(s);
}

void TJsonWriter::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
}

// Escapes quotes, backslashes, control characters and three-byte surrogates; other bytes pass
// through unchanged.
void TJsonWriter::Quoted(std::string_view text) {
    out_.push_back('"');
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out_.push_back('\\');
            out_.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out_.append(buf);
        } else if (c == 0xED && i + 2 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xA0) {
            // A surrogate in three-byte form: write it as an escape.
            uint32_t cp = 0xD000 | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                          (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", cp);
            out_.append(buf);
            i += 2;
        } else {
            out_.push_back(static_cast<char>(c));
        }
    }
    out_.push_back('"');
}

}  // namespace zan
