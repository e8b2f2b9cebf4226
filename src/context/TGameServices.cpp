// The services of the program.
#include "context/TGameServices.h"

#include <algorithm>
#include <stdexcept>

#include "core/TVeloraDraw.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "platform/font/TGlyphSource.h"

namespace zan {

namespace {

// The game state draws text from the start, so the fonts must be there before it is made.
std::unique_ptr<TGlyphSource> RequireGlyphs(std::unique_ptr<TGlyphSource> glyphs) {
    if (!glyphs) throw std::invalid_argument("TGameServices needs a glyph source");
    return glyphs;
}

}  // namespace

// The special members are defined here because the header only forward-declares TLcfMapTree and
// TLcfDataBase, and a unique_ptr needs the complete type wherever it may delete its object.
TGameData::TGameData() = default;
TGameData::TGameData(TGameData&&) noexcept = default;
TGameData& TGameData::operator=(TGameData&&) noexcept = default;
TGameData::~TGameData() = default;

TGameServicesOptions::TGameServicesOptions() = default;
TGameServicesOptions::TGameServicesOptions(TGameServicesOptions&&) noexcept = default;
TGameServicesOptions::~TGameServicesOptions() = default;

// Members are built in the order the class declares them, not the order of this list. That order
// matters twice: saveFolder_ may copy options.gameFolder, so it has to come before lookup_, which
// moves that string away; and the two plain pointers come after the unique_ptrs they are taken
// from.
TGameServices::TGameServices(TVeloraDraw& draw, TGameServicesOptions options)
    : showLogos(options.showLogos),
      draw_(draw),
      audio_(std::move(options.audio)),
      seed_(options.seed),
      saveFolder_(IncludeTrailingSeparator(options.saveFolder.empty() ? options.gameFolder
                                                                      : options.saveFolder)),
      testPlay_(options.testPlay),
      showTitle_(options.showTitle),
      input_(draw.platform()),
      codePage_(options.codePage),
      toUtf8_("CP" + std::to_string(options.codePage), "UTF-8"),
      lookup_(std::move(options.gameFolder), std::move(options.runtimePackageFolder)),
      glyphs_(RequireGlyphs(std::move(options.glyphs))),
      mapTree_(std::make_unique<TLcfMapTree>()),
      database_(std::make_unique<TLcfDataBase>()),
      map_(std::make_unique<TLcfMap>()),
      mapTreeNow_(mapTree_.get()),
      databaseNow_(database_.get()) {
    random_.Seed(seed_);
    // Names from game data find their files in the file system's own encoding.
    lookup_.SetNameConverter([this](std::string_view name) {
        // A name that does not convert is looked up by its raw bytes. The captured `this` stays
        // good because the class can be neither copied nor moved.
        return toUtf8_.Convert(name).value_or(std::string(name));
    });
}

TGameServices::~TGameServices() = default;

IPlatform& TGameServices::platform() {
    return draw_.platform();
}

TVeloraBoard& TGameServices::board() {
    return draw_.board();
}

std::string TGameServices::ToUtf8(std::string_view text) const {
    // The whole text is tried first; only when that fails is it converted character by character,
    // so one bad character does not cost the rest.
    if (auto whole = toUtf8_.Convert(text)) return *std::move(whole);
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        // At least one byte is consumed per pass, so the loop ends even where CharLength gives 0.
        const std::size_t length = std::max<std::size_t>(1, codePage_.CharLength(text, pos));
        const auto part = toUtf8_.Convert(text.substr(pos, length));
        out += part ? *part : "\xEF\xBF\xBD";
        pos += length;
    }
    return out;
}

TGameData ReadGameData(TResourceLookup& lookup) {
    TGameData data;
    data.mapTree = std::make_unique<TLcfMapTree>();
    data.database = std::make_unique<TLcfDataBase>();
    data.mapTree->LoadFromFile(lookup.GameFile(TLcfMapTree::kFileName));
    data.database->LoadFromFile(lookup.GameFile(TLcfDataBase::kFileName));
    return data;
}

// References from database() or mapTree() to replaced data dangle after this call, while the slots
// keep their address and show the new objects. The map's own pointer is renewed too, or it would
// still point at the deleted database.
void TGameServices::TakeGameData(TGameData data) {
    if (data.mapTree) mapTree_ = std::move(data.mapTree);
    if (data.database) database_ = std::move(data.database);
    mapTreeNow_ = mapTree_.get();
    databaseNow_ = database_.get();
    map_->dataBase = database_.get();
}

void TGameServices::LoadMap(std::int32_t mapId) {
    // Set before the read, since the constructor does not link the map to the database.
    map_->dataBase = database_.get();
    map_->LoadFromFile(lookup_.GameFile(TLcfBaseMapUnit::FileNameOf(mapId)));
    map_->SetId(mapId);
}

}  // namespace zan
