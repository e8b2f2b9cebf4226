// The state dump's field keys: the party and the current map's events.
#include "app/dump/TStateDump.h"
#include "context/TGameContext.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgParty.h"
#include "state/TLcfgSaveData.h"

namespace zan {

// Writes the party's position and movement as one object and the map's events as an array, into
// the JSON object the caller has open. It only reads the state, and each Key must be followed by
// its one value.
void DumpField(TGameContext& game, TJsonWriter& out) {
    const TLcfgSaveData& state = game.state();
    const TLcfgParty& party = state.party;
    out.Key("party");
    out.BeginObject();
    out.Key("mapId");
    out.Int(party.mapId);
    out.Key("x");
    out.Int(party.x);
    out.Key("y");
    out.Int(party.y);
    out.Key("direction");
    out.Int(party.direction);
    out.Key("facing");
    out.Int(party.facing);
    out.Key("moveRemaining");
    out.Int(party.moveRemaining);
    out.Key("vehicle");
    out.Int(party.vehicle);
    out.EndObject();
    out.Key("events");
    out.BeginArray();
    // Inactive events are listed too, in list order; look one up by its id, not by its place in
    // the array.
    for (int32_t i = 0; i < state.map.events.Count(); ++i) {
        const TLcfgEventItem& e = *state.map.events.ItemAt(i);
        out.BeginObject();
        out.Key("id");
        out.Int(e.id);
        out.Key("x");
        out.Int(e.x);
        out.Key("y");
        out.Int(e.y);
        out.Key("direction");
        out.Int(e.direction);
        out.Key("facing");
        out.Int(e.facing);
        out.Key("active");
        // Turns the stored number into a JSON boolean: any value but 0 is true.
        out.Bool(e.active != 0);
        out.Key("page");
        // Asked of the event through a method, unlike the plain fields above.
        out.Int(e.PageNumber());
        out.EndObject();
    }
    out.EndArray();
}

}  // namespace zan
