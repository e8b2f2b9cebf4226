// The event-script fuzzer's bytes as a small game: the map events with their pages, the common
// events, and what is left over as the keys of each frame. Every byte sequence decodes to some
// game, so that the fuzzer's mutations land on scripts rather than on a container format; the
// seed writer encodes real scripts the same way.
//
// Bytes past the end read as zero. Integers are zigzag-coded base-128 numbers (any int32). A
// command's code is one byte: below the size of the command table it is that row's code,
// otherwise an integer follows with any code at all (continuation lines, unknown codes).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TLcfCommonEvent.h"
#include "data/TLcfEventScript.h"
#include "data/TLcfMap.h"
#include "script/commands/TCommandTable.h"

namespace zan {

class TScriptFuzzInput {
public:
    // Kept small so that a run stays short; large enough for the demo's scripts.
    static constexpr int kMaxEvents = 16;
    static constexpr int kMaxPages = 4;
    static constexpr int kMaxCommonEvents = 8;
    static constexpr uint32_t kMaxLines = 600;
    static constexpr uint32_t kMaxParams = 32;
    static constexpr uint32_t kMaxText = 200;

    struct TPage {
        uint8_t trigger = 0;
        int32_t switchId = 0;  // the page's switch condition; 0: none
        TLcfEventScriptList script;
    };
    struct TEvent {
        uint8_t x = 0;
        uint8_t y = 0;
        std::vector<TPage> pages;
    };

    std::vector<TEvent> events;
    std::vector<TPage> commonEvents;  // ids from 1
    std::string keys;

    static TScriptFuzzInput Decode(std::string_view bytes) {
        TReader in{bytes};
        TScriptFuzzInput input;
        const int eventCount = in.Byte() % (kMaxEvents + 1);
        for (int e = 0; e < eventCount; ++e) {
            TEvent& event = input.events.emplace_back();
            event.x = in.Byte();
            event.y = in.Byte();
            const int pageCount = in.Byte() % kMaxPages + 1;
            for (int p = 0; p < pageCount; ++p) event.pages.push_back(ReadPage(in));
        }
        const int commonCount = in.Byte() % (kMaxCommonEvents + 1);
        for (int c = 0; c < commonCount; ++c) input.commonEvents.push_back(ReadPage(in));
        if (in.at < bytes.size()) input.keys = std::string(bytes.substr(in.at));
        return input;
    }

    // The inverse of Decode for inputs within its limits.
    std::string Encode() const {
        std::string out;
        out += static_cast<char>(events.size());
        for (const TEvent& event : events) {
            out += static_cast<char>(event.x);
            out += static_cast<char>(event.y);
            out += static_cast<char>(event.pages.size() - 1);
            for (const TPage& page : event.pages) WritePage(out, page);
        }
        out += static_cast<char>(commonEvents.size());
        for (const TPage& page : commonEvents) WritePage(out, page);
        return out + keys;
    }

    // The map's events become these, at their cells taken within the map.
    void FillMap(TLcfMap& map) const {
        map.events.Clear();
        const int32_t width = std::max<int32_t>(map.width, 1);
        const int32_t height = std::max<int32_t>(map.height, 1);
        for (std::size_t e = 0; e < events.size(); ++e) {
            const TEvent& source = events[e];
            TLcfEventItem& event = map.events.FindOrCreate(static_cast<int32_t>(e) + 1);
            event.x = source.x % width;
            event.y = source.y % height;
            event.pages.ResetEntries(static_cast<int32_t>(source.pages.size()));
            for (std::size_t p = 0; p < source.pages.size(); ++p) {
                TLcfEventPageItem& page = *event.pages.ItemAt(static_cast<int32_t>(p));
                page.trigger = source.pages[p].trigger;
                if (source.pages[p].switchId != 0) {
                    page.condition.flags = ecSwitchA;
                    page.condition.switchA = source.pages[p].switchId;
                }
                page.script.Assign(source.pages[p].script);
            }
        }
    }

