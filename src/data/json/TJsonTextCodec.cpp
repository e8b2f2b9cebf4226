// Code-page conversion through iconv, with raw bytes kept as lone surrogates.
#include "data/json/TJsonTextCodec.h"

#include <cerrno>

namespace zan {

namespace {

// Converts text with iconv so that decoding and then encoding gives back the same bytes. Decode
// proves this for each text that is not plain ASCII by encoding its result again, and falls back
// to raw bytes when the two differ. Encode cuts the text at the surrogates and converts only the
// runs between them. Both use Convert with one of two handles that live as long as the object and
// carry conversion state from call to call.
bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Writes the three bytes by hand: 0x80 becomes U+DC80, stored as ED B2 80.
void AppendSurrogate(std::string& out, unsigned char byte) {
    uint32_t cp = 0xDC00u + byte;
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

// Length of a lone surrogate U+DC00..U+DCFF in three-byte form at s[i], or 0.
unsigned char SurrogateAt(std::string_view s, size_t i, bool& found) {
    // The mask lets second bytes B0 to B3 through, which covers U+DC00 to U+DCFF. Success is
    // reported in found because 0 is also a possible raw byte.
    found = i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xED &&
            (static_cast<unsigned char>(s[i + 1]) & 0xFC) == 0xB0;
    if (!found) return 0;
    return static_cast<unsigned char>(((static_cast<unsigned char>(s[i + 1]) & 0x03) << 6) |
                                      (static_cast<unsigned char>(s[i + 2]) & 0x3F));
}

}  // namespace

TJsonTextCodec::TJsonTextCodec(const std::string& encoding)
    : name_(IsDigits(encoding) ? "CP" + encoding : encoding) {
    toUtf8_ = iconv_open("UTF-8", name_.c_str());
    fromUtf8_ = iconv_open(name_.c_str(), "UTF-8");
    // The destructor does not run when a constructor throws, so whichever handle did open is
    // closed here.
    if (toUtf8_ == reinterpret_cast<iconv_t>(-1) || fromUtf8_ == reinterpret_cast<iconv_t>(-1)) {
        if (toUtf8_ != reinterpret_cast<iconv_t>(-1)) iconv_close(toUtf8_);
        if (fromUtf8_ != reinterpret_cast<iconv_t>(-1)) iconv_close(fromUtf8_);
        throw std::runtime_error("unknown encoding " + encoding);
    }
}

TJsonTextCodec::~TJsonTextCodec() {
    iconv_close(toUtf8_);
    iconv_close(fromUtf8_);
}

std::string TJsonTextCodec::Convert(iconv_t cd, std::string_view in, bool decoding) {
    std::string out;
    // Returns the handle to its initial state, as an earlier call may have ended in an exception.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Done before the result is checked: iconv may have converted part of the input and moved
        // src before it stopped.
        out.append(buf, static_cast<size_t>(dst - buf));
        if (r != static_cast<size_t>(-1)) continue;
        // The buffer is merely full; src already points at the rest.
        if (errno == E2BIG) continue;
        // An unconvertible or incomplete sequence: keep its first byte raw and go on.
        if (!decoding) throw std::runtime_error("text cannot be written in " + name_);
        AppendSurrogate(out, static_cast<unsigned char>(*src));
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    // Lets encodings with shift states write their closing sequence.
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    return out;
}

std::string TJsonTextCodec::Decode(std::string_view bytes) {
    bool plain = true;
    for (char c : bytes) plain = plain && static_cast<unsigned char>(c) < 0x80 && c != 0;
    if (plain) return std::string(bytes);  // ASCII stays itself in every code page we use
    std::string text = Convert(toUtf8_, bytes, true);
    bool same = false;
    try {
        // Encode may throw here; same then stays false and the raw form is used.
        same = Encode(text) == bytes;
    } catch (const std::runtime_error&) {
    }
    if (same) return text;
    // Several byte forms for one character: keep every non-ASCII byte raw.
    text.clear();
    for (char c : bytes) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x80 && b != 0) {
            text.push_back(c);
        } else {
            AppendSurrogate(text, b);
        }
    }
    return text;
}

std::string TJsonTextCodec::Encode(std::string_view utf8) {
    std::string out;
    size_t runStart = 0;
    // Runs one step past the end so that the last run is converted too. For "ab", ED B2 80, "c" it
    // converts "ab", adds byte 80, then converts "c".
    for (size_t i = 0; i <= utf8.size();) {
        bool found = false;
        unsigned char byte = i < utf8.size() ? SurrogateAt(utf8, i, found) : 0;
        if (i == utf8.size() || found) {
            out += Convert(fromUtf8_, utf8.substr(runStart, i - runStart), false);
            if (i == utf8.size()) break;
            out.push_back(static_cast<char>(byte));
            i += 3;
            runStart = i;
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace zan
