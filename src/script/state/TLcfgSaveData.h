// The game-state root: creates, owns and resets every run-time state object of a game, and is the
// one thing a save file holds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/TLcfgBattlerLinks.h"
#include "battle/TLcfgPartyInfo.h"
#include "battle/TLcfgPlayerItem.h"
#include "data/TLcfDataBase.h"
#include "field/TLcfgCommonEvent.h"
#include "field/TLcfgFieldLinks.h"
#include "field/TLcfgMap.h"
#include "field/TLcfgPanorama.h"
#include "field/TLcfgParty.h"
#include "field/TLcfgShip.h"
#include "field/TLcfgTeleport.h"
#include "script/TLcfgScripter.h"
#include "script/commands/TSceneRequests.h"
#include "script/state/TLcfgPicture.h"
#include "script/state/TLcfgSaveHeader.h"
#include "script/state/TLcfgScreen.h"
#include "script/state/TLcfgSystem.h"

namespace zan {

class TGameContext;

class TLcfgSaveData {
public:
    // The state objects reach the game's services and database through `game`, which must
    // outlive this root.
    explicit TLcfgSaveData(TGameContext& game);
    TLcfgSaveData(const TLcfgSaveData&) = delete;
    TLcfgSaveData& operator=(const TLcfgSaveData&) = delete;

    // Gives the field world the game it lives in; done once by the game context.
    void Attach(TGameContext& game);
    // A new game: every state object as the game context's database starts it (the database
    // named is that one).
    void Reset(const TLcfDataBase& database);
    // The same, in the order of the save file: header, system state, actors, party, then the
    // field.
    void ResetAll();

    // The save folder + "Save%.2d.lsd".
    std::string SavePath(int slot) const;
    // Writes the whole state to the slot's file. The old file is replaced only once the new one
    // is whole on disk; "Cannot create file %s" when it cannot be written.
    void Save(int slot);
    // False when the slot has no file. Otherwise reads the whole state; when the file cannot be
    // read the running game stays as it was and the error ("Stream read error") is passed on.
    bool Load(int slot);
    // Reads only the header (everything else untouched); false when there is no readable file.
    bool LoadHeader(int slot);
    // The state as the bytes of a save file, and back (the same rules as Save and Load).
    std::string SaveToBytes();
    void LoadFromBytes(std::string_view bytes);

    // What the field world, and the battlers below it, ask of the rest of the game; installed
    // with the game context.
    TLcfgFieldLinks& links() { return *links_; }
    void SetLinks(std::unique_ptr<TLcfgFieldLinks> links) { links_ = std::move(links); }
    TLcfgBattlerLinks& battlerLinks() { return *battlerLinks_; }
    void SetBattlerLinks(std::unique_ptr<TLcfgBattlerLinks> links) {
        battlerLinks_ = std::move(links);
    }

    // What commands ask of the scenes; installed with the game context.
    TSceneRequests& scenes() { return *scenes_; }
    void SetScenes(std::unique_ptr<TSceneRequests> scenes) { scenes_ = std::move(scenes); }

    TLcfgSaveHeader header;

    TLcfgSystem system;
    TLcfgScreen screen;
    TLcfgPicture pictures;
    TLcfgPlayer actors;
    TLcfgPartyInfo partyInfo;
    // The foreground interpreter.
    TLcfgScripter scripter;
    TLcfgMap map;
    TLcfgParty party;
    TLcfgShip boat{1};
    TLcfgShip ship{2};
    TLcfgShip airship{3};
    TLcfgTeleport teleports;
    TLcfgPanorama panorama;
    TLcfgCommonEvent commonEvents;

private:
    TGameContext& game_;
    std::unique_ptr<TLcfgFieldLinks> links_;
    std::unique_ptr<TLcfgBattlerLinks> battlerLinks_;
    std::unique_ptr<TSceneRequests> scenes_;
};

}  // namespace zan
