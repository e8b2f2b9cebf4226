// Which code page a game's texts are in, when nothing says: the known page that reads them with
// the fewest unassigned bytes and the most plausible characters.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zan {

// Nothing when no text holds a byte above 127 (every page reads them alike).
std::optional<int> GuessCodePage(const std::vector<std::string>& texts);

}  // namespace zan
