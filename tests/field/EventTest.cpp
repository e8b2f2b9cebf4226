// Map events: page choice, starts by trigger, movement types, parallel pages.
#include <gtest/gtest.h>

#include "FieldFixture.h"
#include "TRecordingFieldLinks.h"
#include "field/TLcfgCharacter.h"
#include "field/TLcfgEventItem.h"
#include "field/TLcfgFieldLinks.h"
#include "field/TLcfgMap.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfgSystem.h"

namespace zan {
namespace {

// Each row of the table sets every input a page condition can read, then SelectPage picks the page
// anew. Page 1, from AddEvent, has no condition here and catches the rows where nothing else
// qualifies; the loop appends pages 2 to 7, and where several qualify the highest number wins.
TEST(Event, PageChoiceTakesTheHighestQualifyingPage) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    f.AddEvent(1, 1, 5, 5);
    TLcfEventPage& pages = f.maps[1]->events.ById(1).pages;
    // Page 2 and up each test one condition.
    const uint8_t flags[] = {ecSwitchA, ecSwitchB, ecVariable, ecItem, ecActor, ecTimer};
    for (uint8_t flag : flags) {
        TLcfEventPageItem& page = pages.Append();
        page.condition.flags = flag;
        page.condition.switchA = 3;
        page.condition.switchB = 4;
        page.condition.variableId = 2;
        page.condition.variableValue = 10;
        page.condition.itemId = 6;
        page.condition.actorId = 7;
        page.condition.timerSeconds = 5;
        page.direction = 0;
    }
    // Page 3 needs both switches.
    pages.ById(3).condition.flags = ecSwitchA | ecSwitchB;
    // Actors up to 7 and items up to 6 are created so that the ids used in the conditions, actor 7
    // and item 6, exist in the saved database.
    for (int32_t id = 1; id <= 7; ++id) f.db.actors.FindOrCreate(id);
    for (int32_t id = 1; id <= 6; ++id) f.db.items.FindOrCreate(id);
    f.tree.start.partyMapId = 1;
    auto test = f.Start("pages");
    TLcfgSystem& system = test->game().state().system;
    TLcfgPartyInfo& party = test->game().state().partyInfo;
    TLcfgEventItem& e = test->game().state().map.events.ById(1);
    const struct {
        bool switch3, switch4;
        int32_t variable;
        bool item, actor;
        int32_t timer;
        int32_t page;
    } cases[] = {
        {false, false, 0, false, false, 6 * 60, 1},
        {true, false, 0, false, false, 6 * 60, 2},
        {true, true, 0, false, false, 6 * 60, 3},
        {false, true, 9, false, false, 6 * 60, 1},
        {false, false, 10, false, false, 6 * 60, 4},
        {false, false, 10, true, false, 6 * 60, 5},
        {false, false, 0, false, true, 6 * 60, 6},
        {false, false, 0, false, false, 6 * 60 - 1, 7},  // five whole seconds left
        {true, false, 0, false, false, 0, 7},
    };
    // The state carries over from row to row, so a row has to undo what the one before it set.
    // That is why the item and the actor are also removed when a row does not want them.
    for (const auto& c : cases) {
        system.SetSwitch(3, c.switch3);
        system.SetSwitch(4, c.switch4);
        system.SetVariable(2, c.variable);
        if (c.item) {
            party.addItems(6, 1);
        } else {
            party.removeItems(6, 99);
        }
        if (c.actor) {
            party.addMember(7);
        } else {
            party.removeMember(7);
        }
        // The timer counts 60 frames to a second and is compared in whole seconds. 360 frames are
        // six seconds, over the limit of 5, so page 7 fails; 359 frames give 359 / 60 = 5, and
        // page 7 qualifies.
        party.timerFrames = c.timer;
        e.SelectPage();
        EXPECT_EQ(e.PageNumber(), c.page) << c.variable << " " << c.timer;
    }
    // No page at all.
    TLcfEventPage& loaded = test->game().map().events.ById(1).pages;
    // These are the pages the running game loaded from disk, not the fixture's, which no longer
    // affect it after Start. Page 1 gets a condition as well, so there is no fallback left.
    for (int32_t i = 0; i < loaded.Count(); ++i) loaded.ItemAt(i)->condition.flags = ecSwitchA;
    // The last row left switch 3 on, which would still qualify pages 2 to 7.
    system.SetSwitch(3, 0);
    e.SelectPage();
    EXPECT_EQ(e.PageNumber(), 0);
    EXPECT_EQ(e.Trigger(), 5);
    EXPECT_TRUE(e.through);
}

TEST(Event, NewPageSettingsAndKeptState) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    TLcfEventPageItem& first = f.AddEvent(1, 1, 5, 5);
    first.direction = 1;
    first.moveType = 6;
    // Two route entries make index 1, set further down, a valid position within this route.
    first.moveRoute.items.resize(2);
    first.moveRoute.items[0].code = 2;
    TLcfEventPageItem& second = f.maps[1]->events.ById(1).pages.Append();
    second.condition.flags = ecSwitchA;
    second.condition.switchA = 1;
    // Both pages have direction 1. The switch to page 2 therefore brings no new direction, which
    // lets the event keep the one it has turned to.
    second.direction = 1;
    second.animationType = 2;
    second.transparent = 1;
    second.moveFrequency = 5;
    second.moveRoute.items.resize(1);
    second.moveRoute.items[0].code = 1;
    f.tree.start.partyMapId = 1;
    auto test = f.Start("newpage");
    TLcfgEventItem& e = test->game().state().map.events.ById(1);
    EXPECT_EQ(e.direction, 1);
    EXPECT_EQ(e.waitFrames, TLcfgCharacter::WaitOf(3) / 2);
    // Direction 3 and route index 1 differ from what the page set up, so a needless page setup
    // would show by resetting them.
    e.direction = e.facing = 3;
    e.routeIndex = 1;
    e.SelectPage();  // the same page: nothing changes
    EXPECT_EQ(e.direction, 3);
    EXPECT_EQ(e.routeIndex, 1);
    test->game().state().system.SetSwitch(1, 1);
    // RefreshPages makes the events of the map choose again after the switch change, without a
    // direct SelectPage call on this one.
    test->game().state().map.RefreshPages();
    EXPECT_EQ(e.PageNumber(), 2);
    EXPECT_EQ(e.direction, 3);  // same direction and pattern: the current one stays
    EXPECT_EQ(e.facing, 1);     // direction-fixed animation faces the page's way
    EXPECT_TRUE(e.directionFixed);
    EXPECT_EQ(e.transparency, 3);
    // The new route has a single entry, so the old index 1 would lie past its end.
    EXPECT_EQ(e.routeIndex, 0);
    EXPECT_EQ(e.waitFrames, TLcfgCharacter::WaitOf(5));
}

