// The input recorder.
#include "core/TInputRecorder.h"

#include <utility>

#include "core/TOutputFile.h"

namespace zan {
namespace {

// The script key that stands for each of the table's first rows (down, left, right, up,
// decision, cancel); the rows after them are read from keys of their own.
constexpr TKey kRowKeys[] = {TKey::Down, TKey::Left,  TKey::Right,
                             TKey::Up,   TKey::Enter, TKey::Escape};

// Keys the game reads by themselves: the buttons of their own, Alt (which turns the keyboard's
// rows off), the display's keys and the test play's.
constexpr TKey kOwnKeys[] = {TKey::Shift, TKey::Ctrl, TKey::Alt, TKey::MouseLeft, TKey::MouseRight,
                             TKey::F4,    TKey::F5,   TKey::F9,  TKey::F10,       TKey::F12};

}  // namespace

TInputRecorder::TInputRecorder(std::ostream& out, std::string name,
                               const TInputScript::THeader& header)
    : out_(out), name_(std::move(name)) {
    Write(
        "# The keys a game saw, by frame wait; replay: zanplay --headless --game GAME --input "
        "FILE\n" +
        TInputScript::HeaderText(header));
}

void TInputRecorder::Write(const std::string& line) {
    out_ << line << std::flush;
    if (!out_) throw EOutputFileError(OutputFileMessage(name_, "it cannot be written"));
}

void TInputRecorder::Keys(long frameWait, const TKeySet& keys) {
    if (keys == last_) return;
    last_ = keys;
    Write(std::to_string(frameWait) + ' ' + TInputScript::KeysText(keys) + '\n');
}

void TInputRecorder::Finish(long frameWaits) {
    Write("# the run ended at frame wait " + std::to_string(frameWaits) + '\n');
}

TKeySet TInputRecorder::ScriptKeys(const TKeySet& held, std::uint16_t joystick,
                                   const TMultiInput::TKeyTable& table, const TKeySet& playerKeys) {
    TKeySet keys = held;
    if (playerKeys.Any() && keys.Contains(playerKeys)) keys.Remove(playerKeys);
    TKeySet script;
    const bool alt = keys.Has(TKey::Alt);
    for (std::size_t row = 0; row < std::size(kRowKeys); ++row) {
        // Alt turns the keyboard's rows off. A script holds the joystick's buttons as keys, which
        // Alt turns off too: with Alt held a recorded run so sees none of the joystick's rows.
        if (alt) continue;
        bool down = (joystick & (1u << row)) != 0;
        for (TKey key : table[row]) down = down || (key != TKey::None && keys.Has(key));
        if (down) script.Set(kRowKeys[row]);
    }
    for (TKey key : kOwnKeys) {
        if (keys.Has(key)) script.Set(key);
    }
    // Alt+Enter is the display's key, whatever the rows say.
    if (alt && keys.Has(TKey::Enter)) script.Set(TKey::Enter);
    return script;
}

}  // namespace zan
