// The game-state root: creates, owns and resets every run-time state object of a game, and is the
// one thing a save file holds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zan {

class TBattleSceneLinks;
class TGameContext;
class TLcfgBattlerLinks;
class TLcfDataBase;
class TLcfgCommonEvent;
class TLcfgFieldLinks;
class TLcfgMap;
class TLcfgMonster;
class TLcfgPanorama;
class TLcfgParty;
class TLcfgPartyInfo;
class TLcfgPicture;
class TLcfgPlayer;
class TLcfgSaveHeader;
class TLcfgScreen;
class TLcfgScreenLinks;
class TLcfgScripter;
class TLcfgShip;
class TLcfgSystem;
class TLcfgTeleport;
class TSceneRequests;

// Declared here, below every part, so that each part names its siblings through the root and
// includes the headers of those it uses; built in src/game, where every part is known.
class TLcfgSaveData {
    struct TParts;
    // First, so that the parts exist before the names below are bound to them.
    std::unique_ptr<TParts> parts_;

public:
    // The state objects reach the game's services and database through `game`, which must
    // outlive this root.
    explicit TLcfgSaveData(TGameContext& game);
    ~TLcfgSaveData();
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

    // What the lower parts ask of the game above them, each through the one interface declared
    // beside it; installed with the game (src/game). The screen effects ask the field, the
    // battlers ask the field and the battle, the field asks the interpreters, the message window
    // and the battle.
    TLcfgScreenLinks& screenLinks() { return *screenLinks_; }
    void SetScreenLinks(std::unique_ptr<TLcfgScreenLinks> links);
    TLcfgBattlerLinks& battlerLinks() { return *battlerLinks_; }
    void SetBattlerLinks(std::unique_ptr<TLcfgBattlerLinks> links);
    TLcfgFieldLinks& links() { return *links_; }
    void SetLinks(std::unique_ptr<TLcfgFieldLinks> links);

    // What the battle asks of the scenes above it.
    TBattleSceneLinks& battleSceneLinks() { return *battleSceneLinks_; }
    void SetBattleSceneLinks(std::unique_ptr<TBattleSceneLinks> links);

    // What commands ask of the scenes; installed with the game context.
    TSceneRequests& scenes() { return *scenes_; }
    void SetScenes(std::unique_ptr<TSceneRequests> scenes);

    TLcfgSaveHeader& header;

    TLcfgSystem& system;
    TLcfgScreen& screen;
    TLcfgPicture& pictures;
    TLcfgPlayer& actors;
    TLcfgPartyInfo& partyInfo;
    // The foreground interpreter.
    TLcfgScripter& scripter;
    TLcfgMap& map;
    TLcfgParty& party;
    TLcfgShip& boat;
    TLcfgShip& ship;
    TLcfgShip& airship;
    TLcfgTeleport& teleports;
    TLcfgPanorama& panorama;
    TLcfgCommonEvent& commonEvents;
    // The monsters of the running battle: emptied at every reset, never saved.
    TLcfgMonster& troop;

private:
    TGameContext& game_;
    std::unique_ptr<TLcfgFieldLinks> links_;
    std::unique_ptr<TLcfgBattlerLinks> battlerLinks_;
    std::unique_ptr<TSceneRequests> scenes_;
    std::unique_ptr<TLcfgScreenLinks> screenLinks_;
    std::unique_ptr<TBattleSceneLinks> battleSceneLinks_;
};

}  // namespace zan
