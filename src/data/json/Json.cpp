// JSON parsing (with positions in messages and a nesting limit) and indented writing.
#include "data/json/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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

class TParser {
public:
    explicit TParser(std::string_view t) : text(t) {}

    TJsonValue Document() {
        TJsonValue v = Value(0);
        SkipSpace();
        if (pos != text.size()) Fail("unexpected text after the document");
        return v;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw JsonError(text, pos, what); }

    void Mark(TJsonValue& v) const { v.offset = pos; }

    void SkipSpace() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }

    bool Literal(std::string_view word) {
        if (text.substr(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    }

    TJsonValue Value(int depth) {
        if (depth > kMaxDepth) Fail("nesting too deep");
        SkipSpace();
        if (pos >= text.size()) Fail("unexpected end of the document");
        TJsonValue v;
        Mark(v);
        char c = text[pos];
        if (c == '{') {
            v.type = TJsonValue::jtObject;
            ++pos;
            SkipSpace();
            if (pos < text.size() && text[pos] == '}') {
                ++pos;
                return v;
            }
            for (;;) {
                SkipSpace();
                if (pos >= text.size() || text[pos] != '"') Fail("expected a key string");
                std::string key = StringBody();
                SkipSpace();
                if (pos >= text.size() || text[pos] != ':') Fail("expected ':'");
                ++pos;
                v.members.push_back({std::move(key), Value(depth + 1)});
                SkipSpace();
                if (pos < text.size() && text[pos] == ',') {
                    ++pos;
                    continue;
                }
                if (pos < text.size() && text[pos] == '}') {
                    ++pos;
                    return v;
                }
                Fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            v.type = TJsonValue::jtArray;
            ++pos;
            SkipSpace();
            if (pos < text.size() && text[pos] == ']') {
                ++pos;
                return v;
            }
            for (;;) {
                v.elements.push_back(Value(depth + 1));
                SkipSpace();
                if (pos < text.size() && text[pos] == ',') {
                    ++pos;
                    continue;
                }
                if (pos < text.size() && text[pos] == ']') {
                    ++pos;
                    return v;
                }
                Fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            v.type = TJsonValue::jtString;
            v.text = StringBody();
            return v;
        }
        if (Literal("true")) {
            v.type = TJsonValue::jtBool;
            v.boolean = true;
            return v;
        }
        if (Literal("false")) {
            v.type = TJsonValue::jtBool;
            return v;
        }
        if (Literal("null")) return v;
        if (c == '-' || (c >= '0' && c <= '9')) return Number(v);
        Fail("unexpected character");
    }

    TJsonValue Number(TJsonValue& v) {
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
        std::string number(text.substr(start, pos - start));
        v.type = TJsonValue::jtNumber;
        v.real = std::strtod(number.c_str(), nullptr);
        if (!fraction && number.size() <= 19) {
            v.integral = true;
            v.integer = std::strtoll(number.c_str(), nullptr, 10);
        }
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

    std::string StringBody() {
        ++pos;  // the opening quote
        std::string s;
        for (;;) {
            if (pos >= text.size()) Fail("unterminated string");
            char c = text[pos++];
            if (c == '"') return s;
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
    }

    std::string_view text;
    size_t pos = 0;
};

}  // namespace

const TJsonValue* TJsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return &value;
    }
    return nullptr;
}

EJsonError JsonError(std::string_view text, size_t offset, const std::string& what) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return EJsonError("JSON error at line " + std::to_string(line) + ", column " +
                      std::to_string(col) + ": " + what);
}

TJsonValue ParseJson(std::string_view text) {
    return TParser(text).Document();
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
