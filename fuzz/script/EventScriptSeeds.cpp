// Writes the event-script fuzzer's seeds into the folder given: the demo's maps with their events
// and the demo's common events, the data tests' sample game, and common events that call each
// other round in a ring, each encoded as the fuzzer reads its bytes.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>

#include "TScriptFuzzInput.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "fixtures/DataFixtures.h"

namespace {

using zan::TScriptFuzzInput;

// Walks down and right, talks and waits: the keys read from the end backwards.
const std::string kKeys = std::string("\x01\x01\x10\x00\x04\x04\x10\x00\x00\x00\x00\x10", 12);

TScriptFuzzInput::TPage PageOf(uint8_t trigger, int32_t switchId,
                               const zan::TLcfEventScriptList& script) {
    TScriptFuzzInput::TPage page;
    page.trigger = trigger;
    page.switchId = switchId;
    page.script.Assign(script);
    page.script.lines.resize(
        std::min<std::size_t>(page.script.lines.size(), TScriptFuzzInput::kMaxLines));
    return page;
}

void AddEvents(TScriptFuzzInput& input, const zan::TLcfMap& map) {
    for (int32_t e = 0; e < map.events.Count() && e < TScriptFuzzInput::kMaxEvents; ++e) {
        const zan::TLcfEventItem& source = *map.events.ItemAt(e);
        TScriptFuzzInput::TEvent& event = input.events.emplace_back();
        event.x = static_cast<uint8_t>(source.x);
        event.y = static_cast<uint8_t>(source.y);
        for (int32_t p = 0; p < source.pages.Count() && p < TScriptFuzzInput::kMaxPages; ++p) {
            const zan::TLcfEventPageItem& page = *source.pages.ItemAt(p);
            const bool switchA = (page.condition.flags & zan::ecSwitchA) != 0;
            event.pages.push_back(
                PageOf(page.trigger, switchA ? page.condition.switchA : 0, page.script));
        }
    }
}

void AddCommonEvents(TScriptFuzzInput& input, const zan::TLcfDataBase& db) {
    const int32_t count = std::min(db.commonEvents.Count(), TScriptFuzzInput::kMaxCommonEvents);
    for (int32_t c = 0; c < count; ++c) {
        const zan::TLcfCommonEventItem& source = *db.commonEvents.ItemAt(c);
        input.commonEvents.push_back(
            PageOf(source.trigger, source.switchRequired ? source.switchId : 0, source.script));
    }
}

zan::TLcfEventScriptLine Line(int32_t code, std::initializer_list<int32_t> params,
                              const char* text = "") {
    zan::TLcfEventScriptLine line;
    line.code = code;
    line.text = text;
    for (int32_t p : params) line.params.push_back(p);
    return line;
}

// Common event 1 runs in parallel and calls 2, which calls 3, which calls 1 again, each counting
// in a variable and turning a switch that an event's second page waits for.
TScriptFuzzInput Ring() {
    TScriptFuzzInput input;
    for (int32_t c = 1; c <= 3; ++c) {
        zan::TLcfEventScriptList script;
        script.lines.push_back(Line(10220, {0, c, c, 1, 0, 1}));
        script.lines.push_back(Line(10210, {0, c, c, 2}));
        script.lines.push_back(Line(11410, {1}));
        script.lines.push_back(Line(12330, {0, c % 3 + 1}));
        script.lines.push_back(Line(0, {}));
        input.commonEvents.push_back(PageOf(c == 1 ? 4 : 5, 0, script));
    }
    TScriptFuzzInput::TEvent& event = input.events.emplace_back();
    event.x = 5;
    event.y = 6;
    zan::TLcfEventScriptList talk;
    talk.lines.push_back(Line(10110, {}, "Hello"));
    talk.lines.push_back(Line(0, {}));
    event.pages.push_back(PageOf(0, 0, talk));
    zan::TLcfEventScriptList call;
    call.lines.push_back(Line(12330, {0, 2}));
    call.lines.push_back(Line(12330, {1, 10005, 1}));
    call.lines.push_back(Line(0, {}));
    event.pages.push_back(PageOf(0, 2, call));
    input.keys = kKeys;
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: event_script_fuzzer_seeds FOLDER\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const std::string demo = std::string(ZAN_FUZZ_DEMO_GAME) + "/";
    bool ok = true;
    // A seed that would not decode to what it was made from is refused.
    const auto write = [&](const std::string& name, const TScriptFuzzInput& input) {
        const std::string bytes = input.Encode();
        if (TScriptFuzzInput::Decode(bytes).Encode() != bytes) {
            std::cerr << "event_script_fuzzer_seeds: " << name << " does not decode back\n";
            ok = false;
            return;
        }
        std::ofstream out(folder + name, std::ios::binary);
        out << bytes;
        ok = static_cast<bool>(out) && ok;
    };
    zan::TLcfDataBase demoDb;
    demoDb.LoadFromFile(demo + zan::TLcfDataBase::kFileName);
    for (int32_t id = 1; id <= 4; ++id) {
        zan::TLcfMap map;
        map.LoadFromFile(demo + zan::TLcfMap::FileNameOf(id));
        TScriptFuzzInput input;
        AddEvents(input, map);
        AddCommonEvents(input, demoDb);
        input.keys = kKeys;
        write("demo-map" + std::to_string(id), input);
    }
    zan::TLcfDataBase sampleDb;
    zan::FillSampleDataBase(sampleDb);
    zan::TLcfMap sampleMap;
    zan::FillSampleMap(sampleMap);
    TScriptFuzzInput sample;
    AddEvents(sample, sampleMap);
    AddCommonEvents(sample, sampleDb);
    sample.keys = kKeys;
    write("sample", sample);
    write("ring", Ring());
    return ok ? 0 : 1;
}
