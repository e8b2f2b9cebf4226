// The troop-event fuzzer's bytes as a battle: how the battle command starts it, the troop with its
// monsters and battle event pages, the common events those pages may call, and what is left over
// as the keys of each frame. Scripts are coded as the event-script fuzzer codes them; every byte
// sequence decodes to some battle.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TScriptFuzzInput.h"
#include "data/TLcfCommonEvent.h"
#include "data/TLcfMonGroup.h"

namespace zan {

class TTroopFuzzInput {
public:
    // Kept small so that a run stays short; large enough for the demo's troops.
    static constexpr int kMaxMembers = 8;
    static constexpr int kMaxPages = 8;
    static constexpr int kMaxCommonEvents = 4;
    static constexpr uint32_t kMaxBackdrop = 32;
    // The troop's condition values, in the order of the record's chunks (switch A to the actor's
    // HP maximum).
    static constexpr std::size_t kConditionValues = 14;

    using TReader = TScriptFuzzInput::TReader;

    struct TMember {
        int32_t monsterId = 1;
        int32_t x = 0;
        int32_t y = 0;
        uint8_t hidden = 0;
    };
    struct TPage {
        uint8_t flags = 0;
        std::array<int32_t, kConditionValues> values{};
        TLcfEventScriptList script;
    };

    // The battle command's parameters 2 to 5 (backdrop kind, escape, defeat, first strike) and
    // its text (the backdrop when parameter 2 is 1).
    std::array<uint8_t, 4> command{};
    std::string backdrop;
    std::vector<TMember> members;
    std::vector<TPage> pages;
    std::vector<TLcfEventScriptList> commonEvents;  // ids from 2; 1 starts the battle
    std::string keys;

    static TTroopFuzzInput Decode(std::string_view bytes) {
        TReader in{bytes};
        TTroopFuzzInput input;
        for (uint8_t& p : input.command) p = in.Byte();
        input.backdrop = in.Text(std::min(in.Unsigned(), kMaxBackdrop));
        const int memberCount = in.Byte() % (kMaxMembers + 1);
        for (int m = 0; m < memberCount; ++m) {
            TMember& member = input.members.emplace_back();
            member.monsterId = in.Integer();
            member.x = in.Integer();
            member.y = in.Integer();
            member.hidden = in.Byte();
        }
        const int pageCount = in.Byte() % (kMaxPages + 1);
        for (int p = 0; p < pageCount; ++p) {
            TPage& page = input.pages.emplace_back();
            page.flags = in.Byte();
            for (int32_t& value : page.values) value = in.Integer();
            TScriptFuzzInput::ReadScript(in, page.script);
        }
        const int commonCount = in.Byte() % (kMaxCommonEvents + 1);
        for (int c = 0; c < commonCount; ++c)
            TScriptFuzzInput::ReadScript(in, input.commonEvents.emplace_back());
        if (in.at < bytes.size()) input.keys = std::string(bytes.substr(in.at));
        return input;
    }

    // The inverse of Decode for inputs within its limits.
    std::string Encode() const {
        std::string out;
        for (uint8_t p : command) out += static_cast<char>(p);
        TScriptFuzzInput::WriteUnsigned(out, static_cast<uint32_t>(backdrop.size()));
        out += backdrop;
        out += static_cast<char>(members.size());
        for (const TMember& member : members) {
            TScriptFuzzInput::WriteInteger(out, member.monsterId);
            TScriptFuzzInput::WriteInteger(out, member.x);
            TScriptFuzzInput::WriteInteger(out, member.y);
            out += static_cast<char>(member.hidden);
        }
        out += static_cast<char>(pages.size());
        for (const TPage& page : pages) {
            out += static_cast<char>(page.flags);
            for (int32_t value : page.values) TScriptFuzzInput::WriteInteger(out, value);
            TScriptFuzzInput::WriteScript(out, page.script);
        }
        out += static_cast<char>(commonEvents.size());
        for (const TLcfEventScriptList& script : commonEvents)
            TScriptFuzzInput::WriteScript(out, script);
        return out + keys;
    }

