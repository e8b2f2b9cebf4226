// The run-time actors: chunks, stats by level, experience, skills, equipment and the automatic
// battle choice.
#include "party/TLcfgPlayerItem.h"

#include <algorithm>
#include <cmath>

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "data/TLcfPlayer.h"
#include "data/TLcfStatus.h"
#include "party/TLcfgPartyInfo.h"
#include "state/TLcfMessagePool.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgScreen.h"

namespace zan {

namespace {

// Holds each actor's changing state and answers questions about it by joining that state to the
// actor's database record and equipped items. Stats start from the database table at the current
// level, add permanent gains and equipment bonuses, and are clamped on every call, so nothing
// derived is stored. Experience drives level: gains and losses move the experience first, then the
// level follows the thresholds. Equipment changes either trade items with the party's stock or
// write the slot directly, and both end in the two-handed rule. An actor must be bound to a game
// before any method reads its record.
constexpr int32_t kAlwaysWritten = INT32_MIN;  // a write default no field ever holds

// Item id 0 stands for an empty slot, so it gives null without a search. Callers test the result,
// as an id can also be absent from the database.
const TLcfItemItem* ItemRecord(TGameContext& game, int32_t itemId) {
    return itemId == 0 ? nullptr : game.database().items.FindById(itemId);
}

}  // namespace

// clang-format off
void TLcfgPlayerItem::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // The write default and the reset value are separate things. Where the write default is
    // kAlwaysWritten, ResetTo has to supply the starting value, or a reset field would have no
    // sensible one. The length entries 51 and 81 come ahead of the blocks 52 and 82 that they
    // measure.
    switch (chunkId) {
        case 1: d.SetString("nameOverride", nameOverride, false).ResetTo(kDatabaseText); break;
        case 2: d.SetString("titleOverride", titleOverride, false).ResetTo(kDatabaseText); break;
        case 11: d.SetString("charsetOverride", charsetOverride, true); break;
        case 12: d.SetInteger("charsetIndex", charsetIndex, 0); break;
        case 13: d.SetInteger("charsetTranslucency", charsetTranslucency, 0); break;
        case 21: d.SetString("faceOverride", faceOverride, true); break;
        case 22: d.SetInteger("faceIndex", faceIndex, 0); break;
        case 31: d.SetInteger("level", level, kAlwaysWritten).ResetTo(1); break;
        case 32: d.SetInteger("exp", exp, kAlwaysWritten).ResetTo(0); break;
        case 33: d.SetInteger("maxHpBonus", maxHpBonus, kAlwaysWritten).ResetTo(0); break;
        case 34: d.SetInteger("maxSpBonus", maxSpBonus, kAlwaysWritten).ResetTo(0); break;
        case 41: d.SetInteger("attackGain", attackGain, 0); break;
        case 42: d.SetInteger("defenseGain", defenseGain, 0); break;
        case 43: d.SetInteger("spiritGain", spiritGain, 0); break;
        case 44: d.SetInteger("agilityGain", agilityGain, 0); break;
        case 51: d.SetLength("skillCount", skillsLength, skills, kAlwaysWritten).ResetTo(0); break;
        case 52: d.SetBlock("skills", skills); break;
        case 61: d.SetFixed("equipment", equipment); break;
        case 71: d.SetInteger("hp", hp, kAlwaysWritten).ResetTo(0); break;
        case 72: d.SetInteger("sp", sp, kAlwaysWritten).ResetTo(0); break;
        case 81: d.SetLength("conditionCount", conditionsLength, conditions, 0); break;
        case 82: d.SetBlock("conditions", conditions); break;
    }
}
// clang-format on

