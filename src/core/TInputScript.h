// A script of held keys for headless runs: from the given frame wait on, exactly these keys are
// held, until the next line. A recorded run's script also carries, in "#!" lines, the seed and
// the settings it ran with, so that replaying it repeats the run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/TKey.h"

namespace zan {

// What a recorded run ran with, besides its keys: a script's "#!" lines.
struct TInputScriptHeader {
    std::uint32_t seed = 0;
    std::array<std::string, 4> words;  // the command line's words; empty: none
    int codePage = 0;                  // 0: not said
    bool skipMovies = true;
    // The local date and time when its clock started, as saves keep it; 0: not said.
    double startDate = 0;

    bool operator==(const TInputScriptHeader&) const = default;
};

class TInputScript {
public:
    struct TLine {
        long frame = 0;
        TKeySet keys;
    };

    using THeader = TInputScriptHeader;

    // Raises ECommandLineError naming the line of the first fault.
    static TInputScript Parse(const std::string& text);
    static TInputScript Load(const std::string& path);
    // The key names a script may use, comma-separated.
    static std::string KeyNames();
    // The keys as a line of a script writes them ("down,decision", or "-" for none); keys that
    // have no name in a script are left out.
    static std::string KeysText(const TKeySet& keys);
    // The "#!" lines that carry a header.
    static std::string HeaderText(const THeader& header);

    // The keys held at the given frame wait (counted from 1); nothing before the first line.
    TKeySet KeysAt(long frameWait) const;
    const std::vector<TLine>& lines() const { return lines_; }
    // A recorded run's header; none in a script written by hand.
    const std::optional<THeader>& header() const { return header_; }

private:
    std::vector<TLine> lines_;
    std::optional<THeader> header_;
};

}  // namespace zan
