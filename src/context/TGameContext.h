// What game code is handed: the services of the program, the game-state root, the message window
// and the scenes by number. It owns none of them (the game does, src/game) and names each only,
// so that a file includes the parts of the game it uses and no more.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace zan {

class IPlatform;
class TGameServices;
class TGlyphSource;
class TCodePage;
class TLcfDataBase;
class TLcfgSaveData;
class TLcfMap;
class TLcfMapTree;
class TLcfMessagePool;
class TLcfMessageWindow;
class TLcfScene;
class TMelvox;
class TMultiInput;
class TRandom;
class TResourceLookup;
class TSceneRegistry;
class TVeloraBoard;
class TVeloraDraw;

class TGameContext {
public:
    // The services must be made; the other parts may still be under construction.
    TGameContext(TGameServices& services, TLcfgSaveData& state, TLcfMessagePool& messagePool,
                 TLcfMessageWindow& messageWindow, TSceneRegistry& scenes);
    TGameContext(const TGameContext&) = delete;
    TGameContext& operator=(const TGameContext&) = delete;

    TGameServices& services() { return services_; }
    const TGameServices& services() const { return services_; }
    TLcfgSaveData& state() { return state_; }
    // The one message window and the pool of system messages it shows page by page.
    TLcfMessageWindow& messageWindow() { return messageWindow_; }
    TLcfMessagePool& messagePool() { return messagePool_; }
    TSceneRegistry& scenes() { return scenes_; }
    // The scene object of a number; null for one not built (or out of range).
    TLcfScene* scene(int number) const;
    void SetScene(int number, TLcfScene* scene);

    // The services, for short.
    // Those that stay the same object for the whole run are held here, so that the field's inner
    // loops reach them without a call.
    IPlatform& platform() { return platform_; }
    TVeloraDraw& draw() { return draw_; }
    TVeloraBoard& board() { return board_; }
    TMultiInput& input() { return input_; }
    TMelvox& audio() { return audio_; }
    TResourceLookup& lookup() { return lookup_; }
    TRandom& random() { return random_; }
    const TCodePage& codePage() const { return codePage_; }
    TGlyphSource& glyphs() { return glyphs_; }
    TLcfMap& map() { return map_; }
    // The database and map tree are replaced when the game's files are read: these follow.
    TLcfDataBase& database() { return *database_; }
    TLcfMapTree& mapTree() { return *mapTree_; }
    std::uint32_t seed() const;
    const std::string& saveFolder() const;
    // A test play started from the editor (its debug keys work).
    bool testPlay() const;
    bool showTitle() const;
    bool& showLogos();
    void LoadMap(std::int32_t mapId);

private:
    TGameServices& services_;
    TLcfgSaveData& state_;
    TLcfMessagePool& messagePool_;
    TLcfMessageWindow& messageWindow_;
    TSceneRegistry& scenes_;
    IPlatform& platform_;
    TVeloraDraw& draw_;
    TVeloraBoard& board_;
    TMultiInput& input_;
    TMelvox& audio_;
    TResourceLookup& lookup_;
    TRandom& random_;
    const TCodePage& codePage_;
    TGlyphSource& glyphs_;
    TLcfMap& map_;
    TLcfDataBase* const& database_;
    TLcfMapTree* const& mapTree_;
};

}  // namespace zan
