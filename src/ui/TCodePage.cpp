// Code page tables: lead and trail byte ranges of the double-byte pages, conversion by iconv.
#include "ui/TCodePage.h"

#include <string>

namespace zan {

namespace {

// Splits byte strings into the characters of one code page and maps them to Unicode. The
// constructor picks the table row, opens a converter to UTF-32LE and fills singles_ at once, while
// two-byte characters are converted when ToUnicode first meets them and then kept in doubles_. A
// caller walks a text with CharLength and passes each slice to ToUnicode.
struct TCodePageInfo {
    int number;
    const char* iconvName;
    bool doubleByte;
};

constexpr TCodePageInfo kCodePages[] = {
    {874, "CP874", false},   {932, "CP932", true},    {936, "CP936", true},
    {949, "CP949", true},    {950, "CP950", true},    {1250, "CP1250", false},
    {1251, "CP1251", false}, {1252, "CP1252", false}, {1253, "CP1253", false},
    {1254, "CP1254", false}, {1255, "CP1255", false}, {1256, "CP1256", false},
    {1257, "CP1257", false}, {1258, "CP1258", false},
};

}  // namespace

TCodePage::TCodePage(int number) : number_(number) {
    const TCodePageInfo* info = nullptr;
    for (const TCodePageInfo& candidate : kCodePages)
        if (candidate.number == number) info = &candidate;
    if (info == nullptr) throw ECodePageError("Unsupported code page " + std::to_string(number));
    doubleByte_ = info->doubleByte;
    // A page listed in the table can still be refused by the converter; rethrowing gives callers
    // the same exception type for both cases.
    try {
        converter_ = std::make_unique<TTextConverter>(info->iconvName, "UTF-32LE");
    } catch (const std::runtime_error&) {
        throw ECodePageError("Unsupported code page " + std::to_string(number));
    }
    for (unsigned byte = 0; byte < 256; ++byte) {
        // A lead byte is no character by itself, so its entry stays empty and ToUnicode answers
        // nothing for it. The test reads doubleByte_, which must therefore be set before this
        // loop.
        if (IsLeadByte(static_cast<unsigned char>(byte))) continue;
        const std::string one(1, static_cast<char>(byte));
        if (std::optional<std::string> out = converter_->Convert(one))
            singles_[byte] = TTextConverter::SingleCodePoint(*out);
    }
}

bool TCodePage::IsLeadByte(unsigned char byte) const {
    if (!doubleByte_) return false;
    // Page 932 has two lead ranges; the bytes between them, 0xA0 to 0xDF, count as single
    // characters.
    if (number_ == 932) return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    return byte >= 0x81 && byte <= 0xFE;
}

bool TCodePage::IsTrailByte(unsigned char byte) const {
    if (!doubleByte_) return false;
    if (number_ == 932) return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

std::size_t TCodePage::CharLength(std::string_view text, std::size_t pos) const {
    if (pos >= text.size()) return 0;
    // In page 932, 0x82 0xA0 gives 2, but 0x82 0x20 gives 1, so the 0x20 is read next as its own
    // character. The size test comes before the second byte is read.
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
    // The lead byte goes into the high half: 0x82 0xA0 becomes 0x82A0. Without the unsigned casts,
    // bytes from 0x80 up could turn negative.
    const unsigned key =
        (static_cast<unsigned char>(character[0]) << 8) | static_cast<unsigned char>(character[1]);
    auto found = doubles_.find(key);
    if (found == doubles_.end()) {
        std::optional<char32_t> cp;
        if (std::optional<std::string> out = converter_->Convert(character))
            cp = TTextConverter::SingleCodePoint(*out);
        // A failed conversion is stored as an empty value too, so it is not tried again.
        found = doubles_.emplace(key, cp).first;
    }
    return found->second;
}

}  // namespace zan
