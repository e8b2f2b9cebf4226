// Code page tables: lead and trail byte ranges of the double-byte pages, conversion by iconv.
#include "ui/TCodePage.h"

#include <algorithm>
#include <string>

#include "platform/CodePageName.h"

namespace zan {

namespace {

// The double-byte pages among the known ones; the others map each byte to one character.
bool IsDoubleBytePage(int number) {
    return number == 932 || number == 936 || number == 949 || number == 950;
}

}  // namespace

// Order matters here: doubleByte_ and converter_ must be set before the loop, because IsLeadByte
// reads the first and the table of single bytes is filled through the second.
TCodePage::TCodePage(int number) : number_(number) {
    if (std::find(kKnownCodePages.begin(), kKnownCodePages.end(), number) == kKnownCodePages.end())
        throw ECodePageError("Unsupported code page " + std::to_string(number));
    doubleByte_ = IsDoubleBytePage(number);
    // The converter's own error is turned into ECodePageError, so a caller has one type to catch
    // for both kinds of failure.
    try {
        converter_ = std::make_unique<TTextConverter>("CP" + std::to_string(number), "UTF-32LE");
    } catch (const std::runtime_error&) {
        throw ECodePageError("Unsupported code page " + std::to_string(number));
    }
    for (unsigned byte = 0; byte < 256; ++byte) {
        // Lead bytes keep an empty entry, so ToUnicode gives nothing for a lead byte that stands
        // alone.
        if (IsLeadByte(static_cast<unsigned char>(byte))) continue;
        const std::string one(1, static_cast<char>(byte));
        if (std::optional<std::string> out = converter_->Convert(one))
            singles_[byte] = TTextConverter::SingleCodePoint(*out);
    }
}

bool TCodePage::IsLeadByte(unsigned char byte) const {
    if (!doubleByte_) return false;
    // The gap from 0xA0 to 0xDF holds one-byte characters in page 932, such as the half-width
    // katakana 0xB1.
    if (number_ == 932) return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    return byte >= 0x81 && byte <= 0xFE;
}

bool TCodePage::IsTrailByte(unsigned char byte) const {
    if (!doubleByte_) return false;
    // Trail bytes overlap ASCII: 0x5C, the backslash, is a valid one. Text must therefore be
    // walked from its start with CharLength, not searched byte by byte.
    if (number_ == 932) return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

std::size_t TCodePage::CharLength(std::string_view text, std::size_t pos) const {
    if (pos >= text.size()) return 0;
    if (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() &&
        IsTrailByte(static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

bool TCodePage::IsBrokenLead(std::string_view text, std::size_t pos) const {
    return pos < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos])) &&
           CharLength(text, pos) == 1;
}

std::optional<char32_t> TCodePage::ToUnicode(std::string_view character) const {
    if (character.size() == 1) return singles_[static_cast<unsigned char>(character[0])];
    if (character.size() != 2) return std::nullopt;
    // The lead byte goes in the high half: 0x82 followed by 0xA0 gives the key 0x82A0.
    const unsigned key =
        (static_cast<unsigned char>(character[0]) << 8) | static_cast<unsigned char>(character[1]);
    auto found = doubles_.find(key);
    if (found == doubles_.end()) {
        // A pair that fails to convert is stored too, as an empty value, so it is converted only
        // once.
        std::optional<char32_t> cp;
        if (std::optional<std::string> out = converter_->Convert(character))
            cp = TTextConverter::SingleCodePoint(*out);
        found = doubles_.emplace(key, cp).first;
    }
    return found->second;
}

}  // namespace zan
