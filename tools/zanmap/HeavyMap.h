// The heavy benchmark map: 100 by 100 cells wrapping both ways, every autotile kind, a
// panorama and 200 wandering townsfolk.
#pragma once

#include <string>

namespace zan::map {

// The map unit as JSON text; the same every time (a fixed pseudo-random sequence).
std::string HeavyMapJson();

}  // namespace zan::map
