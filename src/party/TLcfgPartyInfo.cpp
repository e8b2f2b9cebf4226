// The party's members, stock, money, timer and counters.
#include "party/TLcfgPartyInfo.h"

#include <algorithm>
#include <cmath>

#include "context/TGameContext.h"
#include "core/TResourceLookup.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfItem.h"
#include "data/TLcfSkill.h"
#include "party/TLcfgBattlerLinks.h"
#include "party/TLcfgPlayerItem.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"

namespace zan {

namespace {

// Keeps the party's running state: who belongs to it and in what order, the item stock as parallel
// lists sharing one index, the money, the count-down and the battle counters. A new game and a
// loaded one both pass through the base class first, and then the party's own rules are applied.
// Members are held as actor ids only; memberAt turns an index into the actor record of the game
// state, and the faces, averages and usability checks read from there. Face sheets are matched to
// members by slot, so slots that change occupant need LoadFace.
constexpr int32_t kAlwaysWritten = INT32_MIN;  // a write default no count ever holds

}  // namespace

TLcfgPartyInfo::TLcfgPartyInfo(TGameContext& game) : game_(game) {
    // Sized up front, so faceOf hands out a 48 x 48 sheet even for a slot no member has filled.
    for (TVeloraSheet& face : faces_) face.SetSize(kFaceSize, kFaceSize);
}

// clang-format off
void TLcfgPartyInfo::DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool) {
    // The numbers are the layout of a saved game, so an existing number must keep its field. A
    // number without a case describes nothing here.
    switch (chunkId) {
        case 1: d.SetLength("memberCount", membersLength, members, kAlwaysWritten).ResetTo(0); break;
        case 2: d.SetBlock("members", members); break;
        case 11: d.SetLength("itemKinds", itemsLength, itemIds, kAlwaysWritten).ResetTo(0); break;
        case 12: d.SetBlock("itemIds", itemIds); break;
        case 13: d.SetBlock("itemCounts", itemCounts); break;
        case 14: d.SetBlock("itemUseCounts", itemUseCounts); break;
        case 21: d.SetInteger("gold", gold, 0); break;
        case 23: d.SetInteger("timerFrames", timerFrames, 0); break;
        case 24: d.SetByte("timerRunning", timerRunning, 0); break;
        case 25: d.SetByte("timerVisible", timerVisible, 0); break;
        case 26: d.SetByte("timerInBattle", timerInBattle, 0); break;
        case 32: d.SetInteger("battleCount", battleCount, 0); break;
        case 33: d.SetInteger("defeatCount", defeatCount, 0); break;
        case 34: d.SetInteger("escapeCount", escapeCount, 0); break;
        case 35: d.SetInteger("victoryCount", victoryCount, 0); break;
        case 41: d.SetInteger("battleTurn", battleTurn, 0); break;
        case 42: d.SetInteger("stepCount", stepCount, 0); break;
    }
}
// clang-format on

void TLcfgPartyInfo::Reset() {
    TCatalogBaseItem::Reset();
    const TLcfDataBase& db = game_.database();
    // addMember refuses repeats and a fifth member, so a start list of 2, 2, 5 gives the party 2,
    // 5.
    for (uint16_t actorId : db.system.startParty) {
        // Id 0 names no actor; ids past the table are skipped.
        if (actorId >= 1 && actorId <= db.actors.Count()) addMember(actorId);
    }
}

void TLcfgPartyInfo::LoadFromStream(TReadStream& stream) {
    TCatalogBaseItem::LoadFromStream(stream);
    // The three item lists run in parallel; a file whose lists differ in length is evened out
    // so that no look-up leaves a list.
    itemCounts.resize(itemIds.size(), 1);
    itemUseCounts.resize(itemIds.size(), 0);
    // The members as addMember keeps them: at most four, none twice, each an actor the database
    // has (the first ones of the file are kept).
    const int32_t actorCount = game_.database().actors.Count();
    // With ten actors in the database, a file listing 3, 3, 0, 12, 5 ends as 3, 5: the repeat, the
    // zero and the unknown id drop out and the order stays.
    std::vector<uint16_t> kept;
    for (uint16_t actorId : members) {
        if (actorId >= 1 && actorId <= actorCount &&
            static_cast<int32_t>(kept.size()) < kMaxMembers &&
            std::find(kept.begin(), kept.end(), actorId) == kept.end()) {
            kept.push_back(actorId);
        }
    }
    members = std::move(kept);
    // The length came from the file and may count members just dropped.
    membersLength = memberCount();
    // Money within 0..999999, the timer within 0..359999 frames, the step count not below 0.
    gold = std::clamp(gold, 0, kMaxGold);
    timerFrames = std::clamp(timerFrames, 0, kMaxTimerFrames);
    stepCount = std::max(stepCount, 0);
    // Must follow the filtering, since faces are loaded by slot. The pictures are those the actor
    // records name at this moment; ReloadFaces has to run again if the records change later.
    ReloadFaces();
}

