// The code pages a game's texts may be in, and the one reading of their names that the player,
// its settings and the data tool share: "1251", "CP1251" or "windows-1251", in any case of letters.
#pragma once

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace zan {

inline constexpr std::array<int, 14> kKnownCodePages = {874,  932,  936,  949,  950,  1250, 1251,
                                                        1252, 1253, 1254, 1255, 1256, 1257, 1258};

// The number of a known code page, or nothing for any other name.
inline std::optional<int> ParseCodePage(std::string_view name) {
    const auto dropPrefix = [&name](std::string_view prefix) {
        if (name.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = name[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        name.remove_prefix(prefix.size());
        return true;
    };
    if (!dropPrefix("cp")) dropPrefix("windows-");
    int number = 0;
    const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (name.empty() || name[0] < '0' || name[0] > '9' || ec != std::errc() ||
        ptr != name.data() + name.size()) {
        return std::nullopt;
    }
    for (const int known : kKnownCodePages) {
        if (known == number) return number;
    }
    return std::nullopt;
}

// "unknown code page 'X' (known: 874, 932, ...)": the error text for a name ParseCodePage refuses.
inline std::string UnknownCodePageText(std::string_view name) {
    std::string text = "unknown code page '" + std::string(name) + "' (known: ";
    for (std::size_t i = 0; i < kKnownCodePages.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(kKnownCodePages[i]);
    }
    return text + ")";
}

}  // namespace zan
