// The common base of map event pages, common events and battle event pages: a command list
// held both as its encoded block and decoded.
#pragma once

#include <vector>

#include "data/TCatalogBaseItem.h"
#include "data/TLcfEventScript.h"

namespace zan {

class TLcfBaseEventPageItem : public TCatalogItem {
public:
    int32_t commandsLength = 4;
    std::vector<uint8_t> commands{0, 0, 0, 0};
    TLcfEventScriptList script;

    TLcfBaseEventPageItem() { script.Decode(commands); }
    void Reset() override;
    void SaveToStream(TWriteStream& stream) override;
    void Loaded() override;

protected:
    // For the page kinds' DescribeChunk: the length chunk and the block chunk.
    void DescribeCommandsLength(TCatalogVarData& d) {
        d.SetLength("commandsLength", commandsLength, commands, 0);
    }
    void DescribeCommands(TCatalogVarData& d) {
        d.SetBlock("commands", commands).ResetBlock(4, 0).View(bvCommands);
    }
};

}  // namespace zan
