// The game state as the interpreter and the message window read and change it: switches,
// variables, the face, money and actors, in one place over the state classes.
#pragma once

#include <cstdint>
#include <string>

namespace zan {

class TGameContext;
class TVeloraSheet;

struct TScriptMessageOptions {
    int32_t transparent = 0;
    int32_t position = 2;  // 0 top, 1 middle, 2 bottom
    bool autoPosition = true;
    bool eventsMove = false;
};

struct TScriptFace {
    bool visible = false;  // a face file is set and the text comes from an event
    bool right = false;
    TVeloraSheet* sheet = nullptr;  // 48 by 48, index 0 transparent
};

bool SwitchOn(TGameContext& game, int32_t id);
uint8_t SwitchByte(TGameContext& game, int32_t id);
void SetSwitch(TGameContext& game, int32_t id, uint8_t value);
int32_t Variable(TGameContext& game, int32_t id);
void SetVariable(TGameContext& game, int32_t id, int32_t value);

TScriptMessageOptions ScriptMessageOptions(TGameContext& game);
void SetScriptMessageOptions(TGameContext& game, const TScriptMessageOptions& options);
TScriptFace ScriptFace(TGameContext& game);
void SetFace(TGameContext& game, const std::string& file, int32_t index, bool right, bool mirrored);
void ClearFace(TGameContext& game);
// The window's text comes from an event command (only then may the face show).
void SetEventMessage(TGameContext& game, bool fromEvent);

int32_t Money(TGameContext& game);
void RemoveMoney(TGameContext& game, int32_t amount);

int32_t TimerSeconds(TGameContext& game);
int32_t ItemCount(TGameContext& game, int32_t item);
int32_t EquippedCount(TGameContext& game, int32_t item);
// In the stock or equipped by a member.
bool ItemOwned(TGameContext& game, int32_t item);
int32_t PartySize(TGameContext& game);

// The party's record counters, in the order of the variable command's operand.
enum TPartyCounter { pcSaves, pcBattles, pcVictories, pcDefeats, pcEscapes };
int32_t PartyCounter(TGameContext& game, TPartyCounter counter);

// The name of actor `id`; id 0 names the first party member (empty for an empty party).
std::string ActorName(TGameContext& game, int32_t id);

// Actor values in the order of the variable command's operand: level, experience, HP, SP,
// maximum HP, maximum SP, attack, defense, spirit, agility, then equipment slots 0 to 4.
int32_t ActorValue(TGameContext& game, int32_t actor, int32_t kind);
// Actor tests in the order of the conditional branch: 0 in the party, 1 name equals `text`,
// 2 level at least `value`, 3 HP at least, 4 knows skill, 5 has item equipped, 6 has condition.
bool ActorTest(TGameContext& game, int32_t actor, int32_t kind, int32_t value,
               const std::string& text);
// A monster of the running battle by its place in the troop: HP, SP, maximum HP and SP,
// attack, defense, spirit, agility.
int32_t MonsterValue(TGameContext& game, int32_t place, int32_t kind);

}  // namespace zan
