// Conversion of game texts between their code page and the UTF-8 of the JSON documents.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace zan {

// Bytes that the code page cannot convert (or that would not convert back to the same bytes)
// become lone surrogates U+DC00 + byte, written in JSON as "\udcXX", so every text
// round-trips exactly.
class TJsonTextCodec {
public:
    // "1252", "932", "1251" ... or an iconv name.
    explicit TJsonTextCodec(const std::string& encoding);
    ~TJsonTextCodec();
    TJsonTextCodec(const TJsonTextCodec&) = delete;
    TJsonTextCodec& operator=(const TJsonTextCodec&) = delete;

    std::string Decode(std::string_view bytes);
    // Raises std::runtime_error for a character the code page cannot hold.
    std::string Encode(std::string_view utf8);

private:
    std::string Convert(iconv_t cd, std::string_view in, bool decoding);

    std::string name_;
    iconv_t toUtf8_;
    iconv_t fromUtf8_;
};

}  // namespace zan
