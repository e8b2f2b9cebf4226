// Handlers of the game-state family: switches, variables, the timer, money, items, the party,
// actors and their looks, and the conditional branch.
#pragma once

#include <cstdint>

#include "script/commands/TCommandTable.h"

namespace zan {

void CmdSwitches(TScriptCall& call);
void CmdVariables(TScriptCall& call);
void CmdTimer(TScriptCall& call);
void CmdMoney(TScriptCall& call);
void CmdItems(TScriptCall& call);
void CmdPartyMembers(TScriptCall& call);
void CmdExperience(TScriptCall& call);
void CmdLevel(TScriptCall& call);
void CmdBaseStats(TScriptCall& call);
void CmdSkills(TScriptCall& call);
void CmdEquipment(TScriptCall& call);
void CmdHp(TScriptCall& call);
void CmdSp(TScriptCall& call);
void CmdCondition(TScriptCall& call);
void CmdFullRecovery(TScriptCall& call);
void CmdSimulatedAttack(TScriptCall& call);
void CmdActorName(TScriptCall& call);
void CmdActorTitle(TScriptCall& call);
void CmdActorSprite(TScriptCall& call);
void CmdActorFace(TScriptCall& call);
void CmdVehicleSprite(TScriptCall& call);
void CmdConditionalBranch(TScriptCall& call);

// The conditional branch's variable test (kind 1): variable p1 against the const/var pair p2, p3
// by comparison p4.
bool VariableComparison(TScriptCall& call);
// The value of a const/var pair: k = 0 the value v, 1 variable v, anything else 0.
int32_t ConstOrVariable(TGameContext& game, int32_t k, int32_t v);
// A variable command's arithmetic on 64-bit values, limited to -999999 to 999999.
int32_t ApplyVariableOperation(int32_t current, int32_t operation, int64_t operand);

}  // namespace zan
