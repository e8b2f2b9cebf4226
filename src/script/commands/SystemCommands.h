// Handlers of the system family: system settings, key input and the calls into other scenes.
#pragma once

#include "script/commands/TCommandTable.h"

namespace zan {

void CmdSystemMusic(TScriptCall& call);
void CmdSystemSound(TScriptCall& call);
void CmdSystemGraphic(TScriptCall& call);
void CmdScreenTransition(TScriptCall& call);
void CmdStartBattle(TScriptCall& call);
void CmdOpenShop(TScriptCall& call);
void CmdNameEntry(TScriptCall& call);
void CmdKeyInput(TScriptCall& call);
void CmdOpenSaveScreen(TScriptCall& call);
void CmdSaveAccess(TScriptCall& call);
void CmdOpenMenu(TScriptCall& call);
void CmdMenuAccess(TScriptCall& call);
void CmdGameOver(TScriptCall& call);
void CmdReturnToTitle(TScriptCall& call);

}  // namespace zan
