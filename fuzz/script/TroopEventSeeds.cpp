// Writes the troop-event fuzzer's seeds into the folder given: every troop of the demo with the
// demo's common events, the troops of the battle tests' fixture games, and a troop whose pages
// take each kind of start condition and use each battle-only command, each encoded as the fuzzer
// reads its bytes.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>

#include "TTroopFuzzInput.h"
#include "data/TLcfDataBase.h"

namespace {

using zan::TTroopFuzzInput;
using T = zan::TLcfBattleEventTrigger;

// Taps the decision key, once the cursor moved down, and hurries with Shift: the keys read from
// the end backwards.
const std::string kKeys = std::string("\x10\x00\x10\x00\x01\x00\x10\x00\x40\x10\x00\x10", 12);

struct TLine {
    int32_t code;
    int32_t indent;
    std::initializer_list<int32_t> params;
    const char* text = "";
};

zan::TLcfEventScriptList Script(std::initializer_list<TLine> lines) {
    zan::TLcfEventScriptList script;
    for (const TLine& row : lines) {
        zan::TLcfEventScriptLine& line = script.lines.emplace_back();
        line.code = row.code;
        line.indent = row.indent;
        line.text = row.text;
        for (int32_t p : row.params) line.params.push_back(p);
    }
    script.lines.emplace_back();
    return script;
}

// Monsters of the demo in a row, as the fixtures place them.
TTroopFuzzInput Row(std::initializer_list<int32_t> monsters) {
    TTroopFuzzInput input;
    int32_t x = 160 - 40 * (static_cast<int32_t>(monsters.size()) - 1);
    for (int32_t id : monsters) {
        input.members.push_back({id, x, 100, 0});
        x += 80;
    }
    input.keys = kKeys;
    return input;
}

TTroopFuzzInput::TPage Page(uint8_t flags, std::initializer_list<TLine> lines) {
    TTroopFuzzInput::TPage page;
    page.flags = flags;
    // The record's defaults: switches and variable 1, fatigue and HP 0 to 100, actor 1.
    page.values = {1, 1, 1, 0, 0, 0, 0, 100, 0, 0, 100, 1, 0, 100};
    page.script = Script(lines);
    return page;
}

// A page on turn `start`, or on every turn from it on.
TTroopFuzzInput::TPage TurnPage(int32_t start, bool everyTurn, std::initializer_list<TLine> lines) {
    TTroopFuzzInput::TPage page = Page(T::kTurn, lines);
    page.values[4] = everyTurn ? 1 : 0;
    page.values[5] = start;
    return page;
}

// One page for each kind of condition, between them every battle-only command, and a call of
// a common event that shows a message and calls the next.
TTroopFuzzInput EveryCondition() {
    TTroopFuzzInput input = Row({1, 3, 6});
    input.members[2].hidden = 1;
    input.command = {1, 1, 1, 0};
    input.backdrop = "Cave";
    input.pages.push_back(TurnPage(1, false, {{10210, 0, {0, 3, 3, 0}}, {13150, 0, {2}}}));
    TTroopFuzzInput::TPage a =
        Page(T::kSwitchA, {{13120, 0, {0, 1, 0, 5}}, {10210, 0, {0, 3, 3, 1}}});
    a.values[0] = 3;
    input.pages.push_back(a);
    TTroopFuzzInput::TPage b = Page(T::kSwitchB | T::kVariable, {{13130, 0, {1, 0, 2}}});
    b.values[1] = 3;
    b.values[2] = 4;
    b.values[3] = 1;
    input.pages.push_back(b);
    input.pages.push_back(
        Page(T::kFatigue, {{10220, 0, {0, 4, 4, 0, 0, 1}}, {13210, 0, {}, "Lair"}}));
    TTroopFuzzInput::TPage monster = Page(T::kMonsterHp, {{13110, 0, {0, 1, 0, 9999, 1}}});
    monster.values[9] = 50;
    input.pages.push_back(monster);
    TTroopFuzzInput::TPage actor = Page(T::kActorHp, {{13310, 0, {3, 1}},
                                                      {13260, 1, {1, -1, 1}},
                                                      {10, 1, {}},
                                                      {23310, 0, {}},
                                                      {12330, 1, {0, 2}},
                                                      {10, 1, {}},
                                                      {23311, 0, {}}});
    actor.values[13] = 99;
    input.pages.push_back(actor);
    input.pages.push_back(TurnPage(3, false, {{13410, 0, {}}}));
    input.commonEvents.push_back(Script({{10110, 0, {}, "Called!"}, {12330, 0, {0, 3}}}));
    input.commonEvents.push_back(Script({{13110, 0, {1, 1, 0, 1, 0}}}));
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: troop_event_fuzzer_seeds FOLDER\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = true;
    // A seed that would not decode to what it was made from is refused.
    const auto write = [&](const std::string& name, const TTroopFuzzInput& input) {
        const std::string bytes = input.Encode();
        if (TTroopFuzzInput::Decode(bytes).Encode() != bytes) {
            std::cerr << "troop_event_fuzzer_seeds: " << name << " does not decode back\n";
            ok = false;
            return;
        }
        std::ofstream out(folder + name, std::ios::binary);
        out << bytes;
        ok = static_cast<bool>(out) && ok;
    };
    zan::TLcfDataBase demo;
    demo.LoadFromFile(std::string(ZAN_FUZZ_DEMO_GAME) + "/" + zan::TLcfDataBase::kFileName);
    for (int32_t t = 0; t < demo.troops.Count(); ++t) {
        const zan::TLcfMonGroupItem& troop = *demo.troops.ItemAt(t);
        TTroopFuzzInput input = TTroopFuzzInput::FromTroop(troop);
        // Every other troop is met where it may be escaped from, with a first strike.
        input.command = {0, static_cast<uint8_t>(t % 2), 0, static_cast<uint8_t>(t % 2)};
        for (int32_t c = 0; c < demo.commonEvents.Count() && c < TTroopFuzzInput::kMaxCommonEvents;
             ++c) {
            input.commonEvents.push_back(demo.commonEvents.ItemAt(c)->script);
        }
        input.keys = kKeys;
        write("demo-troop" + std::to_string(troop.id), input);
    }
    // The battle-test run's troop: two weak monsters side by side.
    TTroopFuzzInput fixture = Row({1, 1});
    fixture.members[0].x = 120;
    fixture.members[1].x = 200;
    write("fixture-game", fixture);
    // The battle events tests: a count each turn, the end of a battle by an event, a monster
    // killed by a command, a hidden monster shown, animations on a monster and on the screen.
    TTroopFuzzInput counts = Row({1});
    counts.pages.push_back(TurnPage(1, true, {{10220, 0, {0, 1, 1, 1, 0, 1}}}));
    write("events-count", counts);
    TTroopFuzzInput ends = Row({1});
    ends.pages.push_back(TurnPage(1, false, {{13410, 0, {}}}));
    write("events-end", ends);
    TTroopFuzzInput kill = Row({1});
    kill.pages.push_back(TurnPage(1, false, {{13110, 0, {0, 1, 0, 9999, 1}}}));
    write("events-kill", kill);
    TTroopFuzzInput reveal = Row({1, 2});
    reveal.members[1].hidden = 1;
    reveal.pages.push_back(TurnPage(1, false, {{13150, 0, {1}}}));
    write("events-reveal", reveal);
    for (int32_t target : {0, -1}) {
        TTroopFuzzInput animation = Row({1});
        animation.pages.push_back(TurnPage(1, false, {{13260, 0, {1, target, 1}}}));
        write("events-animation" + std::to_string(-target), animation);
    }
    write("every-condition", EveryCondition());
    return ok ? 0 : 1;
}