void TLcfgPlayerItem::Reset() {
    // The base reset comes first and is all that an unbound actor gets, since everything after it
    // reads the database.
    TLcfgUnitItem::Reset();
    if (!Bound()) return;
    const TLcfPlayerItem& r = record();
    // The level has to be set before the next three lines: the experience is that level's
    // threshold, and TableStat looks HP and SP up at the current level.
    level = r.initialLevel;
    exp = expForLevel(level);
    hp = TableStat(0);
    sp = TableStat(1);
    for (int32_t i = 0; i < r.learning.Count(); ++i) {
        const TLcfPlayerLearningItem* entry = r.learning.ItemAt(i);
        // An actor starting at level 5 knows at once every skill listed for levels 1 to 5. Later
        // ones come through gainExp.
        if (entry->level <= level) learnSkill(entry->skillId);
    }
    for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
        const int32_t item = r.InitialEquipment(slot);
        // Starting items go straight into the slots without touching the party's stock. One that
        // the actor may not wear in that slot leaves it empty.
        equipment[static_cast<size_t>(slot)] =
            static_cast<uint16_t>(canEquip(slot, item) ? item : 0);
    }
}

const TLcfPlayerItem& TLcfgPlayerItem::record() const {
    return game().database().actors.ById(id);
}

// The kinds are 0 for HP, 1 for SP, then 2 to 5 for attack, defense, spirit and agility. The
// lookup uses the current level, so a level change shows in the next call.
int32_t TLcfgPlayerItem::TableStat(int32_t kind) const {
    return record().Stat(kind, level);
}

// --- Identity and graphics.

std::string TLcfgPlayerItem::name() const {
    return nameOverride == kDatabaseText ? record().name : nameOverride;
}

// A text equal to the database's is stored as the marker, not as a copy, so the actor goes on
// following the database name. The title works the same way.
void TLcfgPlayerItem::setName(const std::string& text) {
    nameOverride = text == record().name ? kDatabaseText : text;
}

std::string TLcfgPlayerItem::title() const {
    return titleOverride == kDatabaseText ? record().title : titleOverride;
}

void TLcfgPlayerItem::setTitle(const std::string& text) {
    titleOverride = text == record().title ? kDatabaseText : text;
}

TGraphicRef TLcfgPlayerItem::charset() const {
    // The override's file name alone decides. While it is empty, the index and translucency fields
    // are ignored and all three values come from the record.
    if (!charsetOverride.empty()) return {charsetOverride, charsetIndex, charsetTranslucency != 0};
    const TLcfPlayerItem& r = record();
    return {r.charsetName, r.charsetIndex, r.charsetTransparent != 0};
}

void TLcfgPlayerItem::setCharset(const std::string& file, int32_t index, bool translucent) {
    const TLcfPlayerItem& r = record();
    // All three parts must match the record before the override is dropped. The same file with
    // another index is still an override.
    if (file == r.charsetName && index == r.charsetIndex &&
        translucent == (r.charsetTransparent != 0)) {
        charsetOverride.clear();
        charsetIndex = 0;
        charsetTranslucency = 0;
    } else {
        charsetOverride = file;
        charsetIndex = index;
        charsetTranslucency = translucent ? 3 : 0;
    }
}

TGraphicRef TLcfgPlayerItem::face() const {
    if (!faceOverride.empty()) return {faceOverride, faceIndex, false};
    return {record().faceName, record().faceIndex, false};
}

void TLcfgPlayerItem::setFace(const std::string& file, int32_t index) {
    // As with the charset, choosing the database's own face clears the override rather than
    // storing a copy of it.
    if (file == record().faceName && index == record().faceIndex) {
        faceOverride.clear();
        faceIndex = 0;
    } else {
        faceOverride = file;
        faceIndex = index;
    }
}

std::string TLcfgPlayerItem::skillCommandName() const {
    return record().ownSkillCommand ? record().skillCommandName
                                    : game().database().vocabulary.skill;
}

// --- Stats.

