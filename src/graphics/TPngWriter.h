// Screenshots: the board written as a 24-bit PNG.
#pragma once

#include <string>

namespace zan {

class TVeloraBoard;

void WriteBoardPng(const TVeloraBoard& board, const std::string& path);

}  // namespace zan
