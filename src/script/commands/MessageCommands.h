// Handlers of the message family: messages, window options, faces, choices, number input and
// the inn.
#pragma once

#include "script/commands/TCommandTable.h"

namespace zan {

void CmdShowMessage(TScriptCall& call);
void CmdMessageOptions(TScriptCall& call);
void CmdFaceGraphic(TScriptCall& call);
void CmdShowChoices(TScriptCall& call);
void CmdNumberInput(TScriptCall& call);
void CmdInn(TScriptCall& call);

}  // namespace zan