// --- Members.

TLcfgPlayerItem* TLcfgPartyInfo::memberAt(int32_t index) const {
    if (index < 0 || index >= memberCount()) return nullptr;
    // Points into the shared actor table, so changes made through it are changes to the actor
    // itself and outlast its stay in the party.
    return &game_.state().actors.actorById(members[static_cast<size_t>(index)]);
}

bool TLcfgPartyInfo::hasMember(int32_t actorId) const {
    return std::find(members.begin(), members.end(), actorId) != members.end();
}

// Appends at the end and silently ignores a full party, a repeat or an id that does not fit 16
// bits. The database is not asked here; Reset and LoadFromStream check ids against it themselves.
void TLcfgPartyInfo::addMember(int32_t actorId) {
    if (memberCount() >= kMaxMembers || hasMember(actorId) || actorId < 1 || actorId > 0xFFFF) {
        return;
    }
    members.push_back(static_cast<uint16_t>(actorId));
    LoadFace(memberCount() - 1);
}

void TLcfgPartyInfo::removeMember(int32_t actorId) {
    auto it = std::find(members.begin(), members.end(), actorId);
    if (it == members.end()) return;
    const auto from = static_cast<int32_t>(it - members.begin());
    members.erase(it);
    // Members behind the gap move up one slot, so their faces are loaded again. Those in front
    // keep theirs.
    for (int32_t slot = from; slot < memberCount(); ++slot) LoadFace(slot);
}

const TVeloraSheet& TLcfgPartyInfo::faceOf(int32_t index) const {
    // An index out of range gives the nearest slot's sheet. The result does not tell whether a
    // member stands there; compare with memberCount for that.
    return faces_[static_cast<size_t>(std::clamp(index, 0, kMaxMembers - 1))];
}

void TLcfgPartyInfo::ReloadFaces() {
    for (int32_t slot = 0; slot < memberCount(); ++slot) LoadFace(slot);
}

// The slot must hold a member: memberAt gives null past the last one, and its result is used
// unchecked. Callers therefore add the member first or stay below memberCount.
void TLcfgPartyInfo::LoadFace(int32_t slot) {
    if (slot < 0 || slot >= kMaxMembers) return;
    const TGraphicRef face = memberAt(slot)->face();
    TVeloraSheet& sheet = faces_[static_cast<size_t>(slot)];
    sheet.SetSize(kFaceSize, kFaceSize);
    // An index beyond the set (a damaged save or database) shows no face.
    if (face.name.empty() || face.index < 0 || face.index > kLastFaceIndex) {
        sheet.Clear();
        return;
    }
    const std::string path =
        game_.lookup().FindResourceFile(face.name, "FaceSet", kPictureExtensions);
    // Faces are numbered along the rows, four to a row: index 6 is column 2, row 1, so the cut
    // starts at pixel 96, 48.
    sheet.LoadFromFile(path, (face.index % 4) * kFaceSize, (face.index / 4) * kFaceSize, false);
}

// --- Items.

int32_t TLcfgPartyInfo::IndexOfItem(int32_t itemId) const {
    // A plain search that does not depend on the order of the ids; -1 means the item is not in
    // stock.
    auto it = std::find(itemIds.begin(), itemIds.end(), itemId);
    return it == itemIds.end() ? -1 : static_cast<int32_t>(it - itemIds.begin());
}

// Raises the count of an item in stock or opens an entry for a new one. An id outside 1..65535 or
// an amount below 1 changes nothing.
void TLcfgPartyInfo::addItems(int32_t itemId, int32_t n) {
    if (itemId <= 0 || itemId > 0xFFFF || n <= 0) return;
    if (const int32_t at = IndexOfItem(itemId); at >= 0) {
        // Adding 10 to a count of 95 gives 99; the surplus is lost.
        auto& count = itemCounts[static_cast<size_t>(at)];
        // 64-bit: a count near the 32-bit limit must not wrap past the cap.
        count = static_cast<uint8_t>(std::min<int64_t>(kMaxItemCount, int64_t{count} + n));
        return;
    }
    const auto id = static_cast<uint16_t>(itemId);
    // The first place whose id is not smaller keeps the list ascending: 5 goes into 3, 8 at
    // position 1. This relies on the list being ascending already. All three lists must take the
    // new entry at the same position.
    const auto at = std::lower_bound(itemIds.begin(), itemIds.end(), id) - itemIds.begin();
    itemIds.insert(itemIds.begin() + at, id);
    itemCounts.insert(itemCounts.begin() + at, static_cast<uint8_t>(std::min(kMaxItemCount, n)));
    itemUseCounts.insert(itemUseCounts.begin() + at, 0);
}

