// A script of held keys for headless runs: from the given frame wait on, exactly these keys are
// held, until the next line.
#pragma once

#include <string>
#include <vector>

#include "platform/TKey.h"

namespace zan {

class TInputScript {
public:
    struct TLine {
        long frame = 0;
        TKeySet keys;
    };

    // Raises ECommandLineError naming the line of the first fault.
    static TInputScript Parse(const std::string& text);
    static TInputScript Load(const std::string& path);
    // The key names a script may use, comma-separated.
    static std::string KeyNames();

    // The keys held at the given frame wait (counted from 1); nothing before the first line.
    TKeySet KeysAt(long frameWait) const;
    const std::vector<TLine>& lines() const { return lines_; }

private:
    std::vector<TLine> lines_;
};

}  // namespace zan
