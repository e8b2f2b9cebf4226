// A byte-string converter between two character sets, over the C library's iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zan {

class TTextConverter {
public:
    // Raises EFontError when the C library knows neither set.
    TTextConverter(const std::string& fromSet, const std::string& toSet);
    ~TTextConverter();
    TTextConverter(const TTextConverter&) = delete;
    TTextConverter& operator=(const TTextConverter&) = delete;

    // The converted bytes; nothing when the input holds a character the target set lacks or an
    // incomplete or invalid sequence.
    std::optional<std::string> Convert(std::string_view input) const;

    // Unicode code point of the whole input (UTF-32 target assumed little-endian); nothing unless
    // the input converts to exactly one code point.
    static std::optional<char32_t> SingleCodePoint(const std::string& utf32le);

private:
    void* handle_;  // iconv_t, kept opaque so callers need not include iconv.h
};

}  // namespace zan