// Covers what Start changes and what FinishRun gives back, then an automatic event whose script
// has no command and so must not ask for a run.
TEST(Event, StartsAndTheirLimits) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    f.AddEvent(1, 1, 5, 5);
    TLcfEventPageItem& empty = f.AddEvent(1, 2, 6, 5, 3);
    empty.script.lines.erase(empty.script.lines.begin());  // only the end line
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = 2;
    f.tree.start.partyY = 5;
    auto test = f.Start("starts");
    TLcfgEventItem& e = test->game().state().map.events.ById(1);
    // The hero stands at (2, 5) and the event at (5, 5). Start turns only the facing toward him,
    // to 3; the direction stays at 2, so the two fields must be kept apart.
    e.Start();
    EXPECT_TRUE(e.startRequested && e.frozen);
    EXPECT_EQ(e.facing, 3);  // toward the hero on the left
    EXPECT_EQ(e.direction, 2);
    e.FinishRun();
    EXPECT_FALSE(e.frozen);
    TLcfgEventItem& never = test->game().state().map.events.ById(2);
    // The mark is cleared so that the direct FrameUpdate call counts as the event's first update
    // in this frame.
    never.updatedThisFrame = 0;
    never.FrameUpdate();
    EXPECT_FALSE(never.startRequested);
}