int32_t TLcfgPlayerItem::maxHp() const {
    // HP never has a maximum below 1, whatever the negative bonus, while the SP maximum may fall
    // to 0. A table value of 950 with a bonus of 100 gives 999, not 1050.
    return std::clamp(TableStat(0) + maxHpBonus, 1, kStatLimit);
}

int32_t TLcfgPlayerItem::maxSp() const {
    return std::clamp(TableStat(1) + maxSpBonus, 0, kStatLimit);
}

// Adds the table value, the permanent gain and the bonus of every equipped item, weapons and
// armour alike. With 40 from the table, a gain of 5, a sword of +20 and a helmet of -3, the result
// is 62. Clamping happens once at the end, so a passing excess over 999 can still be cancelled by
// a negative bonus.
int32_t TLcfgPlayerItem::BaseStat(int32_t kind, int32_t gain, TBattleStat stat) const {
    int32_t sum = TableStat(kind) + gain;
    for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
        if (const TLcfItemItem* item = ItemIn(slot)) {
            // The stat is used as an index here, so this order has to agree with the values of
            // TBattleStat.
            const int32_t bonuses[] = {item->attackBonus, item->defenseBonus, item->spiritBonus,
                                       item->agilityBonus};
            sum += bonuses[stat];
        }
    }
    return std::clamp(sum, 1, kStatLimit);
}

const TLcfItemItem* TLcfgPlayerItem::ItemIn(int32_t slot) const {
    return ItemRecord(game(), equippedItem(slot));
}

bool TLcfgPlayerItem::hasTwoWeapons() const {
    return record().twoWeapons != 0;
}

// Gives the main hand's weapon first, then one in the shield slot if the actor may wield two. The
// list holds at most two entries and is empty for an unarmed actor, which callers have to allow
// for.
std::vector<const TLcfItemItem*> TLcfgPlayerItem::Weapons() const {
    std::vector<const TLcfItemItem*> out;
    if (const TLcfItemItem* first = ItemIn(esWeapon); first && first->IsWeapon()) {
        out.push_back(first);
    }
    if (const TLcfItemItem* second = ItemIn(esShield);
        second && second->IsWeapon() && hasTwoWeapons()) {
        out.push_back(second);
    }
    return out;
}

// Looks through all five slots and picks by the item's type, so a second weapon in the shield slot
// is left out.
std::vector<const TLcfItemItem*> TLcfgPlayerItem::Armours() const {
    std::vector<const TLcfItemItem*> out;
    for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
        const TLcfItemItem* item = ItemIn(slot);
        if (item && item->IsArmour()) out.push_back(item);
    }
    return out;
}

int32_t TLcfgPlayerItem::attributeRank(int32_t attributeId) const {
    int32_t rank = record().AttributeRank(attributeId);
    for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
        const TLcfItemItem* item = ItemIn(slot);
        // Equipment raises the rank by one step at most, hence the break: a rank of 2 with both a
        // shield and a helmet of this attribute becomes 3, not 4. Weapons do not count here.
        if (item && !item->IsWeapon() && item->HasAttribute(attributeId)) {
            ++rank;
            break;
        }
    }
    return std::clamp(rank, 0, 4);
}

// Only the record counts here; what equipment does against a condition is answered by
// armorConditionResist.
int32_t TLcfgPlayerItem::conditionRank(int32_t conditionId) const {
    return record().ConditionRank(conditionId);
}

bool TLcfgPlayerItem::weaponHasAttribute(int32_t attributeId) const {
    for (const TLcfItemItem* w : Weapons()) {
        if (w->HasAttribute(attributeId)) return true;
    }
    return false;
}

// Takes the highest chance among the weapons instead of adding them: 30 and 50 give 50. It is 0
// when no weapon carries the condition. armorConditionResist treats armour the same way.
int32_t TLcfgPlayerItem::weaponConditionChance(int32_t conditionId) const {
    int32_t best = 0;
    for (const TLcfItemItem* w : Weapons()) {
        if (w->HasCondition(conditionId)) best = std::max(best, w->conditionChance);
    }
    return best;
}

