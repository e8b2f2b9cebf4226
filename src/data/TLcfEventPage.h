// Map event pages: activation condition, graphic, movement, trigger and command list.
#pragma once

#include <string>

#include "data/TCatalog.h"
#include "data/TLcfBaseEventPageItem.h"
#include "data/TLcfMoveRoute.h"

namespace zan {

// Bits of TLcfEventCondition::flags.
enum : uint8_t {
    // Each constant is a bit of its own, so they combine by addition: flags of 5 selects switch A
    // and the variable.
    ecSwitchA = 1,
    ecSwitchB = 2,
    ecVariable = 4,
    ecItem = 8,
    ecActor = 16,
    ecTimer = 32,
};

// The flags choose which conditions count, and the other fields hold their operands. Each field
// has its own chunk whatever the flags say, so an operand is described even while its bit is off.
class TLcfEventCondition : public TCatalogBaseItem {
public:
    uint8_t flags = 0;
    int32_t switchA = 1;
    int32_t switchB = 1;
    int32_t variableId = 1;
    int32_t variableValue = 0;
    int32_t itemId = 1;
    int32_t actorId = 1;
    int32_t timerSeconds = 0;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) override {
        switch (chunkId) {
            case 1:
                d.SetFixed("flags", flags);
                break;
            case 2:
                d.SetInteger("switchA", switchA, 1);
                break;
            case 3:
                d.SetInteger("switchB", switchB, 1);
                break;
            case 4:
                d.SetInteger("variableId", variableId, 1);
                break;
            case 5:
                d.SetInteger("variableValue", variableValue, 0);
                break;
            case 6:
                d.SetInteger("itemId", itemId, 1);
                break;
            case 7:
                // Here the two values differ: 0 is passed to SetInteger, while a reset gives 1
                // like the initializer. For itemId above, both are 1. Folding them into one number
                // would change how this chunk is handled.
                d.SetInteger("actorId", actorId, 0).ResetTo(1);
                break;
            case 8:
                d.SetInteger("timerSeconds", timerSeconds, 0);
                break;
        }
    }
};

// One page of a map event, built on the shared command list base. The initializers must agree with
// the reset values in DescribeChunk, or a newly made page and a reset one would differ.
class TLcfEventPageItem : public TLcfBaseEventPageItem {
public:
    TLcfEventCondition condition;
    std::string graphicFile;
    int32_t graphicIndex = 0;
    uint8_t direction = 2;
    int32_t pattern = 1;
    uint8_t transparent = 0;
    uint8_t moveType = 0;
    int32_t moveFrequency = 3;
    uint8_t trigger = 0;
    uint8_t layer = 0;
    uint8_t noOverlap = 0;
    uint8_t animationType = 0;
    int32_t moveSpeed = 3;
    TLcfMoveRoute moveRoute;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) override {
        switch (chunkId) {
            case 2:
                // The condition and the move route are nested records. The condition numbers its
                // chunks from 1 again, so its ids are independent of the page's.
                d.SetRecord("condition", condition);
                break;
            case 21:
                d.SetString("graphicFile", graphicFile, true);
                break;
            case 22:
                d.SetInteger("graphicIndex", graphicIndex, 0);
                break;
            case 23:
                // SetFixed is given no value of its own, so a field that does not start at 0 names
                // it through ResetTo. The other SetFixed fields of this page start at 0.
                d.SetFixed("direction", direction).ResetTo(2);
                break;
            case 24:
                d.SetInteger("pattern", pattern, 1);
                break;
            case 25:
                d.SetFixed("transparent", transparent);
                break;
            case 31:
                d.SetFixed("moveType", moveType);
                break;
            case 32:
                d.SetInteger("moveFrequency", moveFrequency, 3);
                break;
            case 33:
                d.SetFixed("trigger", trigger);
                break;
            case 34:
                d.SetFixed("layer", layer);
                break;
            case 35:
                d.SetFixed("noOverlap", noOverlap);
                break;
            case 36:
                d.SetFixed("animationType", animationType);
                break;
            case 37:
                d.SetInteger("moveSpeed", moveSpeed, 3);
                break;
            case 41:
                d.SetRecord("moveRoute", moveRoute);
                break;
            case 51:
                // Saving first encodes script into commands and takes the length from the result,
                // and loading decodes commands back into script. Change a page through script:
                // edits made only to commands or commandsLength are lost on saving.
                DescribeCommandsLength(d);
                break;
            case 52:
                DescribeCommands(d);
                break;
        }
    }
};

class TLcfEventPage : public TCatalogOf<TLcfEventPageItem> {
public:
    TLcfEventPage() : TCatalogOf("Invalid Event Page") {}
};

}  // namespace zan
