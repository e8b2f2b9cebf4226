// What game code is handed.
#include "context/TGameContext.h"

#include "context/TGameServices.h"
#include "context/TSceneRegistry.h"

namespace zan {

// Gathers the program's parts behind one object by binding references once and forwarding the
// remaining calls to the services or the scene registry. The constructor already calls into the
// services, while its other arguments are only bound. The database and map tree are held as
// references to pointers, so a replaced object is reached without rebinding.
TGameContext::TGameContext(TGameServices& services, TLcfgSaveData& state,
                           TLcfMessagePool& messagePool, TLcfMessageWindow& messageWindow,
                           TSceneRegistry& scenes)
    : services_(services),
      state_(state),
      messagePool_(messagePool),
      messageWindow_(messageWindow),
      scenes_(scenes),
      platform_(services.platform()),
      draw_(services.draw()),
      board_(services.board()),
      input_(services.input()),
      audio_(services.audio()),
      lookup_(services.lookup()),
      random_(services.random()),
      codePage_(services.codePage()),
      glyphs_(services.glyphs()),
      map_(services.map()),
      database_(services.databaseSlot()),
      mapTree_(services.mapTreeSlot()) {}

std::uint32_t TGameContext::seed() const {
    return services_.seed();
}
const std::string& TGameContext::saveFolder() const {
    return services_.saveFolder();
}
bool TGameContext::testPlay() const {
    return services_.testPlay();
}
bool TGameContext::showTitle() const {
    return services_.showTitle();
}
// Hands out the services' own flag, so a write through this reference changes it there.
bool& TGameContext::showLogos() {
    return services_.showLogos;
}
TLcfScene* TGameContext::scene(int number) const {
    return scenes_.scene(number);
}
// Stored in the shared registry, so scene() with the same number looks in the same place.
void TGameContext::SetScene(int number, TLcfScene* scene) {
    scenes_.SetScene(number, scene);
}
void TGameContext::LoadMap(std::int32_t mapId) {
    services_.LoadMap(mapId);
}

}  // namespace zan