int32_t TLcfgPlayerItem::armorConditionResist(int32_t conditionId) const {
    int32_t best = 0;
    for (const TLcfItemItem* a : Armours()) {
        if (a->HasCondition(conditionId)) best = std::max(best, a->conditionChance);
    }
    return best;
}

double TLcfgPlayerItem::criticalChance() const {
    // The result is in percent: the better weapon's bonus plus the actor's own one-in-figure
    // chance. A figure of 30 gives about 3.3, so with a weapon bonus of 10 the total is about
    // 13.3.
    int32_t weapon = 0;
    for (const TLcfItemItem* w : Weapons()) weapon = std::max(weapon, w->criticalBonus);
    const TLcfPlayerItem& r = record();
    // A figure of 0 would divide by zero; such an actor gets no chance of its own.
    const double own = r.criticalAllowed && r.criticalFigure != 0 ? 100.0 / r.criticalFigure : 0;
    return weapon + own;
}

int32_t TLcfgPlayerItem::hitRate() const {
    const auto weapons = Weapons();
    // An unarmed actor hits at a fixed 90. Returning here also keeps front() below from being
    // called on an empty list.
    if (weapons.empty()) return 90;
    int32_t best = weapons.front()->hitRate;
    for (const TLcfItemItem* w : weapons) best = std::max(best, w->hitRate);
    return best;
}

bool TLcfgPlayerItem::hasStrongDefense() const {
    return record().strongDefense != 0;
}

// Expands to the entire body of a query: true as soon as one listed item has the flag, otherwise
// false. The last return has no semicolon because the place of use supplies it, so nothing can
// follow the macro in a method.
#define ZAN_ANY(list, flag)                   \
    for (const TLcfItemItem* item : list()) { \
        if (item->flag) return true;          \
    }                                         \
    return false

bool TLcfgPlayerItem::strikesFirst() const {
    ZAN_ANY(Weapons, firstStrike);
}
bool TLcfgPlayerItem::attacksTwice() const {
    ZAN_ANY(Weapons, attacksTwice);
}
bool TLcfgPlayerItem::attacksAll() const {
    ZAN_ANY(Weapons, attacksAll);
}
bool TLcfgPlayerItem::ignoresEvasion() const {
    ZAN_ANY(Weapons, ignoresEvasion);
}
bool TLcfgPlayerItem::preventsCriticals() const {
    ZAN_ANY(Armours, preventsCriticals);
}
bool TLcfgPlayerItem::raisesEvasion() const {
    ZAN_ANY(Armours, raisesEvasion);
}
bool TLcfgPlayerItem::halvesSpCost() const {
    ZAN_ANY(Armours, halvesSpCost);
}
bool TLcfgPlayerItem::ignoresTerrainDamage() const {
    ZAN_ANY(Armours, noTerrainDamage);
}

#undef ZAN_ANY

int32_t TLcfgPlayerItem::weaponSpCost() const {
    int32_t sum = 0;
    // Unlike the chances and the hit rate, the costs of two weapons add up.
    for (const TLcfItemItem* w : Weapons()) sum += w->spCost;
    return sum;
}

bool TLcfgPlayerItem::canUseItem(int32_t itemId, TUsePlace place) const {
    const TLcfItemItem* item = ItemRecord(game(), itemId);
    if (!item) return false;
    // Medicine skips the item's list of allowed actors; every other type must allow this one. The
    // party then decides whether the item can be used at this place.
    if (item->itemType != ikMedicine && !item->ActorAllowed(id)) return false;
    return game().state().partyInfo.isItemUsableNow(itemId, place);
}

// --- Experience and level.

