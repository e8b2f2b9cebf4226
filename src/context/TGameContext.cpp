// What game code is handed.
#include "context/TGameContext.h"

#include "context/TGameServices.h"
#include "context/TSceneRegistry.h"

namespace zan {

TGameContext::TGameContext(TGameServices& services, TLcfgSaveData& state,
                           TLcfMessagePool& messagePool, TLcfMessageWindow& messageWindow,
                           TSceneRegistry& scenes)
    : services_(services),
      state_(state),
      messagePool_(messagePool),
      messageWindow_(messageWindow),
      scenes_(scenes) {}

IPlatform& TGameContext::platform() {
    return services_.platform();
}
TVeloraDraw& TGameContext::draw() {
    return services_.draw();
}
TVeloraBoard& TGameContext::board() {
    return services_.board();
}
TMultiInput& TGameContext::input() {
    return services_.input();
}
TMelvox& TGameContext::audio() {
    return services_.audio();
}
TResourceLookup& TGameContext::lookup() {
    return services_.lookup();
}
TRandom& TGameContext::random() {
    return services_.random();
}
const TCodePage& TGameContext::codePage() const {
    return services_.codePage();
}
TGlyphSource& TGameContext::glyphs() {
    return services_.glyphs();
}
TLcfDataBase& TGameContext::database() {
    return services_.database();
}
TLcfMapTree& TGameContext::mapTree() {
    return services_.mapTree();
}
TLcfMap& TGameContext::map() {
    return services_.map();
}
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
bool& TGameContext::showLogos() {
    return services_.showLogos;
}
TLcfScene* TGameContext::scene(int number) const {
    return scenes_.scene(number);
}
void TGameContext::SetScene(int number, TLcfScene* scene) {
    scenes_.SetScene(number, scene);
}
void TGameContext::LoadMap(std::int32_t mapId) {
    services_.LoadMap(mapId);
}

}  // namespace zan
