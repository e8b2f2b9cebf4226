// Interim PNG writer for screenshots, until the drawing library lands.
#pragma once

#include <string>

namespace zan {
class TVeloraBoard;
void WriteBoardPng(const TVeloraBoard& board, const std::string& path);
}  // namespace zan