int32_t TLcfgPlayerItem::expForLevel(int32_t target) const {
    // Sums the cost of each step from level 1 up to the target; a target of 1 or less costs 0.
    // With base 30, inflation 30 and correction 0, f starts at 1.8. Level 2 needs 30; for level 3,
    // d grows to 54 and the total is 84.
    const TLcfPlayerItem& r = record();
    int64_t total = 0;
    double d = r.expBase;
    double f = r.expInflation * 0.01 + 1.5;
    for (int32_t n = 1; n < target; ++n) {
        // d only grows, and the loop ends once the total passes the cap, so it stays finite.
        total += r.expCorrection + static_cast<int64_t>(std::trunc(d));
        d = d * f;
        // The growth factor depends on the target level, not on n, so the total for one level is
        // not a running sum that the next level could continue. Each threshold has to be computed
        // from the start.
        f = (target * 0.002 + 0.8) * (f - 1) + 1;
        // One more than the cap marks a level as out of reach, since no actor can hold that much
        // experience. It also keeps the total small enough for the 32-bit result.
        if (total > kMaxExp) return kMaxExp + 1;
    }
    return static_cast<int32_t>(total);
}

int32_t TLcfgPlayerItem::maxReachableLevel() const {
    // Searches downwards and stops at the first level whose threshold fits under the cap. Level 1
    // costs 0 and so fits; the return after the loop serves a final level below 1.
    for (int32_t l = record().finalLevel; l >= 1; --l) {
        if (expForLevel(l) <= kMaxExp) return l;
    }
    return 1;
}

void TLcfgPlayerItem::KeepWithinLimits() {
    // The level within 1..the database's final level, experience within 0..999999, every gain
    // and bonus within -999..999, equipment only of items the database has (0 otherwise), and
    // then HP and SP within 0..the maxima those give.
    level = std::clamp(level, 1, std::max(1, record().finalLevel));
    exp = std::clamp(exp, 0, kMaxExp);
    for (int32_t* gain :
         {&maxHpBonus, &maxSpBonus, &attackGain, &defenseGain, &spiritGain, &agilityGain}) {
        *gain = std::clamp(*gain, -kGainLimit, kGainLimit);
    }
    const int32_t itemCount = game().database().items.Count();
    for (uint16_t& itemId : equipment) {
        if (itemId > itemCount) itemId = 0;
    }
    // HP and SP come last because both maxima depend on the level and bonuses corrected above.
    hp = std::clamp(hp, 0, maxHp());
    sp = std::clamp(sp, 0, maxSp());
}

void TLcfgPlayerItem::gainExp(int32_t n, bool announce) {
    // The sum is made in 64 bits so that a huge n cannot overflow before the clamp. From 999990, a
    // gain of 50 stops at 999999.
    exp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{exp} + n, 0, kMaxExp));
    // The old level is kept because one gain can pass several levels, and the skills of all of
    // them are due below.
    const int32_t oldLevel = level;
    const int32_t top = maxReachableLevel();
    while (level < top && exp >= expForLevel(level + 1)) ++level;
    if (level > oldLevel) {
        const TLcfDataBase& db = game().database();
        TLcfMessagePool& pool = game().messagePool();
        if (announce) {
            pool.Add(name() + "  " + db.vocabulary.level + "\x01" + std::to_string(level) + "\x01" +
                     db.vocabulary.levelUp);
        }
        const TLcfPlayerLearning& learning = record().learning;
        for (int32_t i = 0; i < learning.Count(); ++i) {
            const TLcfPlayerLearningItem* entry = learning.ItemAt(i);
            // Rising from level 4 to 7 teaches the entries for 5, 6 and 7. Those for level 4 and
            // below are passed over, so a skill forgotten earlier does not come back.
            if (entry->level <= oldLevel || entry->level > level) continue;
            learnSkill(entry->skillId);
            if (announce) {
                pool.Add(db.skills.ById(entry->skillId).name + db.vocabulary.skillLearned);
            }
        }
        if (announce) pool.Add("");
    }
    // A new level raises the maxima, but nothing here refills HP or SP.
    CutToMaxima();
}

