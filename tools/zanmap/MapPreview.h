// A picture of a whole map, to look at while drawing maps: both layers from the chipset and the
// events' first pages, without animation.
#pragma once

#include <string>

#include "TMapSource.h"
#include "graphics/TBitmap.h"

namespace zan::map {

// The map at one pixel per pixel, from the pictures of a game folder; events' pages with a
// character set show its standing frame, tile sprites their tile. Colours are the chipset's;
// character sets are matched to its palette by nearest colour.
TBitmap PreviewMap(const TMapSource& source, const std::string& gameFolder,
                   const std::string& chipset);

}  // namespace zan::map
