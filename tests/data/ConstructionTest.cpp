// Every record class: a fresh object equals one that was reset, field for field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/TLcfAnimation.h"
#include "data/TLcfAttrib.h"
#include "data/TLcfBattleEventPage.h"
#include "data/TLcfChipSet.h"
#include "data/TLcfCommonEvent.h"
#include "data/TLcfEvent.h"
#include "data/TLcfEventPage.h"
#include "data/TLcfGround.h"
#include "data/TLcfItem.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "data/TLcfMonGroup.h"
#include "data/TLcfMonster.h"
#include "data/TLcfMoveRoute.h"
#include "data/TLcfMusic.h"
#include "data/TLcfPlayer.h"
#include "data/TLcfSkill.h"
#include "data/TLcfStatus.h"
#include "data/TLcfSwitch.h"
#include "data/TLcfSystem.h"
#include "data/TLcfVocabulary.h"

namespace zan {
namespace {

// Checks that constructing a record leaves it in the same state as calling Reset on it. Two
// records count as equal when they write the same bytes, so one template covers all the classes
// without knowing their fields. Classes that are list entries go through a second comparison, in
// which the list's own creation is held against setting the id and resetting by hand. The test at
// the end names the classes one by one.
std::string Written(TCatalogBaseItem& record) {
    TWriteStream out;
    record.SaveToStream(out);
    return out.Release();
}

template <class T>
void ExpectConstructionEqualsReset(const char* name) {
    // Adds the class name to a failure, since all classes share the same checks.
    SCOPED_TRACE(name);
    auto fresh = std::make_unique<T>();
    auto reset = std::make_unique<T>();
    reset->Reset();
    EXPECT_EQ(Written(*fresh), Written(*reset));
    // A list entry is made through its list, which sets the id before anything else.
    if constexpr (std::is_base_of_v<TCatalogItem, T>) {
        // Compiled for list entries alone, as other records have no id and cannot be held in a
        // list.
        TCatalogOf<T> list;
        // Two ids, so that a reset value that depends on the id is compared for more than one.
        for (int32_t id : {1, 2}) {
            auto byList = list.CreateItem(id);
            auto byHand = std::make_unique<T>();
            // The id is set before Reset, in the order the list uses; the other way round, a reset
            // value taken from the id would be worked out from the wrong one.
            byHand->SetId(id);
            byHand->Reset();
            EXPECT_EQ(Written(*byList), Written(*byHand)) << "id " << id;
        }
    }
}

TEST(Construction, EveryRecordClassStartsInItsResetState) {
// #T turns the type into the name shown on failure. A new record class is not picked up by itself:
// it needs its include and a line here.
#define ZAN_CHECK(T) ExpectConstructionEqualsReset<T>(#T)
    ZAN_CHECK(TLcfMusic);
    ZAN_CHECK(TLcfSound);
    ZAN_CHECK(TLcfSystem);
    ZAN_CHECK(TLcfTestPlayerItem);
    ZAN_CHECK(TLcfVocabulary);
    ZAN_CHECK(TLcfSwitchItem);
    ZAN_CHECK(TLcfVariableItem);
    ZAN_CHECK(TLcfMoveRoute);
    ZAN_CHECK(TLcfEventCondition);
    ZAN_CHECK(TLcfEventPageItem);
    ZAN_CHECK(TLcfEventItem);
    ZAN_CHECK(TLcfCommonEventItem);
    ZAN_CHECK(TLcfBattleEventTrigger);
    ZAN_CHECK(TLcfBattleEventPageItem);
    ZAN_CHECK(TLcfPlayerLearningItem);
    ZAN_CHECK(TLcfPlayerItem);
    ZAN_CHECK(TLcfSkillItem);
    ZAN_CHECK(TLcfItemItem);
    ZAN_CHECK(TLcfMonsterActItem);
    ZAN_CHECK(TLcfMonsterItem);
    ZAN_CHECK(TLcfMonGroupMonsterItem);
    ZAN_CHECK(TLcfMonGroupItem);
    ZAN_CHECK(TLcfGroundItem);
    ZAN_CHECK(TLcfAttribItem);
    ZAN_CHECK(TLcfStatusItem);
    ZAN_CHECK(TLcfAnimationTimingItem);
    ZAN_CHECK(TLcfAnimationCellItem);
    ZAN_CHECK(TLcfAnimationPatternItem);
    ZAN_CHECK(TLcfAnimationItem);
    ZAN_CHECK(TLcfChipSetItem);
    ZAN_CHECK(TLcfEncountItem);
    ZAN_CHECK(TLcfMapTreeItem);
    ZAN_CHECK(TLcfMapStartPosition);
    ZAN_CHECK(TLcfMap);
#undef ZAN_CHECK
}

}  // namespace
}  // namespace zan
