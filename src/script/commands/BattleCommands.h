// Handlers of the battle-only commands: the monsters' hit and skill points and conditions, a
// hidden monster shown, the backdrop, a battle animation, the battle's branch and its end.
#pragma once

#include "script/commands/TCommandTable.h"

namespace zan {

void CmdMonsterHp(TScriptCall& call);
void CmdMonsterSp(TScriptCall& call);
void CmdMonsterCondition(TScriptCall& call);
void CmdRevealMonster(TScriptCall& call);
void CmdBattleBackdrop(TScriptCall& call);
void CmdBattleAnimation(TScriptCall& call);
void CmdBattleBranch(TScriptCall& call);
void CmdEndBattle(TScriptCall& call);

}  // namespace zan
