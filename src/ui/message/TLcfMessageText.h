// Message text codes: the expansion done once when a line is added (actor names, variable
// values, gaps) and the reading of a code's bracketed number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zan {

class TCodePage;

// The number in brackets after a code letter at `pos`: the last prefix of the bracketed text
// that reads as an integer, or -1 when none does or no "[" follows. `pos` moves past the "]"
// (or to the end of the text).
int32_t ReadCodeNumber(std::string_view text, std::size_t& pos);

struct TMessageExpansion {
    const TCodePage& codePage;
    std::function<std::string(int32_t actor)> actorName;  // 0: the first party member
    std::function<int32_t(int32_t variable)> variable;
};

// A line as the window holds it: \N[n] and \V[n] replaced, "\_" turned into the byte 1, every
// other code and character copied (a double-byte character whole).
std::string ExpandMessageText(std::string_view text, const TMessageExpansion& with);

}  // namespace zan