// Trigger 3 asks the main interpreter for a run again and again, while trigger 4, on a map event
// or a common event, runs beside it through the field links.
TEST(Event, AutoStartRepeatsAndParallelRunsItsOwnInterpreter) {
    TFieldFixture f;
    f.AddMap(1, 20, 15);
    f.AddEvent(1, 1, 5, 5, 3);
    f.AddEvent(1, 2, 7, 5, 4);
    TLcfCommonEventItem& common = f.db.commonEvents.FindOrCreate(1);
    common.trigger = 4;
    TLcfEventScriptLine line;
    line.code = 10110;
    common.script.lines.insert(common.script.lines.begin(), line);
    f.tree.start.partyMapId = 1;
    auto test = f.Start("autostart");
    auto links = std::make_unique<TRecordingFieldLinks>();
    // The reference is taken before the move. The object stays where it is when its owner changes,
    // so the counters can still be read through it.
    TRecordingFieldLinks& l = *links;
    TLcfgSaveData& state = test->game().state();
    state.SetLinks(std::move(links));
    // The events came with interpreters of the game's own links; these count instead.
    for (int32_t i = 0; i < state.map.events.Count(); ++i)
        state.map.events.ItemAt(i)->parallelInterpreter.reset();
    TStandInInterpreter interpreter;
    for (int i = 0; i < 3; ++i) PlayFrame(*test, interpreter);
    // Step finishes event 1 within each frame, which frees it to start again in the next: three
    // frames, three runs. Event 2 never appears here because it does not go through the main
    // interpreter.
    EXPECT_EQ(interpreter.runs, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(l.parallelStarts, (std::vector<int32_t>{0, 2}));  // started once each
    // Two parallel scripts, common event 1 (listed above with event id 0) and map event 2, step
    // once in each of three frames: 2 * 3 = 6.
    EXPECT_EQ(l.parallelSteps, 6);
}

// An event of the given movement type at (5, 5) with a wall to its right and below.
std::unique_ptr<TTestGame> Mover(const std::string& name, uint8_t moveType, int32_t heroX,
                                 bool walls = true) {
    // The fixture may end with this function, since Start writes its data to the folder and the
    // returned game is built from there.
    TFieldFixture f;
    TLcfMap& map = f.AddMap(1, 40, 15);
    if (walls) {
        map.upperLayer.SetCell(6, 5, kBlock);
        map.upperLayer.SetCell(5, 6, kBlock);
    }
    TLcfEventPageItem& page = f.AddEvent(1, 1, 5, 5);
    page.moveType = moveType;
    page.moveFrequency = 8;
    page.direction = 1;
    f.tree.start.partyMapId = 1;
    f.tree.start.partyX = heroX;
    // Row 2 keeps the hero off the event's own row 5, so he does not stand in its way.
    f.tree.start.partyY = 2;
    return f.Start(name);
}

TEST(Event, MovementTypes) {
    {
        // Left and right: blocked on the right, it turns around once it has waited W + 20.
        auto test = Mover("leftright", 3, 1);
        TStandInInterpreter interpreter;
        TLcfgEventItem& e = test->game().state().map.events.ById(1);
        PlayFrame(*test, interpreter);
        EXPECT_EQ(e.x, 5);
        EXPECT_EQ(e.direction, 1);
        // The limit of 25 frames has to outlast the wait. The loop stops at the first change of x,
        // before a further step could carry the event beyond 4.
        for (int i = 0; i < 25 && e.x == 5; ++i) PlayFrame(*test, interpreter);
        EXPECT_EQ(e.x, 4);
        EXPECT_EQ(e.direction, 3);
    }
    {
        // Toward the hero: on screen it closes in; off screen it wanders.
        for (bool onScreen : {true, false}) {
            // The map is 40 wide, so a hero at x = 38 is out of view from the event at x = 5,
            // while one at 14 is not. The walls are left out because the one at (6, 5) would block
            // the way toward him.
            auto test = Mover("toward", 4, onScreen ? 14 : 38, false);
            TStandInInterpreter interpreter;
            TLcfgEventItem& e = test->game().state().map.events.ById(1);
            EXPECT_EQ(e.IsOnScreen(), onScreen);
            // Both cases play the same 160 frames. That is enough to reach x = 12 when chasing, so
            // staying below 12 shows that the distant hero was not chased.
            for (int i = 0; i < 160; ++i) PlayFrame(*test, interpreter);
            if (onScreen) {
                EXPECT_GE(e.x, 12);
            } else {
                EXPECT_LT(e.x, 12);
            }
        }
    }
}

TEST(Event, TouchFromTheEventSide) {
    for (uint8_t layer : {1, 0}) {
        TFieldFixture f;
        f.AddMap(1, 20, 15);
        TLcfEventPageItem& page = f.AddEvent(1, 1, 5, 5, 2, layer);
        page.moveType = 3;
        page.moveFrequency = 8;
        page.direction = 1;
        f.tree.start.partyMapId = 1;
        // On layer 1 the hero stands on the next tile to the right, where the event is trying to
        // go. On layer 0 he shares the event's own tile. Either way one frame must give exactly
        // one run.
        f.tree.start.partyX = layer == 1 ? 6 : 5;
        f.tree.start.partyY = 5;
        auto test = f.Start("eventtouch");
        TStandInInterpreter interpreter;
        PlayFrame(*test, interpreter);
        EXPECT_EQ(interpreter.runs, std::vector<int32_t>{1}) << int(layer);
    }
}

}  // namespace
}  // namespace zan
