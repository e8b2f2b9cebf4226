// The field world's frame.
#include "field/FieldWorld.h"

#include "context/TGameContext.h"
#include "context/TGameServices.h"
#include "data/TLcfMapTree.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgCommonEvent.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgPanorama.h"
#include "field/TLcfgParty.h"
#include "state/TLcfgSaveData.h"

namespace zan {

// Places the party on a map and runs the world's frame, all on the game's shared state.
// PlacePartyAtStart reads its target from the map tree and goes through PlacePartyAt. A frame
// clears the characters' marks, runs the common events, updates the characters and then steps the
// panorama.
void PlacePartyAt(TGameContext& game, int32_t mapId, int32_t x, int32_t y) {
    TLcfgParty& party = game.state().party;
    party.mapId = 0;  // always a map change: the map is loaded
    party.SetPosition(mapId, x, y);
}

void PlacePartyAtStart(TGameContext& game) {
    const TLcfMapStartPosition& start = game.mapTree().start;
    PlacePartyAt(game, start.partyMapId, start.partyX, start.partyY);
}

void UpdateFieldCharacters(TGameContext& game) {
    TLcfgSaveData& state = game.state();
    TLcfgMap& map = state.map;
    // One count will do here, as this loop only writes marks; the update loop below has to ask
    // again.
    const int32_t count = map.CharacterCount();
    for (int32_t i = 0; i < count; ++i) map.CharacterAt(i)->updatedThisFrame = 0;
    for (int32_t i = 0; i < state.commonEvents.Count(); ++i) {
        state.commonEvents.RunParallel(*state.commonEvents.ItemAt(i));
    }
    // Read afresh each time: a character's update may change maps and so the list.
    struct TIndexScope {
        // Tied to a scope so that EndCellIndex also runs if an update throws.
        explicit TIndexScope(TLcfgMap& m) : map(m) { map.BeginCellIndex(); }
        ~TIndexScope() { map.EndCellIndex(); }
        TLcfgMap& map;
    } scope(map);
    for (int32_t i = 0; i < map.CharacterCount(); ++i) {
        if (TLcfgCharacter* c = map.CharacterAt(i)) c->FrameUpdate();
    }
}

void UpdateFieldWorld(TGameContext& game) {
    UpdateFieldCharacters(game);
    game.state().panorama.Step();
}

}  // namespace zan
