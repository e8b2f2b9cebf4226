// Screenshots a player takes in a window run: PNG pictures of the board, kept in a folder of their
// own beside the saves.
#pragma once

#include <ctime>
#include <string>

namespace zan {

class TVeloraBoard;

// "YYYY-MM-DD_HH-MM-SS.png" of the local time; "…_2.png" and on when that name is taken.
std::string ScreenshotName(const std::string& folder, const std::tm& local);

// Writes the board into `folder` (made as needed), named by the local time now, and returns the
// file's path. Raises std::runtime_error saying why it could not.
std::string WriteScreenshot(const TVeloraBoard& board, const std::string& folder);

}  // namespace zan
