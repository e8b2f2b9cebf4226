// A small game to fight in: a map to come back to, two actors, monsters drawn here, troops the
// tests shape, readable battle texts, and a loop that plays the scenes with keys by plan.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "../field/FieldFixture.h"
#include "battle/TLcfBattleScene.h"
#include "platform/TKey.h"
#include "scenes/TLcfFieldScene.h"

namespace zan {

struct TLcfgBattleRequest;

class TBattleFixture {
public:
    TBattleFixture();

    // A monster of the database and a troop of the given monsters in a row.
    TLcfMonsterItem& AddMonster(int32_t id, const std::string& name, int32_t hp);
    TLcfMonGroupItem& AddTroop(int32_t id, std::initializer_list<int32_t> monsters);

    // Writes the game with its pictures, starts it on map 1 and makes the field and battle
    // scenes (the game-over scene is left out: the tests stop when the game is over).
    void Start(const std::string& name);
    TGameContext& game() { return test->game(); }

    // The keys held at each frame wait; the default taps the decision key every other frame.
    std::function<TKeySet(long)> keys;
    // Called at every frame wait, nested loops included, with the board as last shown.
    std::function<void(long)> watch;
    // Runs the main loop's frames until `done` holds or `limit` frame waits passed, stopping
    // inside a scene's own frames too; false on the limit.
    bool RunUntil(const std::function<bool()>& done, long limit = 20000);
    // Starts a battle as the battle command does, then plays until the field is back (or the
    // game is over).
    bool Fight(const TLcfgBattleRequest& request, long limit = 20000);
    int Scene();

    TFieldFixture f;
    std::unique_ptr<TTestGame> test;
    std::unique_ptr<TLcfFieldScene> field;
    std::unique_ptr<TLcfBattleScene> battle;
};

// The battle's pictures in a game folder: the backdrop "Meadow" and the monster "Blob".
void WriteBattleArt(const std::string& folder);

// Taps `key` every other frame wait.
std::function<TKeySet(long)> Tapping(TKey key);

}  // namespace zan
