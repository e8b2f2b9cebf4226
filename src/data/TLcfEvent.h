// Map events: a position and a list of pages.
#pragma once

#include <string>

#include "data/TCatalog.h"
#include "data/TLcfEventPage.h"

namespace zan {

// Holds a map event as a position and a list of pages, stored as numbered chunks. Both
// construction and the reset of the pages chunk give one page, so a new event starts with a page
// to edit. Each page carries its own condition, graphic and commands.
class TLcfEventItem : public TCatalogItem {
public:
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    TLcfEventPage pages;

    TLcfEventItem() { pages.ResetEntries(1); }

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) override {
        switch (chunkId) {
            case 1:
                d.SetString("name", name, true);
                break;
            case 2:
                d.SetInteger("x", x, 0);
                break;
            case 3:
                d.SetInteger("y", y, 0);
                break;
            case 5:
                d.SetList("pages", pages).ResetEntries(1);
                break;
        }
    }
};

class TLcfEvent : public TCatalogOf<TLcfEventItem> {
public:
    TLcfEvent() : TCatalogOf("Invalid Event Name") {}
};

}  // namespace zan
