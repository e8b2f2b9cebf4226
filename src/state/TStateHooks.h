// What the game state asks of parts that live elsewhere (the field world, the message pool, the
// screen): their owners fill these in; an empty hook answers 0 or false and does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zan {

class TLcfgUnitItem;

struct TStateHooks {
    // Entries of the teleport list (its escape position included), and whether an escape
    // position is set.
    std::function<int32_t()> teleportDestinationCount;
    std::function<bool()> escapeDestinationSet;
    // The hero rides a vehicle.
    std::function<bool()> heroAboard;
    // Appends a line to the message pool (level-up and skill-learned lines).
    std::function<void(const std::string&)> addPoolLine;
    // The shown timer seconds changed: the current map's events choose their pages again.
    std::function<void()> refreshMapEvents;
    // The monsters of the current battle in troop order (none outside a battle).
    std::function<std::vector<TLcfgUnitItem*>()> troop;
    // The screen flash of step damage.
    std::function<void(int red, int green, int blue, int strength, int frames)> flashScreen;

    int32_t TeleportDestinations() const {
        return teleportDestinationCount ? teleportDestinationCount() : 0;
    }
    bool EscapeDestination() const { return escapeDestinationSet && escapeDestinationSet(); }
    bool HeroAboard() const { return heroAboard && heroAboard(); }
    void AddPoolLine(const std::string& line) const {
        if (addPoolLine) addPoolLine(line);
    }
    std::vector<TLcfgUnitItem*> Troop() const {
        return troop ? troop() : std::vector<TLcfgUnitItem*>();
    }
    void RefreshMapEvents() const {
        if (refreshMapEvents) refreshMapEvents();
    }
    void FlashScreen(int red, int green, int blue, int strength, int frames) const {
        if (flashScreen) flashScreen(red, green, blue, strength, frames);
    }
};

}  // namespace zan
