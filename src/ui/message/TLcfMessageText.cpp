// Expanding message text codes.
#include "ui/message/TLcfMessageText.h"

#include <charconv>

#include "ui/TCodePage.h"

namespace zan {

namespace {

// Turns a message line into the form the window keeps, before any of it is typed. The expander
// walks the text one character at a time, asks the callbacks for names and variable values, and
// hands bracketed numbers to the code reader, which in turn tries growing prefixes against the
// strict integer check. Inserted names and values are not scanned again here, but other codes left
// in the result still act when the line is typed.
bool ReadsAsInteger(std::string_view digits, int32_t& value) {
    if (digits.empty()) return false;
    size_t start = 0;
    if (digits[0] == '+' || digits[0] == '-') start = 1;
    if (start == digits.size()) return false;
    int32_t magnitude = 0;
    const char* first = digits.data() + start;
    const char* last = digits.data() + digits.size();
    if (digits[0] == '-') {
        // Reads the negative form directly so that the lowest value fits.
        int64_t wide = 0;
        const auto [end, error] = std::from_chars(first, last, wide);
        if (error != std::errc() || end != last || -wide < INT32_MIN) return false;
        value = static_cast<int32_t>(-wide);
        return true;
    }
    const auto [end, error] = std::from_chars(first, last, magnitude);
    if (error != std::errc() || end != last) return false;
    value = magnitude;
    return true;
}

}  // namespace

int32_t ReadCodeNumber(std::string_view text, std::size_t& pos) {
    if (pos >= text.size() || text[pos] != '[') return -1;
    const size_t open = pos + 1;
    size_t close = text.find(']', open);
    if (close == std::string_view::npos) close = text.size();
    pos = close < text.size() ? close + 1 : close;
    int32_t value = -1;
    // Tries longer and longer prefixes and keeps the last that reads: "[12x]" gives 1, then 12,
    // then a failure that leaves 12. A lone sign or a prefix too large for 32 bits fails the same
    // way, and "[]" does not enter the loop.
    for (size_t length = 1; open + length <= close; ++length) {
        int32_t prefix = 0;
        if (ReadsAsInteger(text.substr(open, length), prefix)) value = prefix;
    }
    return value;
}

std::string ExpandMessageText(std::string_view text, const TMessageExpansion& with) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\\' && pos + 1 < text.size()) {
            const char letter = text[pos + 1];
            if (letter == 'N' || letter == 'n' || letter == 'V' || letter == 'v') {
                size_t at = pos + 2;
                const int32_t number = ReadCodeNumber(text, at);
                out += letter == 'N' || letter == 'n' ? with.actorName(number)
                                                      : std::to_string(with.variable(number));
                pos = at;
                continue;
            }
            if (letter == '_') {
                out += '\x01';
                pos += 2;
                continue;
            }
            out += '\\';
            ++pos;
            // The code's character follows below, whole; "\\" thus stays two characters.
        }
        // A double-byte character goes over whole, so a second byte equal to a backslash is not
        // taken for a code.
        const size_t length = std::max<size_t>(1, with.codePage.CharLength(text, pos));
        out.append(text.substr(pos, length));
        pos += length;
    }
    return out;
}

}  // namespace zan
