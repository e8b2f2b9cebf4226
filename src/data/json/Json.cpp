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

class TJsonParser {
public:
    TJsonParser(std::string_view t, TJsonDocument& d) : text(t), doc(d) {}

    void Document() {
        if (text.size() > UINT32_MAX) Fail("document too large");
        // Every value but the root follows one of these characters (a few more may stand in
        // strings), so the values' store is made once at its full size.
        size_t bound = 1;
        for (char c : text) bound += c == ',' || c == ':' || c == '[' || c == '{';
        doc.values.reserve(bound);
        Value(0);
        SkipSpace();
        if (pos != text.size()) Fail("unexpected text after the document");
        doc.values.push_back(pending.back());
    }

private:
    [[noreturn]] void Fail(const std::string& what) {
        NoteLinesUpTo(text.size());
        throw doc.Error(pos, what);
    }

    // Line starts are noted as the parser passes newlines in the space between tokens; a
    // newline can stand nowhere else in a valid document.
    void NoteLinesUpTo(size_t end) {
        for (size_t i = lineScan; i < end && i < text.size(); ++i) {
            if (text[i] == '\n') doc.lineStarts.push_back(static_cast<uint32_t>(i + 1));
        }
        lineScan = std::max(lineScan, end);
    }

    void SkipSpace() {
        while (pos < text.size()) {
            char c = text[pos];
            if (c == '\n') {
                doc.lineStarts.push_back(static_cast<uint32_t>(pos + 1));
            } else if (c != ' ' && c != '\t' && c != '\r') {
                break;
            }
            ++pos;
        }
        lineScan = pos;
    }

