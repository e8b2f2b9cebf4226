// Handlers of the screen and picture family, the wait, and the battle animation on the map.
#pragma once

#include "script/commands/TCommandTable.h"

namespace zan {

void CmdEraseScreen(TScriptCall& call);
void CmdShowScreen(TScriptCall& call);
void CmdTintScreen(TScriptCall& call);
void CmdFlashScreen(TScriptCall& call);
void CmdShakeScreen(TScriptCall& call);
void CmdWeather(TScriptCall& call);
void CmdShowPicture(TScriptCall& call);
void CmdMovePicture(TScriptCall& call);
void CmdErasePicture(TScriptCall& call);
void CmdMapAnimation(TScriptCall& call);
void CmdWait(TScriptCall& call);

}  // namespace zan
