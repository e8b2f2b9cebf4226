// The battle's pictures at its main moments, each compared with a golden image: the first frame
// after the start, the party command, an actor's command with the skill list, a damage message
// over a blinking monster, and the victory message.
#include <gtest/gtest.h>

#include <optional>

#include "../ui/FixtureArt.h"
#include "BattleFixture.h"
#include "battle/TLcfBattleScene.h"
#include "core/TVeloraDraw.h"
#include "data/TLcfDataBase.h"
#include "graphics/TVeloraBoard.h"
#include "party/TLcfgMonster.h"
#include "party/TLcfgPlayerItem.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgBattleRequest.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {
namespace {

class BattleGoldenTest : public testing::Test {
protected:
    BattleGoldenTest() {
        TLcfMonsterItem& slime = b.AddMonster(1, "Slime", 30);
        slime.exp = 5;
        slime.gold = 7;
        b.AddMonster(2, "Bat", 30).hue = 150;
        b.AddTroop(1, {1, 2});
        TLcfSkillItem& fire = b.f.db.skills.FindOrCreate(1);
        fire.name = "Fire";
        fire.spCost = 5;
        TLcfSkillItem& cure = b.f.db.skills.FindOrCreate(2);
        cure.name = "Cure";
        cure.spCost = 3;
        cure.scope = ssOneAlly;
        b.f.db.vocabulary.enemyDamaged = "damage!";
        b.f.db.vocabulary.actorDamaged = "damage!";
        // The party is strong enough to win in a few blows, and the troop too weak to hurt.
        for (int32_t level = 1; level <= 50; ++level) b.f.db.actors.ById(1).SetStat(2, level, 40);
    }

    void Start(const std::string& name) {
        b.Start(name);
        TLcfgPlayerItem& ari = b.game().state().actors.actorById(1);
        ari.learnSkill(1);
        ari.learnSkill(2);
        TLcfgBattleRequest request;
        request.troopId = 1;
        request.backdrop = "Meadow";
        request.canEscape = true;
        b.game().state().scenes().StartBattle(request);
    }

    // Keeps the first picture shown while `when` holds.
    void Capture(std::function<bool()> when) {
        b.watch = [this, when](long) {
            if (!shot && when()) shot = b.game().board();
        };
    }

    TBattleFixture b;
    std::optional<TVeloraBoard> shot;
};

TEST_F(BattleGoldenTest, ThePartyCommandAfterTheStart) {
    Start("golden_party_command");
    b.keys = [](long) { return TKeySet(); };
    ASSERT_TRUE(b.RunUntil([&] { return b.battle->partyCommandWindow.IsOpen(); }, 2000));
    b.battle->Draw();
    ExpectGolden(b.game().board(), "battle", "party_command");
}

TEST_F(BattleGoldenTest, AnActorsCommandWithTheSkillList) {
    Start("golden_skill_list");
    // Fight, then down to the skill command and decision; the list's first frames once it is
    // open and its cursor has blinked on.
    b.keys = [&](long n) {
        TKeySet keys;
        if (n % 4 != 0 || b.battle->skillWindow.IsShown()) return keys;
        if (b.battle->partyCommandWindow.cursorActive) keys.Set(TKey::Z);
        const TLcfCommandWindow& actor = b.battle->actorCommandWindow;
        if (actor.cursorActive) keys.Set(actor.index == 1 ? TKey::Z : TKey::Down);
        return keys;
    };
    long opened = 0;
    Capture([&] {
        if (!b.battle->skillWindow.IsOpen()) return false;
        if (opened == 0) opened = b.game().draw().frameWaits();
        return b.game().draw().frameWaits() > opened + 2;
    });
    ASSERT_TRUE(b.RunUntil([&] { return shot.has_value(); }, 2000));
    ExpectGolden(*shot, "battle", "skill_list");
}

TEST_F(BattleGoldenTest, ADamageMessageOverABlinkingMonster) {
    Start("golden_damage");
    b.keys = Tapping(TKey::Z);
    // A frame where a hurt monster is hidden by its blinking, beside the damage message.
    Capture([&] {
        const TLcfgMonster& troop = b.game().state().troop;
        for (int32_t i = 0; i < troop.monsterCount(); ++i) {
            const int blink = troop.monsterAt(i).blinkFrames;
            if (blink > 10 && blink % 10 >= 5 && troop.monsterAt(i).hp > 0) return true;
        }
        return false;
    });
    ASSERT_TRUE(b.RunUntil([&] { return shot.has_value(); }, 4000));
    ExpectGolden(*shot, "battle", "damage");
}

TEST_F(BattleGoldenTest, TheVictoryMessage) {
    Start("golden_victory");
    b.keys = Tapping(TKey::Z);
    Capture([&] {
        const TLcfMessageWindow& window = b.game().messageWindow();
        return window.IsOpen() && window.AllTyped() && window.LineCount() > 0 &&
               b.game().state().troop.aliveCount() == 0;
    });
    ASSERT_TRUE(b.RunUntil([&] { return shot.has_value(); }, 6000));
    ExpectGolden(*shot, "battle", "victory");
}

}  // namespace
}  // namespace zan
