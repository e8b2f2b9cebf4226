// The game's code page: how its bytes form characters, and their Unicode code points.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "platform/font/TTextConverter.h"

namespace zan {

class ECodePageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCodePage {
public:
    static constexpr int kDefault = 1252;

    // Raises ECodePageError for a number that is not supported.
    explicit TCodePage(int number = kDefault);

    int Number() const { return number_; }
    bool IsDoubleByte() const { return doubleByte_; }
    bool IsLeadByte(unsigned char byte) const;
    bool IsTrailByte(unsigned char byte) const;

    // Bytes of the character starting at pos: 2 for a lead byte followed by a valid trail byte,
    // otherwise 1 (a lead byte without its trail stands alone). 0 at or past the end.
    std::size_t CharLength(std::string_view text, std::size_t pos) const;

    // True for a lead byte at pos that has no valid trail byte after it.
    bool IsBrokenLead(std::string_view text, std::size_t pos) const;

    // Code point of one character (one or two bytes as CharLength gives); nothing when the code
    // page does not assign one.
    std::optional<char32_t> ToUnicode(std::string_view character) const;

private:
    int number_;
    bool doubleByte_ = false;
    std::unique_ptr<TTextConverter> converter_;
    std::array<std::optional<char32_t>, 256> singles_{};
    mutable std::unordered_map<unsigned, std::optional<char32_t>> doubles_;
};

}  // namespace zan