    void FillCommonEvents(TLcfCommonEvent& table) const {
        table.Clear();
        for (std::size_t c = 0; c < commonEvents.size(); ++c) {
            TLcfCommonEventItem& common = table.FindOrCreate(static_cast<int32_t>(c) + 1);
            common.trigger = commonEvents[c].trigger;
            common.switchRequired = commonEvents[c].switchId != 0 ? 1 : 0;
            common.switchId = commonEvents[c].switchId;
            common.script.Assign(commonEvents[c].script);
        }
    }

    // The byte coding, shared with the other targets that fuzz scripts.
    struct TReader {
        std::string_view bytes;
        std::size_t at = 0;

        uint8_t Byte() { return at < bytes.size() ? static_cast<uint8_t>(bytes[at++]) : 0; }
        uint32_t Unsigned() {
            uint32_t value = 0;
            for (int shift = 0; shift < 35; shift += 7) {
                const uint8_t b = Byte();
                value |= static_cast<uint32_t>(b & 0x7F) << shift;
                if (!(b & 0x80)) break;
            }
            return value;
        }
        int32_t Integer() {
            const uint32_t z = Unsigned();
            return static_cast<int32_t>((z >> 1) ^ (0u - (z & 1)));
        }
        std::string Text(std::size_t length) {
            const std::size_t n = std::min(length, bytes.size() - std::min(at, bytes.size()));
            std::string text(bytes.substr(at, n));
            at += n;
            return text;
        }
    };

    // A command list: its line count, then each line's code, indent, parameters and text.
    static void ReadScript(TReader& in, TLcfEventScriptList& script) {
        const auto table = CommandTable();
        const uint32_t lineCount = std::min(in.Unsigned(), kMaxLines);
        for (uint32_t i = 0; i < lineCount && in.at < in.bytes.size(); ++i) {
            TLcfEventScriptLine& line = script.lines.emplace_back();
            const uint8_t code = in.Byte();
            line.code = code < table.size() ? table[code].code : in.Integer();
            line.indent = in.Integer();
            const uint32_t paramCount = std::min<uint32_t>(in.Byte(), kMaxParams);
            for (uint32_t p = 0; p < paramCount; ++p) line.params.push_back(in.Integer());
            line.text = in.Text(std::min(in.Unsigned(), kMaxText));
        }
    }

    static void WriteUnsigned(std::string& out, uint32_t value) {
        while (value >= 0x80) {
            out += static_cast<char>((value & 0x7F) | 0x80);
            value >>= 7;
        }
        out += static_cast<char>(value);
    }
    static void WriteInteger(std::string& out, int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        WriteUnsigned(out, (v << 1) ^ (0u - (v >> 31)));
    }

    static void WriteScript(std::string& out, const TLcfEventScriptList& script) {
        const auto table = CommandTable();
        WriteUnsigned(out, static_cast<uint32_t>(script.lines.size()));
        for (const TLcfEventScriptLine& line : script.lines) {
            const auto row = std::find_if(table.begin(), table.end(), [&](const TCommandRow& r) {
                return r.code == line.code;
            });
            const auto index = static_cast<std::size_t>(row - table.begin());
            if (row != table.end() && index < kRawCode) {
                out += static_cast<char>(index);
            } else {
                out += static_cast<char>(kRawCode);
                WriteInteger(out, line.code);
            }
            WriteInteger(out, line.indent);
            out += static_cast<char>(line.params.size());
            for (int32_t p : line.params) WriteInteger(out, p);
            WriteUnsigned(out, static_cast<uint32_t>(line.text.size()));
            out += line.text;
        }
    }

private:
    static constexpr uint8_t kRawCode = 255;

    static TPage ReadPage(TReader& in) {
        TPage page;
        page.trigger = in.Byte();
        page.switchId = in.Integer();
        ReadScript(in, page.script);
        return page;
    }

    static void WritePage(std::string& out, const TPage& page) {
        out += static_cast<char>(page.trigger);
        WriteInteger(out, page.switchId);
        WriteScript(out, page.script);
    }
};

}  // namespace zan
