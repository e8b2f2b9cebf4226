// The player's command line: options, and the editor's four positional words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zan {

// A command line that cannot be run; the message says why (exit status 2).
class ECommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file to write at a given frame wait (a screenshot, a state dump).
struct TFrameFile {
    long frame = 0;
    std::string path;
};

struct TCommandLine {
    std::array<std::string, 4> words;  // positions 1 to 4
    std::string gameFolder;            // empty: the current directory
    std::optional<std::string> runtimePackage;
    bool headless = false;
    std::optional<long> frames;
    std::string inputScript;
    std::string recordFile;  // --record: a window run's keys, as an input script
    std::vector<TFrameFile> screenshots;
    std::string dumpState;
    std::vector<TFrameFile> dumpsAt;
    std::string soundFont;
    std::optional<std::uint32_t> seed;
    std::string audioOut;
    std::optional<int> encoding;
    std::string listFolder;  // --list: the games of this folder instead of one game
    std::string frameStats;
    std::size_t leakPerFrame = 0;  // the soak script's own check: memory that grows on purpose
    bool help = false;
    bool version = false;

    bool battleTest() const { return words[0] == "BattleTest"; }
    bool testPlay() const { return words[0] == "BattleTest" || words[0] == "TestPlay"; }
    bool showTitle() const { return words[1] != "HideTitle"; }
    bool windowMode() const { return words[2] == "Window"; }
    const std::string& troopWord() const { return words[3]; }

    // Raises ECommandLineError for an unknown option, a missing value, a bad number, a frame
    // beyond --frames, a scripted-run option without --headless, --record with --headless or
    // --list, or --list with a game.
    static TCommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace zan
