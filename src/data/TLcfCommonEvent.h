// Common events: one command list with a trigger and an optional switch condition.
#pragma once

#include <string>

#include "data/TCatalog.h"
#include "data/TLcfBaseEventPageItem.h"

namespace zan {

// Stores a common event as numbered chunks on top of the shared command list base. The base keeps
// the encoded commands and the decoded script in step, so this class adds only the name, the
// trigger and the switch condition.
class TLcfCommonEventItem : public TLcfBaseEventPageItem {
public:
    std::string name;
    uint8_t trigger = 5;  // 3 automatic, 4 parallel; anything else: no automatic start
    uint8_t switchRequired = 0;
    int32_t switchId = 1;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) override {
        switch (chunkId) {
            case 1:
                d.SetString("name", name, true);
                break;
            case 11:
                // The 5 repeats the initializer of trigger, so a new event and a reset one agree.
                d.SetFixed("trigger", trigger).ResetTo(5);
                break;
            case 12:
                d.SetByte("switchRequired", switchRequired, 0);
                break;
            case 13:
                d.SetInteger("switchId", switchId, 1);
                break;
            case 21:
                // The base class describes both command chunks; only the ids 21 and 22 belong to
                // this kind of event.
                DescribeCommandsLength(d);
                break;
            case 22:
                DescribeCommands(d);
                break;
        }
    }
};

class TLcfCommonEvent : public TCatalogOf<TLcfCommonEventItem> {
public:
    TLcfCommonEvent() : TCatalogOf("Invalid Common Event") {}
};

}  // namespace zan
