// Handlers of the audio family: music, sounds and movies.
#pragma once

#include "script/commands/TCommandTable.h"

namespace zan {

void CmdPlayMusic(TScriptCall& call);
void CmdFadeOutMusic(TScriptCall& call);
void CmdMemorizeMusic(TScriptCall& call);
void CmdPlayMemorizedMusic(TScriptCall& call);
void CmdPlaySound(TScriptCall& call);
void CmdPlayMovie(TScriptCall& call);

}  // namespace zan