// Lowers the experience, not below 0, then drops levels until the threshold is met again. With
// thresholds 30 and 84, an actor at level 3 with 84 who loses 10 has 74 and falls to level 2.
// Skills learned on the way up stay.
void TLcfgPlayerItem::loseExp(int32_t n) {
    exp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{exp} - n, 0, kMaxExp));
    while (level > 1 && exp < expForLevel(level)) --level;
    CutToMaxima();
}

void TLcfgPlayerItem::gainLevels(int32_t k, bool announce) {
    // Passes on the difference to the target level's threshold, so the experience lands exactly on
    // it. For a level out of reach, gainExp stops at the cap and at the highest reachable level.
    gainExp(expForLevel(level + k) - exp, announce);
}

void TLcfgPlayerItem::loseLevels(int32_t k) {
    // The experience drops to the threshold of the lower level, losing progress beyond it. If k
    // takes the level below 1, that threshold is 0 and the actor ends at level 1.
    loseExp(exp - expForLevel(level - k));
}

void TLcfgPlayerItem::changeGain(TGainStat stat, int32_t n) {
    // The order follows TGainStat, whose value picks the field.
    int32_t* fields[] = {&maxHpBonus,  &maxSpBonus, &attackGain,
                         &defenseGain, &spiritGain, &agilityGain};
    int32_t& field = *fields[stat % 6];
    field = static_cast<int32_t>(std::clamp<int64_t>(int64_t{field} + n, -kGainLimit, kGainLimit));
    // A lowered HP or SP bonus can leave the current value above its new maximum.
    CutToMaxima();
}

// --- Skills.

int32_t TLcfgPlayerItem::skillAt(int32_t index) const {
    if (index < 0 || index >= skillCount()) return 0;
    return skills[static_cast<size_t>(index)];
}

void TLcfgPlayerItem::learnSkill(int32_t skillId) {
    // Ids are stored in 16 bits, so anything outside 1 to 65535 is refused rather than cut down to
    // another skill's id.
    if (skillId < 1 || skillId > 0xFFFF) return;
    const auto value = static_cast<uint16_t>(skillId);
    // Finds the insertion point by binary search, which depends on the list being sorted already.
    // Inserting there keeps it ascending, and the equality test keeps each id to one entry.
    auto it = std::lower_bound(skills.begin(), skills.end(), value);
    if (it == skills.end() || *it != value) skills.insert(it, value);
}

void TLcfgPlayerItem::forgetSkill(int32_t skillId) {
    auto it = std::find(skills.begin(), skills.end(), skillId);
    if (it != skills.end()) skills.erase(it);
}

bool TLcfgPlayerItem::knowsSkill(int32_t skillId) const {
    return skillId >= 1 && std::find(skills.begin(), skills.end(), skillId) != skills.end();
}

// --- Equipment.

int32_t TLcfgPlayerItem::equippedItem(int32_t slot) const {
    if (slot < 0 || slot >= kEquipSlots) return 0;
    return equipment[static_cast<size_t>(slot)];
}

bool TLcfgPlayerItem::hasEquipped(int32_t itemId) const {
    // Empty slots hold 0, so without the first test a query for item 0 would succeed on any actor
    // with a free slot.
    return itemId != 0 && std::find(equipment.begin(), equipment.end(), itemId) != equipment.end();
}

bool TLcfgPlayerItem::FitsSlot(int32_t slot, const TLcfItemItem& item) const {
    switch (slot) {
        case esWeapon:
            return item.itemType == ikWeapon;
        case esShield:
            // The shield slot doubles as the second weapon hand for actors who may wield two.
            return item.itemType == ikShield || (item.itemType == ikWeapon && hasTwoWeapons());
        case esArmor:
            return item.itemType == ikArmour;
        case esHelmet:
            return item.itemType == ikHelmet;
        case esAccessory:
            return item.itemType == ikAccessory;
    }
    return false;
}

