// The game context.
#include "script/TGameContext.h"

#include <stdexcept>

#include "script/TGameFieldLinks.h"
#include "ui/message/TLcfMessagePool.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// The game state draws text from the start, so the fonts must be there before it is made.
std::unique_ptr<TGlyphSource> RequireGlyphs(std::unique_ptr<TGlyphSource> glyphs) {
    if (!glyphs) throw std::invalid_argument("TGameContext needs a glyph source");
    return glyphs;
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// saveFolder_ must come before lookup_, which moves gameFolder away, and state_ comes last because
// it is given the context and can use the services built before it.
TGameContext::TGameContext(TVeloraDraw& draw, TGameContextOptions options)
    : draw_(draw),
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
      state_(*this) {
    showLogos = options.showLogos;
    // The pool and the window are made after state_, so the constructor of the game state must not
    // reach for them.
    messagePool_ = std::make_unique<TLcfMessagePool>();
    messageWindow_ = std::make_unique<TLcfMessageWindow>(*this);
    random_.Seed(seed_);
    ConnectScripts(*this);
    // Names from game data find their files in the file system's own encoding.
    lookup_.SetNameConverter([this](std::string_view name) {
        // A name that does not convert is looked up by its original bytes.
        return toUtf8_.Convert(name).value_or(std::string(name));
    });
}

// Defined here because the header only declares the message classes, and unique_ptr needs their
// full types to delete them.
TGameContext::~TGameContext() = default;

std::string TGameContext::ToUtf8(std::string_view text) const {
    if (auto whole = toUtf8_.Convert(text)) return *std::move(whole);
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        // A length of at least 1 keeps the loop moving. A character that fails costs one U+FFFD,
        // and the text around it survives.
        const std::size_t length = std::max<std::size_t>(1, codePage_.CharLength(text, pos));
        const auto part = toUtf8_.Convert(text.substr(pos, length));
        out += part ? *part : "\xEF\xBF\xBD";
        pos += length;
    }
    return out;
}

TGameData ReadGameData(TResourceLookup& lookup) {
    TGameData data{std::make_unique<TLcfMapTree>(), std::make_unique<TLcfDataBase>()};
    data.mapTree->LoadFromFile(lookup.GameFile(TLcfMapTree::kFileName));
    data.database->LoadFromFile(lookup.GameFile(TLcfDataBase::kFileName));
    return data;
}

void TGameContext::LoadGameData() {
    LoadGameData(ReadGameData(lookup_));
}

void TGameContext::LoadGameData(TGameData data) {
    if (data.mapTree) mapTree_ = std::move(data.mapTree);
    if (data.database) database_ = std::move(data.database);
    // The map holds a plain pointer to the database, which may just have been replaced, so it is
    // renewed before the state is reset.
    map_.dataBase = database_.get();
    state_.Reset(*database_);
}

void TGameContext::SetScene(int number, TLcfScene* scene) {
    // The context does not own the scene. A number outside 0 to 8 throws here, while the getter
    // below answers it with null.
    scenes_.at(static_cast<std::size_t>(number)) = scene;
}

TLcfScene* TGameContext::scene(int number) const {
    if (number < 0 || number >= static_cast<int>(scenes_.size())) return nullptr;
    return scenes_[static_cast<std::size_t>(number)];
}

void TGameContext::LoadMap(std::int32_t mapId) {
    map_.dataBase = database_.get();
    map_.LoadFromFile(lookup_.GameFile(TLcfBaseMapUnit::FileNameOf(mapId)));
    map_.SetId(mapId);
}

}  // namespace zan
