// What the party owns as a group: its members in order, the item stock, the money, the
// count-down timer and the lifetime battle and step counters.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "data/TCatalogBaseItem.h"
#include "graphics/TVeloraSheet.h"
#include "party/TUsePlace.h"

namespace zan {

class TGameContext;
class TLcfgPlayerItem;

class TLcfgPartyInfo : public TCatalogBaseItem {
public:
    static constexpr int32_t kMaxMembers = 4;
    static constexpr int32_t kMaxItemCount = 99;
    static constexpr int32_t kMaxGold = 999999;
    static constexpr int32_t kMaxTimerFrames = 359999;
    static constexpr int kFaceSize = 48;
    // A face set holds 4 x 4 faces, numbered 0 to 15.
    static constexpr int32_t kLastFaceIndex = 15;

    explicit TLcfgPartyInfo(TGameContext& game);

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    // A new game: the database's start party, nothing else.
    void Reset() override;
    // A saved game: the faces of the members read are loaded again.
    void LoadFromStream(TReadStream& stream) override;

    // --- Members.
    int32_t memberCount() const { return static_cast<int32_t>(members.size()); }
    // The actor record of a member, or null outside 0..count-1 ("Invalid Hero" for an id the
    // actor table lacks).
    TLcfgPlayerItem* memberAt(int32_t index) const;
    bool hasMember(int32_t actorId) const;
    void addMember(int32_t actorId);
    void removeMember(int32_t actorId);
    const TVeloraSheet& faceOf(int32_t index) const;
    void ReloadFaces();

    // --- Items, ascending by id.
    void addItems(int32_t itemId, int32_t n);
    void removeItems(int32_t itemId, int32_t n);
    void useItem(int32_t itemId);
    int32_t itemKinds() const { return static_cast<int32_t>(itemIds.size()); }
    int32_t itemIdAt(int32_t index) const;
    int32_t itemCountAt(int32_t index) const;
    int32_t itemCount(int32_t itemId) const;
    int32_t equippedCount(int32_t itemId) const;
    bool isOwned(int32_t itemId) const {
        return itemCount(itemId) > 0 || equippedCount(itemId) > 0;
    }
    bool isItemUsableNow(int32_t itemId, TUsePlace place) const;

    // --- Money.
    void addGold(int32_t n);
    void removeGold(int32_t n);

    // --- Timer, counting down in frames.
    void setTimer(int32_t seconds);
    void startTimer(bool visible, bool inBattle);
    void stopTimer();
    void tickTimer();
    int32_t timerSeconds() const { return timerFrames / 60; }

    // --- Counters.
    void countBattle() { ++battleCount; }
    void countVictory() { ++victoryCount; }
    void countDefeat() { ++defeatCount; }
    void countEscape() { ++escapeCount; }
    // Stops at its top rather than overflowing.
    void countStep() {
        if (stepCount < INT32_MAX) ++stepCount;
    }
    void resetBattleTurn() { battleTurn = 0; }
    void nextBattleTurn() { ++battleTurn; }
    bool isBattleTurn(int32_t interval, int32_t first) const;

    // --- Summaries over the members (1 for an empty party).
    int32_t averageAgility() const;
    int32_t averageLevel() const;
    int32_t fatigue() const;
    bool anyMemberCommandable() const;

    int32_t membersLength = 0;  // chunk 1, from `members`
    std::vector<uint16_t> members;
    int32_t itemsLength = 0;  // chunk 11, from `itemIds`
    std::vector<uint16_t> itemIds;
    std::vector<uint8_t> itemCounts;
    std::vector<uint8_t> itemUseCounts;
    int32_t gold = 0;
    int32_t timerFrames = 0;
    uint8_t timerRunning = 0;
    uint8_t timerVisible = 0;
    uint8_t timerInBattle = 0;
    int32_t battleCount = 0;
    int32_t defeatCount = 0;
    int32_t escapeCount = 0;
    int32_t victoryCount = 0;
    int32_t battleTurn = 0;
    int32_t stepCount = 0;

private:
    int32_t IndexOfItem(int32_t itemId) const;
    void LoadFace(int32_t slot);

    TGameContext& game_;
    std::array<TVeloraSheet, kMaxMembers> faces_;
};

}  // namespace zan
