// Keeps a page's encoded command block and its decoded lines in step.
#include "data/TLcfBaseEventPageItem.h"

namespace zan {

void TLcfBaseEventPageItem::Reset() {
    TCatalogItem::Reset();
    script.Decode(commands);
}

void TLcfBaseEventPageItem::SaveToStream(TWriteStream& stream) {
    commands = script.Encode();
    commandsLength = static_cast<int32_t>(commands.size());
    TCatalogItem::SaveToStream(stream);
}

void TLcfBaseEventPageItem::Loaded() {
    script.Decode(commands);
}

}  // namespace zan
