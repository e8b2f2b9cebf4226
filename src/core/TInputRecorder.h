// Writes the keys a game saw, frame wait by frame wait, as an input script that a headless run
// replays: a header with what the run ran with, then a line each time the held keys change.
// Every line reaches the file at once, so that a run that crashes leaves its keys so far.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "core/TInputScript.h"
#include "core/TMultiInput.h"
#include "platform/TKey.h"

namespace zan {

class TInputRecorder {
public:
    // Writes the header to `out`; `name` names the file in messages.
    TInputRecorder(std::ostream& out, std::string name, const TInputScript::THeader& header);

    // The keys held at this frame wait (counted from 1, increasing): a line when they differ
    // from the last ones written. Raises EOutputFileError when the file cannot take it.
    void Keys(long frameWait, const TKeySet& keys);
    // The last line: where the run ended.
    void Finish(long frameWaits);

    // The script keys that make the game see what it sees of `held` (a platform's keys) and of
    // `joystick` (buttons by TButton): the keys of the table's rows as their rows' script keys,
    // and the keys the game reads by themselves. The player's own keys, held together, are none
    // of the game's.
    static TKeySet ScriptKeys(const TKeySet& held, std::uint16_t joystick,
                              const TMultiInput::TKeyTable& table, const TKeySet& playerKeys);

private:
    void Write(const std::string& line);

    std::ostream& out_;
    std::string name_;
    TKeySet last_;
};

}  // namespace zan