bool TLcfgPlayerItem::canEquip(int32_t slot, int32_t itemId) const {
    // Item 0 means taking the slot's item off, which is allowed whatever the actor or slot.
    if (itemId == 0) return true;
    const TLcfItemItem* item = ItemRecord(game(), itemId);
    if (!item || !item->ActorAllowed(id)) return false;
    return FitsSlot(slot, *item);
}

// Trades with the party's stock: the old item goes back before the new one is taken out, so an
// item is not counted in both places. A change that canEquip refuses, or that puts on what is
// already worn, leaves the stock alone.
void TLcfgPlayerItem::equip(int32_t slot, int32_t itemId) {
    if (slot >= 0 && slot < kEquipSlots && canEquip(slot, itemId) && itemId != equippedItem(slot)) {
        TLcfgPartyInfo& party = game().state().partyInfo;
        const int32_t old = equippedItem(slot);
        if (old != 0) party.addItems(old, 1);
        equipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
        party.removeItems(itemId, 1);
    }
    ApplyTwoHandedRule(slot, true);
}

// Writes the slot without asking canEquip and without moving anything to or from the stock. The
// caller answers for the item suiting the actor.
void TLcfgPlayerItem::setEquipmentDirect(int32_t slot, int32_t itemId) {
    if (slot < 0 || slot >= kEquipSlots) return;
    equipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
    ApplyTwoHandedRule(slot, false);
}

// A two-handed weapon leaves no room for anything in the other hand. The slot just changed wins
// and the opposite one is emptied: putting on a shield takes off a two-handed sword, and the
// reverse.
void TLcfgPlayerItem::ApplyTwoHandedRule(int32_t slot, bool throughStock) {
    if (slot != esWeapon && slot != esShield) return;
    if (equipment[esWeapon] == 0 || equipment[esShield] == 0) return;
    const TLcfItemItem* first = ItemIn(esWeapon);
    const TLcfItemItem* second = ItemIn(esShield);
    const bool twoHanded =
        (first && first->IsTwoHandedWeapon()) || (second && second->IsTwoHandedWeapon());
    if (!twoHanded) return;
    const int32_t other = slot == esWeapon ? esShield : esWeapon;
    if (throughStock) {
        // This calls back into equip, which returns the item to the stock and applies the rule
        // again. That second call finds one hand empty and stops at the check above.
        equip(other, 0);
    } else {
        equipment[static_cast<size_t>(other)] = 0;
    }
}

int32_t TLcfgPlayerItem::equipChoiceCount(int32_t slot) const {
    const TLcfgPartyInfo& party = game().state().partyInfo;
    // The count begins at 1 for the choice of wearing nothing, so a slot with three fitting items
    // in stock offers four choices.
    int32_t count = 1;
    for (uint16_t itemId : party.itemIds) {
        const TLcfItemItem* item = ItemRecord(game(), itemId);
        if (item && item->ActorAllowed(id) && FitsSlot(slot, *item)) ++count;
    }
    return count;
}

int32_t TLcfgPlayerItem::equipChoiceAt(int32_t slot, int32_t n) const {
    const TLcfgPartyInfo& party = game().state().partyInfo;
    for (uint16_t itemId : party.itemIds) {
        const TLcfItemItem* item = ItemRecord(game(), itemId);
        // The countdown stands last in the condition, so only fitting items use it up. With three
        // of them, n from 0 to 2 gives the items and 3 gives 0, the empty choice. The tests must
        // stay the same as in equipChoiceCount, or the two would disagree.
        if (item && item->ActorAllowed(id) && FitsSlot(slot, *item) && n-- == 0) return itemId;
    }
    return 0;
}

// --- Battle and field support.

bool TLcfgPlayerItem::fightsAutomatically() const {
    return record().autoBattle != 0;
}

bool TLcfgPlayerItem::equipmentLocked() const {
    return record().equipmentLocked != 0;
}

