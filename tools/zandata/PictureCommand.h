// "zandata picture IN OUT.png": converts any picture the player reads to PNG.
#pragma once

#include <string>
#include <vector>

namespace zan {

// args are IN and OUT.png; returns the exit status (1 with the reader's message on stderr).
int RunPictureCommand(const std::vector<std::string>& args);

}  // namespace zan
