// The heavy benchmark map: 100 by 100 cells wrapping both ways, every autotile kind, a
// panorama and 200 wandering townsfolk.
#pragma once

#include <string>

#include "TMapSource.h"

namespace zan::map {

// The map as a source; the same every time (a fixed pseudo-random sequence).
TMapSource HeavyMapSource();
// The map unit as JSON text.
inline std::string HeavyMapJson() {
    return HeavyMapSource().Json();
}

}  // namespace zan::map
