// The battle fixture game.
#include "BattleFixture.h"

#include <algorithm>

#include "../field/FixtureGame.h"
#include "../ui/FixtureArt.h"
#include "battle/TLcfBattleScene.h"
#include "core/TMultiInput.h"
#include "core/TVeloraDraw.h"
#include "core/VeloraExceptions.h"
#include "data/TLcfDataBase.h"
#include "scenes/TLcfFieldScene.h"
#include "script/commands/TSceneRequests.h"
#include "state/TLcfgBattleRequest.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// A meadow: sky bands over a green ground.
TVeloraSheet MakeBackdrop() {
    TVeloraSheet sheet(320, 160);
    // Entries 0 to 31 hold the sky's blues and 32 to 63 the ground's greens, each growing lighter
    // with its index.
    for (int i = 0; i < 32; ++i) {
        sheet.SetPaletteEntry(i, 70 + i * 3, 110 + i * 3, 200 + i);
        sheet.SetPaletteEntry(32 + i, 30 + i, 110 + i * 2, 40 + i);
    }
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The sky runs from entry 0 at the top to 89 * 31 / 90 = 30 above the horizon. The
            // ground gains a shade every two rows, and every other 16-pixel column is one shade
            // ahead. Without the min, the last row would reach 32 + 34 + 1 = 67, past the 64
            // entries set above.
            const int v = y < 90 ? y * 31 / 90 : 32 + std::min(31, (y - 90) / 2 + (x / 16) % 2);
            sheet.Row(y)[x] = static_cast<std::uint8_t>(v);
        }
    }
    return sheet;
}

// A round blob with eyes on a transparent ground (colour 0): 48 by 40.
TVeloraSheet MakeMonster() {
    TVeloraSheet sheet(48, 40);
    sheet.SetPaletteEntry(0, 0, 0, 0);
    sheet.SetPaletteEntry(1, 40, 170, 90);
    sheet.SetPaletteEntry(2, 250, 250, 250);
    sheet.SetPaletteEntry(3, 20, 20, 30);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 48; ++x) {
            const int dx = x - 24, dy = y - 24;
            // An ellipse around (24, 24), as dy counts double: it reaches 21 pixels to each side
            // and 15 up and down, so its last row is 39, the sheet's bottom.
            std::uint8_t c = dx * dx + dy * dy * 2 < 22 * 22 ? 1 : 0;
            if ((x == 17 || x == 18 || x == 29 || x == 30) && y >= 16 && y <= 20) c = 2;
            // The pupils come after the whites because they overwrite part of them.
            if ((x == 18 || x == 30) && y >= 18 && y <= 20) c = 3;
            sheet.Row(y)[x] = c;
        }
    }
    return sheet;
}

}  // namespace

void WriteBattleArt(const std::string& folder) {
    // The file names are what the game data refers to: AddMonster sets "Blob", and a battle
    // request names "Meadow" as its backdrop.
    WriteFixtureSheet(MakeBackdrop(), folder + "/Backdrop/Meadow.png");
    WriteFixtureSheet(MakeMonster(), folder + "/Monster/Blob.png");
}

std::function<TKeySet(long)> Tapping(TKey key) {
    // The key is down on even frame waits and up on odd ones, so each press is followed by a
    // release. It is captured by value, as the function outlives this call.
    return [key](long n) {
        TKeySet keys;
        if (n % 2 == 0) keys.Set(key);
        return keys;
    };
}

// Fills only the database and the start position; nothing runs until Start. Tests can therefore
// still change actors, words and monsters in between.
TBattleFixture::TBattleFixture() : keys(Tapping(TKey::Z)) {
    f.AddMap(1, 20, 15);
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = 2;
    f.tree.start.partyY = 2;
    TLcfDataBase& db = f.db;
    db.system.systemGraphic = "System";
    db.actors.ResetEntries(2);
    const char* names[] = {"Ari", "Bo"};
    for (int32_t id = 1; id <= 2; ++id) {
        TLcfPlayerItem& actor = db.actors.ById(id);
        actor.name = names[id - 1];
        actor.charsetName = "Hero";
        // Every level has the same stats, so a level gained in a fight does not change the numbers
        // a test counts on.
        for (int32_t level = 1; level <= TLcfPlayerItem::kLevels; ++level) {
            actor.SetStat(0, level, 500);  // max HP
            actor.SetStat(1, level, 50);   // max SP
            actor.SetStat(2, level, 200);  // attack
            actor.SetStat(3, level, 100);  // defense
            actor.SetStat(4, level, 50);   // spirit
            actor.SetStat(5, level, 50);   // agility
        }
    }
    // Only Ari begins in the party; Bo is just in the database. The count is stored apart from the
    // list, so a test that changes one must change the other.
    db.system.startParty = {1};
    db.system.startPartyCount = 1;
    TLcfVocabulary& words = db.vocabulary;
    words.enemiesAppear = " appears!";
    words.firstStrike = "First strike!";
    words.escapeSuccess = "Got away!";
    words.escapeFailure = "No way out!";
    words.victory = "Victory!";
    words.defeat = "Defeated...";
    words.expReceived = "EXP";
    words.goldReceivedA = "Found";
    words.goldReceivedB = "!";
    words.itemReceived = " found!";
    words.attacks = " attacks!";
    words.fight = "Fight";
    words.autoBattle = "Auto";
    words.escape = "Run";
    words.attack = "Attack";
    words.defend = "Guard";
    words.item = "Item";
    words.skill = "Skill";
    words.moneyUnit = "G";
    words.hpShort = "H";
    words.spShort = "S";
    words.level = "Lv";
    words.levelUp = "up!";
}

