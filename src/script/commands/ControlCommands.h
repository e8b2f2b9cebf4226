// Handlers of the control-flow family: cases, else, loops, labels, calls and comments.
#pragma once

#include "script/commands/TCommandTable.h"

namespace zan {

void CmdChoiceCase(TScriptCall& call);
void CmdResultCase0(TScriptCall& call);
void CmdResultCase1(TScriptCall& call);
void CmdResultCase2(TScriptCall& call);
void CmdElse(TScriptCall& call);
void CmdNothing(TScriptCall& call);
void CmdJumpToLabel(TScriptCall& call);
void CmdLoopEnd(TScriptCall& call);
void CmdBreakLoop(TScriptCall& call);
void CmdEndEvent(TScriptCall& call);
void CmdEraseEvent(TScriptCall& call);
void CmdCallEvent(TScriptCall& call);
void CmdComment(TScriptCall& call);

// The branch rule of a condition: enter the body when it holds, else skip to the next line of
// the command's indent (its else line or its end).
void EnterIf(TScriptCall& call, bool holds);

}  // namespace zan
