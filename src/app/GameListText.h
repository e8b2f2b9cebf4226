// The games of a folder as text, for `--list DIR --headless`.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace zan {

// Writes a line for each game of the folder: its file name, a tab, its title in UTF-8 (read in
// `codePage` when set, else in the code page its own files decide). Returns how many there are.
int WriteGameList(const std::string& folder, std::optional<int> codePage, std::ostream& out);

}  // namespace zan