// An id already in use is overwritten in these fields, while others, such as exp, keep their
// values. Attack and defense of 1 make a weak monster; the returned reference lets a test shape it
// further.
TLcfMonsterItem& TBattleFixture::AddMonster(int32_t id, const std::string& name, int32_t hp) {
    TLcfMonsterItem& monster = f.db.monsters.FindOrCreate(id);
    monster.name = name;
    monster.graphicName = "Blob";
    monster.maxHp = hp;
    monster.maxSp = 0;
    monster.attack = 1;
    monster.defense = 1;
    monster.spirit = 1;
    monster.agility = 50;
    return monster;
}

TLcfMonGroupItem& TBattleFixture::AddTroop(int32_t id, std::initializer_list<int32_t> monsters) {
    TLcfMonGroupItem& troop = f.db.troops.FindOrCreate(id);
    // Clearing the members first makes a second call with the same id replace the row instead of
    // adding to it.
    troop.members.ResetEntries(0);
    // Centres the row on x = 160, half the backdrop's width, with 80 pixels between monsters: one
    // stands at 160, two at 120 and 200, three at 80, 160 and 240.
    int32_t x = 160 - 40 * (static_cast<int32_t>(monsters.size()) - 1);
    for (int32_t monsterId : monsters) {
        TLcfMonGroupMonsterItem& member = troop.members.Append();
        member.monsterId = monsterId;
        member.x = x;
        member.y = 100;
        x += 80;
    }
    return troop;
}

// Must come before game(), Scene, RunUntil and Fight, which all go through test. The scenes are
// built on its context, and the game gets plain pointers to them while the fixture keeps
// ownership.
void TBattleFixture::Start(const std::string& name) {
    test = f.Start(name, [](const std::string& folder) {
        WriteFixtureSheet(MakeFixtureSystemGraphic(), folder + "/System/System.png");
        WriteBattleArt(folder);
    });
    TGameContext& g = game();
    field = std::make_unique<TLcfFieldScene>(g);
    battle = std::make_unique<TLcfBattleScene>(g);
    g.SetScene(scField, field.get());
    g.SetScene(scBattle, battle.get());
    g.input().Start();
    // The watcher runs before the keys change, so it sees the frame as the last keys left it. Both
    // functions are looked up at each wait, so a test may replace them after Start.
    test->draw.onFrameWait = [this](long n) {
        if (watch) watch(n);
        test->platform.SetHeldKeys(keys(n));
    };
    g.state().system.sceneNumber = scField;
}

int TBattleFixture::Scene() {
    return game().state().system.sceneNumber;
}

// The limit counts from now, not from the start of the game: after 300 waits, a limit of 600 stops
// at 900. The condition may be asked several times in a frame, so it should not change anything.
bool TBattleFixture::RunUntil(const std::function<bool()>& done, long limit) {
    TGameContext& g = game();
    TVeloraDraw& draw = test->draw;
    const long end = draw.frameWaits() + limit;
    // The scenes run frames of their own (messages, choices): the stop is asked at every one.
    draw.stopRequested = [&] { return done() || draw.frameWaits() >= end; };
    try {
        while (!done() && draw.frameWaits() < end) {
            const int scene = Scene();
            g.input().Poll();
            if (TLcfScene* current = g.scene(scene)) current->Update();
            // A scene change skips the frame wait, so the new scene gets its first update at once.
            // A number with no scene set, such as game over, just waits frames until the condition
            // or the limit ends the loop.
            if (Scene() != scene) continue;
            draw.WaitFrame();
        }
    } catch (const EVeloraDrawAbort&) {
        // Stopped inside a scene's own frames.
    }
    // The stop function refers to locals of this call, so it must not stay behind. Asking the
    // condition once more then tells success from a limit that ran out.
    draw.stopRequested = nullptr;
    return done();
}

bool TBattleFixture::Fight(const TLcfgBattleRequest& request, long limit) {
    game().state().scenes().StartBattle(request);
    // The condition holds in any scene but battle, so StartBattle must already have switched the
    // scene number, or this would return true at once. True says only that the battle was left;
    // how it ended is in the battle scene's lastOutcome.
    return RunUntil([this] { return Scene() != scBattle; }, limit);
}

}  // namespace zan