bool TLcfgPlayerItem::isCommandable() const {
    // An actor takes commands only if able to act and not driven by automatic battle or by a
    // condition that picks its targets at random.
    return canAct() && !fightsAutomatically() && !attacksEnemiesRandomly() &&
           !attacksAlliesRandomly();
}

int32_t TLcfgPlayerItem::weaponAnimation() const {
    // The main hand goes first, then a weapon in the shield slot, then the bare-handed animation
    // of the record.
    if (const TLcfItemItem* first = ItemIn(esWeapon); first && first->IsWeapon()) {
        return first->animationId;
    }
    if (const TLcfItemItem* second = ItemIn(esShield);
        hasTwoWeapons() && second && second->IsWeapon()) {
        return second->animationId;
    }
    return record().unarmedAnimation;
}

int32_t TLcfgPlayerItem::secondWeaponAnimation() const {
    // Both slots must be filled: with an empty main hand, weaponAnimation already gives the shield
    // slot's weapon, and it would be shown twice.
    if (!hasTwoWeapons() || equipment[esWeapon] == 0 || equipment[esShield] == 0) return 0;
    const TLcfItemItem* second = ItemIn(esShield);
    return second && second->IsWeapon() ? second->animationId : 0;
}

void TLcfgPlayerItem::stepDamage() {
    const int32_t steps = game().state().partyInfo.stepCount;
    TLcfgScreen& screen = game().state().screen;
    for (const TLcfStatusItem* c : AfflictedConditions()) {
        // The interval test comes first, since a remainder by 0 is undefined. An interval of 3
        // takes effect when the party's total step count is 3, 6, 9 and so on, not counted from
        // when the condition began. HP and SP losses are independent and can fall on the same
        // step.
        if (c->hpStepInterval > 0 && steps % c->hpStepInterval == 0) {
            damageHp(c->hpPerSteps, false, upMap);
            screen.Flash(31, 10, 6, 20, 10);
        }
        if (c->spStepInterval > 0 && steps % c->spStepInterval == 0) {
            loseSp(c->spPerSteps);
            screen.Flash(31, 10, 6, 20, 10);
        }
    }
}

// --- The table.

void TLcfgPlayer::ResetAll(TGameContext& game) {
    // The game is remembered here because LoadFromStream receives only a stream and needs it to
    // bind what it reads.
    game_ = &game;
    Clear();
    const int32_t count = game.database().actors.Count();
    for (int32_t actorId = 1; actorId <= count; ++actorId) {
        TLcfgPlayerItem& actor = FindOrCreate(actorId);
        // Binding must come before Reset, which otherwise stops before the fields taken from the
        // database.
        actor.Bind(game);
        actor.Reset();
    }
}

void TLcfgPlayer::LoadFromStream(TReadStream& stream) {
    TCatalog::LoadFromStream(stream);
    // Without a game from an earlier ResetAll, the records stay as read, neither bound nor brought
    // within limits.
    if (!game_) return;
    const int32_t count = game_->database().actors.Count();
    // Only the database's actors have records: one of another id has no stats to give.
    std::erase_if(
        items, [count](const TCatalogItemPtr& item) { return item->id < 1 || item->id > count; });
    for (int32_t i = 0; i < Count(); ++i) {
        TLcfgPlayerItem& actor = actorAt(i);
        // KeepWithinLimits reads the actor's record and the item list, so the actor has to be
        // bound first.
        actor.Bind(*game_);
        actor.KeepWithinLimits();
    }
    for (int32_t actorId = 1; actorId <= count; ++actorId) {
        // Actors found in the save keep their progress; only the absent ones start from their
        // database values.
        if (FindById(actorId)) continue;
        TLcfgPlayerItem& actor = FindOrCreate(actorId);
        actor.Bind(*game_);
        actor.Reset();
    }
}

}  // namespace zan
