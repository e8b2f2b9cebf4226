// Screenshots.
#include "app/Screenshot.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "core/TOutputFile.h"
#include "graphics/TVeloraBoard.h"
#include "graphics/VeloraWriters.h"

namespace zan {

// Returns the bare name; `folder` is joined to it as it stands, so it must end with a separator.
std::string ScreenshotName(const std::string& folder, const std::tm& local) {
    char stamp[80];
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 print as 2025-01.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::error_code ec;
    std::string name = std::string(stamp) + ".png";
    // Three pictures in one second get the plain stamp, then _2 and _3. An error from exists()
    // reads as not found, which ends the loop.
    for (int n = 2; std::filesystem::exists(folder + name, ec); ++n) {
        name = std::string(stamp) + "_" + std::to_string(n) + ".png";
    }
    return name;
}

std::string WriteScreenshot(const TVeloraBoard& board, const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories also returns false for a folder already there, so only `ec` tells a
    // failure.
    if (ec)
        throw std::runtime_error("cannot make the folder " + folder + " (" + ec.message() + ")");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path = folder + ScreenshotName(folder, local);
    const std::vector<std::uint8_t> png = EncodePng(BoardToBitmap(board));
    WriteOutputFile(path, {reinterpret_cast<const char*>(png.data()), png.size()});
    return path;
}

}  // namespace zan