    // The troop `troop` becomes this one.
    void FillTroop(TLcfMonGroupItem& troop) const {
        troop.members.ResetEntries(static_cast<int32_t>(members.size()));
        for (std::size_t m = 0; m < members.size(); ++m) {
            TLcfMonGroupMonsterItem& member = *troop.members.ItemAt(static_cast<int32_t>(m));
            member.monsterId = members[m].monsterId;
            member.x = members[m].x;
            member.y = members[m].y;
            member.hidden = members[m].hidden;
        }
        troop.battlePages.ResetEntries(static_cast<int32_t>(pages.size()));
        for (std::size_t p = 0; p < pages.size(); ++p) {
            TLcfBattleEventPageItem& page = *troop.battlePages.ItemAt(static_cast<int32_t>(p));
            const std::array<int32_t, kConditionValues>& v = pages[p].values;
            TLcfBattleEventTrigger& c = page.condition;
            c.flags = pages[p].flags;
            c.switchA = v[0];
            c.switchB = v[1];
            c.variableId = v[2];
            c.variableValue = v[3];
            c.turnInterval = v[4];
            c.turnStart = v[5];
            c.fatigueMin = v[6];
            c.fatigueMax = v[7];
            c.monsterPlace = v[8];
            c.monsterHpMin = v[9];
            c.monsterHpMax = v[10];
            c.actorId = v[11];
            c.actorHpMin = v[12];
            c.actorHpMax = v[13];
            page.script.Assign(pages[p].script);
        }
    }

    // The inverse of FillTroop within the limits (the seeds take real troops this way).
    static TTroopFuzzInput FromTroop(const TLcfMonGroupItem& troop) {
        TTroopFuzzInput input;
        for (int32_t m = 0; m < troop.members.Count() && m < kMaxMembers; ++m) {
            const TLcfMonGroupMonsterItem& member = *troop.members.ItemAt(m);
            input.members.push_back({member.monsterId, member.x, member.y, member.hidden});
        }
        for (int32_t p = 0; p < troop.battlePages.Count() && p < kMaxPages; ++p) {
            const TLcfBattleEventPageItem& source = *troop.battlePages.ItemAt(p);
            const TLcfBattleEventTrigger& c = source.condition;
            TPage& page = input.pages.emplace_back();
            page.flags = c.flags;
            page.values = {c.switchA,      c.switchB,      c.variableId,   c.variableValue,
                           c.turnInterval, c.turnStart,    c.fatigueMin,   c.fatigueMax,
                           c.monsterPlace, c.monsterHpMin, c.monsterHpMax, c.actorId,
                           c.actorHpMin,   c.actorHpMax};
            page.script.Assign(source.script);
            page.script.lines.resize(
                std::min<std::size_t>(page.script.lines.size(), TScriptFuzzInput::kMaxLines));
        }
        return input;
    }

    // Common event 1 starts the battle against troop `troopId` whenever the field runs (the
    // battle command, with a branch for each of its results); the others are only called.
    void FillCommonEvents(TLcfCommonEvent& table, int32_t troopId) const {
        table.Clear();
        TLcfEventScriptList script;
        TLcfEventScriptLine& battle = script.lines.emplace_back();
        battle.code = kStartBattle;
        battle.params = {0, troopId, command[0], command[1], command[2], command[3]};
        battle.text = backdrop;
        for (int32_t result = 0; result < 3; ++result) {
            script.lines.emplace_back().code = kVictoryBranch + result;
            TLcfEventScriptLine& body = script.lines.emplace_back();
            body.code = kBodyEnd;
            body.indent = 1;
        }
        script.lines.emplace_back().code = kBranchEnd;
        script.lines.emplace_back();
        TLcfCommonEventItem& start = table.FindOrCreate(1);
        start.trigger = kAutomaticStart;
        start.script.Assign(script);
        for (std::size_t c = 0; c < commonEvents.size(); ++c) {
            TLcfCommonEventItem& common = table.FindOrCreate(static_cast<int32_t>(c) + 2);
            common.script.Assign(commonEvents[c]);
        }
    }

private:
    static constexpr uint8_t kAutomaticStart = 3;
    static constexpr int32_t kStartBattle = 10710;
    static constexpr int32_t kVictoryBranch = 20710;  // then escape and defeat
    static constexpr int32_t kBodyEnd = 10;
    static constexpr int32_t kBranchEnd = 20713;
};

}  // namespace zan
