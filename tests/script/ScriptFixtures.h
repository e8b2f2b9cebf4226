// Small command lists for interpreter tests, written line by line.
#pragma once

#include <initializer_list>
#include <string>

#include "data/TLcfEventScript.h"

namespace zan {

struct TLineRow {
    int32_t code;
    int32_t indent = 0;
    std::initializer_list<int32_t> params = {};
    std::string text = {};
};

// A command list of the given lines; the end line is added when the last is not one.
inline TLcfEventScriptList Script(std::initializer_list<TLineRow> rows) {
    TLcfEventScriptList list;
    for (const TLineRow& row : rows) {
        TLcfEventScriptLine line;
        line.code = row.code;
        line.indent = row.indent;
        line.text = row.text;
        for (int32_t p : row.params) line.params.push_back(p);
        list.lines.push_back(std::move(line));
    }
    if (list.lines.empty() || list.lines.back().code != 0) list.lines.emplace_back();
    return list;
}

// Command codes the tests use by name.
enum TTestCode : int32_t {
    kEnd = 0,
    kMessage = 10110,
    kMessageMore = 20110,
    kOptions = 10120,
    kFace = 10130,
    kChoices = 10140,
    kChoiceCase = 20140,
    kChoicesEnd = 20141,
    kNumber = 10150,
    kSwitches = 10210,
    kVariables = 10220,
    kInn = 10730,
    kInnStay = 20730,
    kInnLeave = 20731,
    kInnEnd = 20732,
    kIf = 12010,
    kElse = 22010,
    kIfEnd = 22011,
    kLabel = 12110,
    kJump = 12120,
    kLoop = 12210,
    kBreak = 12220,
    kLoopEnd = 22210,
    kEndEvent = 12310,
    kErase = 12320,
    kCall = 12330,
    kComment = 12410,
    kCommentMore = 22410,
};

}  // namespace zan
