// The game-state root, built from every part.
#include "state/TLcfgSaveData.h"

#include "context/TGameContext.h"
#include "field/TLcfgCommonEvent.h"
#include "field/TLcfgFieldLinks.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgPanorama.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "field/TLcfgTeleport.h"
#include "party/TLcfgBattlerLinks.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPartyInfo.h"
#include "party/TLcfgPlayerItem.h"
#include "script/TLcfgScripter.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgPicture.h"
#include "state/TLcfgSaveHeader.h"
#include "state/TLcfgScreen.h"
#include "state/TLcfgScreenLinks.h"
#include "state/TLcfgSystem.h"

namespace zan {

// The parts in the order they are made, reset and (in reverse) destroyed.
struct TLcfgSaveData::TParts {
    // These three parts take the context when they are made; most of the others receive it
    // afterwards through Attach.
    explicit TParts(TGameContext& game) : system(game), partyInfo(game), troop(game) {}

    TLcfgSaveHeader header;
    TLcfgSystem system;
    TLcfgScreen screen;
    TLcfgPicture pictures;
    TLcfgPlayer actors;
    TLcfgPartyInfo partyInfo;
    TLcfgScripter scripter;
    TLcfgMap map;
    TLcfgParty party;
    // The three vehicles share one class and are told apart by this number, so the values must
    // stay distinct.
    TLcfgShip boat{1};
    TLcfgShip ship{2};
    TLcfgShip airship{3};
    TLcfgTeleport teleports;
    TLcfgPanorama panorama;
    TLcfgCommonEvent commonEvents;
    TLcfgMonster troop;
};

// The public members are references into the block that parts_ owns, so parts_ has to be
// initialised before them and never replaced afterwards.
TLcfgSaveData::TLcfgSaveData(TGameContext& game)
    : parts_(std::make_unique<TParts>(game)),
      header(parts_->header),
      system(parts_->system),
      screen(parts_->screen),
      pictures(parts_->pictures),
      actors(parts_->actors),
      partyInfo(parts_->partyInfo),
      scripter(parts_->scripter),
      map(parts_->map),
      party(parts_->party),
      boat(parts_->boat),
      ship(parts_->ship),
      airship(parts_->airship),
      teleports(parts_->teleports),
      panorama(parts_->panorama),
      commonEvents(parts_->commonEvents),
      troop(parts_->troop),
      game_(game) {
    // The context names this very state, still under construction, and in TGame the message window
    // is not built yet. A part's Attach should therefore keep the context without using what lies
    // behind it.
    Attach(game);
}

// Defined here because destroying parts_ needs the full TParts, which only this source file knows.
TLcfgSaveData::~TLcfgSaveData() = default;

void TLcfgSaveData::SetLinks(std::unique_ptr<TLcfgFieldLinks> links) {
    // The state owns its links; setting new ones destroys the earlier object, so no one may hold
    // on to it. The other setters below work the same way.
    links_ = std::move(links);
}

void TLcfgSaveData::SetBattlerLinks(std::unique_ptr<TLcfgBattlerLinks> links) {
    battlerLinks_ = std::move(links);
}

void TLcfgSaveData::SetScreenLinks(std::unique_ptr<TLcfgScreenLinks> links) {
    screenLinks_ = std::move(links);
}

void TLcfgSaveData::SetScenes(std::unique_ptr<TSceneRequests> scenes) {
    scenes_ = std::move(scenes);
}

void TLcfgSaveData::Attach(TGameContext& game) {
    screen.Attach(game);
    pictures.Attach(game);
    map.Attach(game);
    // The map's events need the context in their own right and get it here.
    map.events.Attach(game);
    party.Attach(game);
    boat.Attach(game);
    ship.Attach(game);
    airship.Attach(game);
    teleports.Attach(game);
    panorama.Attach(game);
    commonEvents.Attach(game);
}

void TLcfgSaveData::Reset(const TLcfDataBase& database) {
    // The reset does not use the database; the cast only keeps the compiler from warning about the
    // parameter.
    static_cast<void>(database);
    ResetAll();
}

// Also runs before a save is read, so a part whose chunk is absent starts from its reset values:
// without chunk 110, the teleport list holds just the empty escape position.
void TLcfgSaveData::ResetAll() {
    header.Reset();
    system.Reset();
    screen.Reset();
    pictures.ResetSlots();
    // The actors are handed the context on each reset, as they are not among the parts that Attach
    // serves.
    actors.ResetAll(game_);
    partyInfo.Reset();
    scripter.Reset();
    map.Reset();
    party.Reset();
    boat.Reset();
    ship.Reset();
    airship.Reset();
    teleports.ResetList();
    commonEvents.ResetList();
    troop.Reset();
}

}  // namespace zan