    bool Literal(std::string_view word) {
        if (text.substr(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    }

    TJsonValue Start(TJsonValue::TType type) {
        TJsonValue v;
        v.type = type;
        v.offset = static_cast<uint32_t>(pos);
        return v;
    }

    // Moves the children parsed since mark from the pending stack to the document's store.
    void Close(TJsonValue& v, size_t mark, size_t perChild) {
        v.range.first = static_cast<uint32_t>(doc.values.size());
        v.range.count = static_cast<uint32_t>((pending.size() - mark) / perChild);
        doc.values.insert(doc.values.end(), pending.begin() + static_cast<std::ptrdiff_t>(mark),
                          pending.end());
        pending.resize(mark);
    }

    // Parses one value onto the pending stack.
    void Value(int depth) {
        if (depth > kMaxDepth) Fail("nesting too deep");
        SkipSpace();
        if (pos >= text.size()) Fail("unexpected end of the document");
        char c = text[pos];
        if (c == '{') {
            TJsonValue v = Start(TJsonValue::jtObject);
            size_t mark = pending.size();
            ++pos;
            SkipSpace();
            if (pos < text.size() && text[pos] == '}') {
                ++pos;
                Close(v, mark, 2);
                pending.push_back(v);
                return;
            }
            for (;;) {
                SkipSpace();
                if (pos >= text.size() || text[pos] != '"') Fail("expected a key string");
                pending.push_back(String(true));
                SkipSpace();
                if (pos >= text.size() || text[pos] != ':') Fail("expected ':'");
                ++pos;
                Value(depth + 1);
                SkipSpace();
                if (pos < text.size() && text[pos] == ',') {
                    ++pos;
                    continue;
                }
                if (pos < text.size() && text[pos] == '}') {
                    ++pos;
                    Close(v, mark, 2);
                    pending.push_back(v);
                    return;
                }
                Fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            TJsonValue v = Start(TJsonValue::jtArray);
            size_t mark = pending.size();
            ++pos;
            SkipSpace();
            if (pos < text.size() && text[pos] == ']') {
                ++pos;
                Close(v, mark, 1);
                pending.push_back(v);
                return;
            }
            for (;;) {
                Value(depth + 1);
                SkipSpace();
                if (pos < text.size() && text[pos] == ',') {
                    ++pos;
                    continue;
                }
                if (pos < text.size() && text[pos] == ']') {
                    ++pos;
                    Close(v, mark, 1);
                    pending.push_back(v);
                    return;
                }
                Fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            pending.push_back(String(false));
            return;
        }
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
        pending.push_back(v);
    }

    TJsonValue Number() {
        TJsonValue v = Start(TJsonValue::jtNumber);
        size_t start = pos;
        if (text[pos] == '-') ++pos;
        bool digits = false, fraction = false;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ++pos;
            digits = true;
        }
        if (pos < text.size() && text[pos] == '.') {
            fraction = true;
            ++pos;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        }
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            fraction = true;
            ++pos;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        }
        if (!digits) Fail("bad number");
        const char* first = text.data() + start;
        const char* last = text.data() + pos;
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
        if (pos + 4 > text.size()) Fail("bad \\u escape");
        uint32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text[pos++];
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
        ++pos;  // the opening quote
        std::string& s = doc.texts;
        size_t begin = s.size();
        for (;;) {
            if (pos >= text.size()) Fail("unterminated string");
            char c = text[pos++];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
            if (c != '\\') {
                s.push_back(c);
                continue;
            }
            if (pos >= text.size()) Fail("unterminated string");
            char e = text[pos++];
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
                    if (cp >= 0xD800 && cp < 0xDC00 && text.substr(pos, 2) == "\\u") {
                        size_t save = pos;
                        pos += 2;
                        uint32_t low = Hex4();
                        if (low >= 0xDC00 && low < 0xE000) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            pos = save;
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
            auto [it, inserted] = keys.try_emplace(s.substr(begin), v.range.first);
            if (!inserted) {
                s.resize(begin);
                v.range.first = it->second;
            }
        }
        if (s.size() > UINT32_MAX) Fail("document too large");
        return v;
    }

    std::string_view text;
    TJsonDocument& doc;
    size_t pos = 0;
    size_t lineScan = 0;
    std::vector<TJsonValue> pending;                 // values whose container is still open
    std::unordered_map<std::string, uint32_t> keys;  // keys already stored
};

const TJsonValue* TJsonDocument::Find(const TJsonValue& object, std::string_view key) const {
    if (object.type != TJsonValue::jtObject) return nullptr;
    for (size_t i = 0; i < MemberCount(object); ++i) {
        if (KeyAt(object, i) == key) return &ValueAt(object, i);
    }
    return nullptr;
}

EJsonError TJsonDocument::Error(size_t offset, const std::string& what) const {
    auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    size_t line = 1 + static_cast<size_t>(after - lineStarts.begin());
    size_t start = after == lineStarts.begin() ? 0 : *(after - 1);
    return EJsonError("JSON error at line " + std::to_string(line) + ", column " +
                      std::to_string(offset - start + 1) + ": " + what);
}

TJsonDocument ParseJson(std::string_view text) {
    TJsonDocument doc;
    TJsonParser(text, doc).Document();
    return doc;
}

void TJsonWriter::NewLine(size_t depth) {
    out.push_back('\n');
    out.append(depth, ' ');
}

void TJsonWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (levels.empty()) return;
    TLevel& level = levels.back();
    if (level.count > 0) out.push_back(',');
    if (level.wrap >= 0) {
        if (level.wrap == 0 || level.count % level.wrap == 0) {
            NewLine(levels.size());
        } else {
            out.push_back(' ');
        }
    } else if (level.count > 0) {
        out.push_back(' ');
    }
    ++level.count;
}

void TJsonWriter::BeginObject() {
    BeforeValue();
    out.push_back('{');
    levels.push_back({false, 0, 0});
}

void TJsonWriter::EndObject() {
    bool any = levels.back().count > 0;
    levels.pop_back();
    if (any) NewLine(levels.size());
    out.push_back('}');
}

void TJsonWriter::BeginArray(int wrap) {
    BeforeValue();
    out.push_back('[');
    // wrap -1 internally: one line
    levels.push_back({true, wrap > 0 ? wrap : -1, 0});
}

void TJsonWriter::EndArray() {
    bool broken = levels.back().wrap >= 0 && levels.back().count > 0;
    levels.pop_back();
    if (broken) NewLine(levels.size());
    out.push_back(']');
}

void TJsonWriter::Key(std::string_view name) {
    BeforeValue();
    Quoted(name);
    out.append(": ");
    afterKey = true;
}

void TJsonWriter::Int(int64_t value) {
    BeforeValue();
    out.append(std::to_string(value));
}

void TJsonWriter::Bool(bool value) {
    BeforeValue();
    out.append(value ? "true" : "false");
}

void TJsonWriter::Real(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        out.append(std::isnan(value) ? "\"nan\"" : value > 0 ? "\"inf\"" : "\"-inf\"");
        return;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    std::string s = buf;
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";  // stays a real when read back
    out.append(s);
}

void TJsonWriter::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
}

void TJsonWriter::Quoted(std::string_view text) {
    out.push_back('"');
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out.append(buf);
        } else if (c == 0xED && i + 2 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xA0) {
            // A surrogate in three-byte form: write it as an escape.
            uint32_t cp = 0xD000 | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                          (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", cp);
            out.append(buf);
            i += 2;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    out.push_back('"');
}

}  // namespace zan
