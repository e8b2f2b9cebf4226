// The state dump's battle keys: the running battle, how the last one ended, and the party's
// battle and step counters.
#include "app/dump/TStateDump.h"
#include "battle/TLcfBattleScene.h"
#include "context/TGameContext.h"
#include "context/TGameServices.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// Writes three keys into the JSON object the caller has open: the battle in progress, the last
// outcome and the counters. DumpBattle looks up the battle scene and passes a running battle to
// DumpRunning, which calls DumpConditions for each monster. The keys are written in every case,
// with null where there is nothing to tell, so a reader can rely on them. The writer needs each
// Key followed by one value. DumpConditions lists the numbers of the conditions above zero,
// counted from 1: slots 0 and 4 give 1 and 5.
void DumpConditions(const TLcfgUnitItem& battler, TJsonWriter& out) {
    out.BeginArray();
    for (std::size_t c = 0; c < battler.conditions.size(); ++c) {
        if (battler.conditions[c] > 0) out.Int(static_cast<int64_t>(c) + 1);
    }
    out.EndArray();
}

// Expects a battle in progress. It gathers from three places: the scene, the request that started
// it, and the saved state with its troop and turn.
void DumpRunning(TGameContext& game, const TLcfBattleScene& battle, TJsonWriter& out) {
    const TLcfgMonster& troop = game.state().troop;
    out.BeginObject();
    out.Key("troop");
    out.Int(battle.request().troopId);
    out.Key("phase");
    out.Int(battle.phase);
    out.Key("turn");
    out.Int(game.state().partyInfo.battleTurn);
    out.Key("actorIndex");
    out.Int(battle.actorIndex);
    out.Key("escapeChance");
    out.Int(battle.escapeChance);
    out.Key("firstStrike");
    out.Bool(battle.request().firstStrike);
    out.Key("canEscape");
    out.Bool(battle.request().canEscape);
    out.Key("defeatContinues");
    out.Bool(battle.request().defeatContinues);
    out.Key("backdrop");
    // Game text goes through ToUtf8 before it reaches the JSON, as the message lines below do.
    out.String(game.services().ToUtf8(battle.backdropName));
    out.Key("monsters");
    out.BeginArray(1);
    // Monsters that are not present are listed too, with present false, so a monster's place in
    // the array equals its index. The index tells apart two monsters with the same id.
    for (int32_t i = 0; i < troop.monsterCount(); ++i) {
        const TLcfgMonsterItem& monster = troop.monsterAt(i);
        out.BeginObject();
        out.Key("index");
        out.Int(i);
        out.Key("id");
        out.Int(monster.monsterId);
        out.Key("hp");
        out.Int(monster.hp);
        out.Key("sp");
        out.Int(monster.sp);
        out.Key("conditions");
        DumpConditions(monster, out);
        out.Key("present");
        out.Bool(monster.present);
        out.EndObject();
    }
    out.EndArray();
    out.Key("messageLines");
    out.BeginArray();
    for (const std::string& line : battle.messageWindow.lines()) {
        out.String(game.services().ToUtf8(line));
    }
    out.EndArray();
    out.Key("animation");
    if (troop.animationRunning()) {
        out.BeginObject();
        out.Key("id");
        out.Int(troop.animationId());
        out.Key("target");
        out.Int(troop.animationTarget());
        out.Key("counter");
        out.Int(troop.animationCounter());
        out.EndObject();
    } else {
        out.Null();
    }
    out.EndObject();
}

}  // namespace

void DumpBattle(TGameContext& game, TJsonWriter& out) {
    // The cast gives null if there is no scene in that place or it is of another type; both keys
    // below then become null.
    const auto* battle = dynamic_cast<const TLcfBattleScene*>(game.scene(scBattle));
    out.Key("battle");
    if (battle && battle->InBattle()) {
        DumpRunning(game, *battle, out);
    } else {
        out.Null();
    }
    out.Key("lastBattle");
    // Asked for whether or not a battle is running, as it does not depend on InBattle.
    const TBattleOutcome* last = battle ? battle->lastOutcome() : nullptr;
    if (last) {
        out.BeginObject();
        out.Key("troop");
        out.Int(last->troopId);
        out.Key("result");
        out.Int(last->result);
        out.Key("exp");
        out.Int(last->exp);
        out.Key("money");
        out.Int(last->money);
        out.Key("items");
        out.BeginArray();
        for (int32_t id : last->items) out.Int(id);
        out.EndArray();
        out.EndObject();
    } else {
        out.Null();
    }
    // The counters live in the party's state, not in the scene, so they are written even without a
    // battle scene. battleTurn is the same field that a running battle shows as turn.
    const TLcfgPartyInfo& party = game.state().partyInfo;
    out.Key("counters");
    out.BeginObject();
    out.Key("battles");
    out.Int(party.battleCount);
    out.Key("victories");
    out.Int(party.victoryCount);
    out.Key("defeats");
    out.Int(party.defeatCount);
    out.Key("escapes");
    out.Int(party.escapeCount);
    out.Key("battleTurn");
    out.Int(party.battleTurn);
    out.Key("steps");
    out.Int(party.stepCount);
    out.EndObject();
}

}  // namespace zan