// Taking more than the stock holds empties it without an error; an unknown item or an amount below
// 1 is ignored.
void TLcfgPartyInfo::removeItems(int32_t itemId, int32_t n) {
    const int32_t at = IndexOfItem(itemId);
    if (n <= 0 || at < 0) return;
    const auto i = static_cast<size_t>(at);
    itemCounts[i] = static_cast<uint8_t>(std::max(0, itemCounts[i] - n));
    // The uses counted so far belonged to a unit now gone, so the next one starts unused. useItem
    // relies on this after a last use.
    itemUseCounts[i] = 0;
    // An emptied entry leaves all three lists together, or the later indexes would no longer
    // match.
    if (itemCounts[i] == 0) {
        itemIds.erase(itemIds.begin() + at);
        itemCounts.erase(itemCounts.begin() + at);
        itemUseCounts.erase(itemUseCounts.begin() + at);
    }
}

// Counts one use and gives up a unit when its uses are spent. With 3 uses per unit, the first two
// calls leave the counter at 1 and 2; the third removes one unit and sets it back to 0.
void TLcfgPartyInfo::useItem(int32_t itemId) {
    const int32_t at = IndexOfItem(itemId);
    const TLcfItemItem* item = game_.database().items.FindById(itemId);
    // An item with 0 uses is not consumed by using it.
    if (at < 0 || !item || item->uses == 0) return;
    auto& used = itemUseCounts[static_cast<size_t>(at)];
    ++used;
    if (used >= item->uses) removeItems(itemId, 1);
}

// Takes a position in the list, not an item id; 0 stands for no item there.
int32_t TLcfgPartyInfo::itemIdAt(int32_t index) const {
    if (index < 0 || index >= itemKinds()) return 0;
    return itemIds[static_cast<size_t>(index)];
}

int32_t TLcfgPartyInfo::itemCountAt(int32_t index) const {
    if (index < 0 || index >= itemKinds()) return 0;
    return itemCounts[static_cast<size_t>(index)];
}

int32_t TLcfgPartyInfo::itemCount(int32_t itemId) const {
    const int32_t at = IndexOfItem(itemId);
    return at < 0 ? 0 : itemCounts[static_cast<size_t>(at)];
}

// Counts equipment entries of current members only, so a member wearing the item twice counts
// twice. Id 0 is answered first, since it would match entries of 0.
int32_t TLcfgPartyInfo::equippedCount(int32_t itemId) const {
    if (itemId == 0) return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < memberCount(); ++i) {
        const TLcfgPlayerItem* member = memberAt(i);
        count += static_cast<int32_t>(
            std::count(member->equipment.begin(), member->equipment.end(), itemId));
    }
    return count;
}

// Judges the item's kind, the place and the state of the game. Whether the party holds the item is
// not checked; itemCount answers that.
bool TLcfgPartyInfo::isItemUsableNow(int32_t itemId, TUsePlace place) const {
    const TLcfDataBase& db = game_.database();
    const TLcfItemItem* item = itemId == 0 ? nullptr : db.items.FindById(itemId);
    if (!item) return false;
    TLcfgSaveData& state = game_.state();
    const TLcfgSystem& system = state.system;
    TLcfgBattlerLinks& links = state.battlerLinks();
    // Null for other kinds of item and for a skill the database lacks, so both places test it
    // before use.
    const TLcfSkillItem* skill =
        item->itemType == ikSkill ? db.skills.FindById(item->skillId) : nullptr;

    // Each path in this block returns, so the code after it serves battle alone.
    if (place == upMap) {
        switch (item->itemType) {
            case ikMedicine:
            case ikBook:
            case ikSeed:
                return true;
            case ikSwitch:
                return item->usableOnMap != 0;
            case ikSkill:
                break;
            default:
                return false;
        }
        if (!skill) return false;
        switch (skill->skillType) {
            case stTeleport:
                return system.teleportAllowed && links.TeleportDestinationCount() > 1 &&
                       !links.HeroAboard();
            case stEscape:
                return system.escapeAllowed && links.EscapeDestinationSet() && !links.HeroAboard();
            case stSwitch:
                return skill->usableOnMap != 0;
            case stNormal:
                break;
            default:
                return false;
        }
        if (skill->TargetsEnemies()) return false;
        bool someone = false;
        // One member who may use the item and is able to act is enough.
        for (int32_t i = 0; i < memberCount(); ++i) {
            const TLcfgPlayerItem* member = memberAt(i);
            if (item->ActorAllowed(member->id) && member->canAct()) someone = true;
        }
        if (!someone) return false;
        const bool anyCondition = std::any_of(skill->conditions.begin(), skill->conditions.end(),
                                              [](uint8_t entry) { return entry != 0; });
        // A skill that touches neither a condition, HP nor SP would do nothing on the map.
        return anyCondition || skill->affectsHp || skill->affectsSp;
    }
    switch (item->itemType) {
        case ikMedicine:
            return !item->mapOnly;
        case ikSwitch:
            return item->usableInBattle != 0;
        case ikSkill:
            // Teleport and escape skills are refused in battle, whatever the map rules allow.
            return skill && (skill->skillType == stNormal ||
                             (skill->skillType == stSwitch && skill->usableInBattle));
    }
    return false;
}

