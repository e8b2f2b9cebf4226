// The dispatch table of the interpreter: one row per command code, naming its handler and what
// it must wait for before it may run.
#pragma once

#include <cstdint>
#include <span>

#include "data/TLcfEventScript.h"

namespace zan {

class TGameContext;
class TLcfgBaseScripter;
class TLcfgScriptData;

// Everything a handler works on. The program counter already points past `line`; a handler
// that ends the frame must not touch `frame` or `line` afterwards.
struct TScriptCall {
    TGameContext& game;
    TLcfgBaseScripter& scripter;
    TLcfgScriptData& frame;
    const TLcfEventScriptLine& line;
    int32_t index;  // the line's position in the frame

    int32_t P(int32_t i) const { return line.ParamAt(i); }
};

using TCommandHandler = void (*)(TScriptCall& call);

// What a command waits for before it runs.
enum TCommandWait : uint8_t {
    cwNone,
    cwMessage,  // the message window to go (a closing window of an earlier message is reused)
    cwWindow,   // the message window to be gone altogether
};

struct TCommandRow {
    int32_t code;
    const char* name;
    TCommandHandler handler;  // null: the command is passed over
    TCommandWait waits;
};

// Every row, in ascending code order.
std::span<const TCommandRow> CommandTable();
// The row of a code, or null for a code the table does not know.
const TCommandRow* FindCommand(int32_t code);

}  // namespace zan
