// The database's lists of switch names and variable names.
#pragma once

#include <string>

#include "data/TCatalog.h"

namespace zan {

// Two catalogs of the same shape whose entries add only a name to the base item: an item describes
// chunk 1 as its name string and ignores other chunk ids, and each list type hands its base a text
// of its own.
class TLcfSwitchItem : public TCatalogItem {
public:
    std::string name;
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) override {
        if (chunkId == 1) d.SetString("name", name, true);
    }
};

class TLcfSwitch : public TCatalogOf<TLcfSwitchItem> {
public:
    TLcfSwitch() : TCatalogOf("Invalid Switch") {}
};

class TLcfVariableItem : public TCatalogItem {
public:
    std::string name;
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) override {
        if (chunkId == 1) d.SetString("name", name, true);
    }
};

class TLcfVariable : public TCatalogOf<TLcfVariableItem> {
public:
    TLcfVariable() : TCatalogOf("Invalid Variable") {}
};

}  // namespace zan
