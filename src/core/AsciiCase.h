// ASCII case folding for names from game data and settings files, which compare without case.
#pragma once

#include <string>
#include <string_view>

namespace zan {

inline std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace zan
