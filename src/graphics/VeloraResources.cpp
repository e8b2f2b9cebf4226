// The table of pictures built into the program.
#include "graphics/VeloraResources.h"

#include <map>
#include <utility>

#include "graphics/VeloraErrors.h"

namespace zan {

namespace {

// Keeps one program-wide map from name and kind to picture bytes. The map is created on the first
// call of Table, so registrations made during static initialisation find it ready. It stores
// spans, not copies, and has no lock, so registering must not overlap lookups in other threads.
std::map<std::pair<std::string, std::string>, std::span<const std::uint8_t>>& Table() {
    static std::map<std::pair<std::string, std::string>, std::span<const std::uint8_t>> table;
    return table;
}

}  // namespace

void RegisterPictureResource(const std::string& name, const std::string& kind,
                             std::span<const std::uint8_t> bytes) {
    Table()[{name, kind}] = bytes;
}

std::span<const std::uint8_t> FindPictureResource(const std::string& name,
                                                  const std::string& kind) {
    const auto it = Table().find({name, kind});
    if (it == Table().end()) throw EVeloraError("Resource " + name + " not found");
    return it->second;
}

}  // namespace zan