// --- Money. Both directions keep the money within its bounds.

void TLcfgPartyInfo::addGold(int32_t n) {
    // Summed in 64 bits, as a large amount added to 999999 could pass the 32-bit limit before the
    // clamp.
    gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{gold} + n, 0, kMaxGold));
}

void TLcfgPartyInfo::removeGold(int32_t n) {
    // Removing a negative amount removes nothing; it does not add money.
    gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{gold} - std::max(n, 0), 0, kMaxGold));
}

// --- Timer.

void TLcfgPartyInfo::setTimer(int32_t seconds) {
    // The extra 59 frames let the first second show in full: 5 seconds become 359 frames, which
    // timerSeconds still reads as 5.
    timerFrames =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{seconds} * 60 + 59, 0, kMaxTimerFrames));
}

// Sets the flags only; the time comes from setTimer, and with no frames left tickTimer does
// nothing.
void TLcfgPartyInfo::startTimer(bool visible, bool inBattle) {
    timerRunning = 1;
    timerVisible = visible ? 1 : 0;
    timerInBattle = inBattle ? 1 : 0;
}

void TLcfgPartyInfo::stopTimer() {
    timerRunning = timerVisible = timerInBattle = 0;
}

// Run once per frame. Going from 300 to 299 frames turns 5 seconds into 4, and 299 % 60 is 59,
// which marks the change.
void TLcfgPartyInfo::tickTimer() {
    if (!timerRunning || timerFrames <= 0) return;
    --timerFrames;
    // Event pages can test the timer's seconds, so a new second makes them choose again.
    if (timerFrames % 60 == 59) game_.state().battlerLinks().RefreshMapEvents();
    // Stops as soon as the seconds read 0, at 59 frames when counting down from a higher second;
    // the remaining frames are kept.
    if (timerSeconds() == 0) stopTimer();
}

bool TLcfgPartyInfo::isBattleTurn(int32_t interval, int32_t first) const {
    // Interval 0 means a single turn. Otherwise interval 3 with first turn 2 matches turns 2, 5, 8
    // and so on.
    if (interval == 0) return battleTurn == first;
    // Wide: a page may hold any numbers, and the lowest one divided by -1 has no 32-bit answer.
    return battleTurn >= first && int64_t{battleTurn} % interval == int64_t{first} % interval;
}

// --- Summaries.

int32_t TLcfgPartyInfo::averageAgility() const {
    if (members.empty()) return 1;
    int64_t sum = 0;
    for (int32_t i = 0; i < memberCount(); ++i) sum += memberAt(i)->agility();
    // The division drops the fraction, and the result is never below 1.
    return std::max<int32_t>(1, static_cast<int32_t>(sum / memberCount()));
}

int32_t TLcfgPartyInfo::averageLevel() const {
    if (members.empty()) return 1;
    int64_t sum = 0;
    for (int32_t i = 0; i < memberCount(); ++i) sum += memberAt(i)->level;
    return std::max<int32_t>(1, static_cast<int32_t>(sum / memberCount()));
}

// Weighs HP twice as much as SP, over the party's totals rather than per member. HP 50 of 100 and
// SP 20 of 40 give (1 + 0.5) * 100 / 3 = 50, so fatigue 50.
int32_t TLcfgPartyInfo::fatigue() const {
    if (members.empty()) return 0;  // no one to tire
    double hp = 0, maxHp = 0, sp = 0, maxSp = 0;
    for (int32_t i = 0; i < memberCount(); ++i) {
        const TLcfgPlayerItem* m = memberAt(i);
        hp += m->hp;
        maxHp += m->maxHp();
        sp += m->sp;
        maxSp += m->maxSp();
    }
    // Avoids dividing by zero. A party without any SP loses that third: at full HP, 66 is taken
    // from 100 and fatigue is 34.
    if (maxSp == 0) maxSp = 1;
    return 100 - static_cast<int32_t>(std::trunc((hp / maxHp * 2 + sp / maxSp) * 100 / 3));
}

bool TLcfgPartyInfo::anyMemberCommandable() const {
    for (int32_t i = 0; i < memberCount(); ++i) {
        if (memberAt(i)->isCommandable()) return true;
    }
    return false;
}

}  // namespace zan
