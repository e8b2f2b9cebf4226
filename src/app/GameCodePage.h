// The game's code page when neither the command line nor the settings say it: what the game's
// ZAN_RT.ini says, else what its database's texts are most plausibly in.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace zan {

// "Encoding" in section [ZAN_RT] of the game's settings file; else the page decided from the
// database, said on `log`; nothing when neither decides (the texts are plain ASCII, or the
// database cannot be read: its error comes where the game reads it).
std::optional<int> GameCodePage(const std::string& gameFolder, std::ostream& log);

}  // namespace zan
