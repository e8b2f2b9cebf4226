// The state dump's party keys: money, members, items held, every actor with its equipment, and
// the timer.
#include "app/dump/TStateDump.h"
#include "context/TGameContext.h"
#include "context/TGameServices.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"

namespace zan {

// Writes money, members, items, actors and the timer into the JSON object the caller has open,
// without changing the state. The members array holds only actor ids; the details stand in the
// actors array, to be matched by id.
void DumpParty(TGameContext& game, TJsonWriter& out) {
    const TLcfgSaveData& state = game.state();
    const TLcfgPartyInfo& party = state.partyInfo;
    out.Key("money");
    out.Int(party.gold);
    out.Key("members");
    out.BeginArray();
    for (uint16_t actorId : party.members) out.Int(actorId);
    out.EndArray();
    out.Key("items");
    out.BeginArray(1);
    // One object per kind of item, not per piece: three of the same item give a single entry with
    // count 3.
    for (int32_t i = 0; i < party.itemKinds(); ++i) {
        out.BeginObject();
        out.Key("id");
        out.Int(party.itemIdAt(i));
        out.Key("count");
        out.Int(party.itemCountAt(i));
        out.EndObject();
    }
    out.EndArray();
    out.Key("actors");
    out.BeginArray(1);
    // Runs over the state's whole actor list, so actors outside the party appear as well.
    for (int32_t i = 0; i < state.actors.Count(); ++i) {
        const TLcfgPlayerItem& actor = state.actors.actorAt(i);
        out.BeginObject();
        out.Key("id");
        out.Int(actor.id);
        out.Key("name");
        out.String(game.services().ToUtf8(actor.name()));
        out.Key("level");
        out.Int(actor.level);
        out.Key("exp");
        out.Int(actor.exp);
        out.Key("hp");
        out.Int(actor.hp);
        out.Key("sp");
        out.Int(actor.sp);
        out.Key("equipment");
        out.BeginArray();
        // Empty places are not filtered out, so the position in the array still tells the
        // equipment slot.
        for (uint16_t itemId : actor.equipment) out.Int(itemId);
        out.EndArray();
        out.Key("conditions");
        out.BeginArray();
        for (std::size_t c = 0; c < actor.conditions.size(); ++c) {
            // Slot numbers are written from 1, so a count above zero in slot 2 gives 3.
            if (actor.conditions[c] > 0) out.Int(static_cast<int64_t>(c) + 1);
        }
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.Key("timer");
    out.BeginObject();
    out.Key("frames");
    out.Int(party.timerFrames);
    out.Key("running");
    out.Bool(party.timerRunning != 0);
    out.Key("visible");
    out.Bool(party.timerVisible != 0);
    out.EndObject();
}

}  // namespace zan
