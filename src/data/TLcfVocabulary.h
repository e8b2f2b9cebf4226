// The vocabulary record: every fixed text the game shows, with its shop and inn texts.
#pragma once

#include <string>

#include "data/TCatalogBaseItem.h"

namespace zan {

// The plain texts: chunk id, field.
#define ZAN_VOCABULARY_TEXTS(X)                \
    X(1, enemiesAppear, "enemiesAppear")       \
    X(2, firstStrike, "firstStrike")           \
    X(3, escapeSuccess, "escapeSuccess")       \
    X(4, escapeFailure, "escapeFailure")       \
    X(5, victory, "victory")                   \
    X(6, defeat, "defeat")                     \
    X(7, expReceived, "expReceived")           \
    X(8, goldReceivedA, "goldReceivedA")       \
    X(9, goldReceivedB, "goldReceivedB")       \
    X(10, itemReceived, "itemReceived")        \
    X(11, attacks, "attacks")                  \
    X(12, actorCritical, "actorCritical")      \
    X(13, enemyCritical, "enemyCritical")      \
    X(14, defends, "defends")                  \
    X(15, watches, "watches")                  \
    X(16, gathersStrength, "gathersStrength")  \
    X(17, selfDestructs, "selfDestructs")      \
    X(18, enemyEscapes, "enemyEscapes")        \
    X(19, enemyTransforms, "enemyTransforms")  \
    X(20, enemyDamaged, "enemyDamaged")        \
    X(21, enemyUndamaged, "enemyUndamaged")    \
    X(22, actorDamaged, "actorDamaged")        \
    X(23, actorUndamaged, "actorUndamaged")    \
    X(24, skillFailureA, "skillFailureA")      \
    X(25, skillFailureB, "skillFailureB")      \
    X(26, skillFailureC, "skillFailureC")      \
    X(27, evades, "evades")                    \
    X(28, usesItem, "usesItem")                \
    X(29, hpRecovered, "hpRecovered")          \
    X(30, parameterRises, "parameterRises")    \
    X(31, parameterFalls, "parameterFalls")    \
    X(32, enemyHpAbsorbed, "enemyHpAbsorbed")  \
    X(33, actorHpAbsorbed, "actorHpAbsorbed")  \
    X(34, resistanceRises, "resistanceRises")  \
    X(35, resistanceFalls, "resistanceFalls")  \
    X(36, levelUp, "levelUp")                  \
    X(37, skillLearned, "skillLearned")        \
    X(92, itemsPossessed, "itemsPossessed")    \
    X(93, itemsEquipped, "itemsEquipped")      \
    X(95, moneyUnit, "moneyUnit")              \
    X(101, fight, "fight")                     \
    X(102, autoBattle, "autoBattle")           \
    X(103, escape, "escape")                   \
    X(104, attack, "attack")                   \
    X(105, defend, "defend")                   \
    X(106, item, "item")                       \
    X(107, skill, "skill")                     \
    X(108, equipment, "equipment")             \
    X(110, save, "save")                       \
    X(112, quitGame, "quitGame")               \
    X(114, newGame, "newGame")                 \
    X(115, continueGame, "continueGame")       \
    X(117, exitGame, "exitGame")               \
    X(123, level, "level")                     \
    X(124, hitPoints, "hitPoints")             \
    X(125, skillPoints, "skillPoints")         \
    X(126, normalCondition, "normalCondition") \
    X(127, expShort, "expShort")               \
    X(128, levelShort, "levelShort")           \
    X(129, hpShort, "hpShort")                 \
    X(130, spShort, "spShort")                 \
    X(131, spCost, "spCost")                   \
    X(132, attackStat, "attackStat")           \
    X(133, defenseStat, "defenseStat")         \
    X(134, spiritStat, "spiritStat")           \
    X(135, agilityStat, "agilityStat")         \
    X(136, weaponSlot, "weaponSlot")           \
    X(137, shieldSlot, "shieldSlot")           \
    X(138, armourSlot, "armourSlot")           \
    X(139, helmetSlot, "helmetSlot")           \
    X(140, accessorySlot, "accessorySlot")     \
    X(146, saveChooseFile, "saveChooseFile")   \
    X(147, loadChooseFile, "loadChooseFile")   \
    X(148, file, "file")                       \
    X(151, quitConfirm, "quitConfirm")         \
    X(152, yes, "yes")                         \
    X(153, no, "no")

// The shop texts: chunk id, shop kind, field.
#define ZAN_VOCABULARY_SHOP_TEXTS(S)                    \
    S(41, 0, greeting, "shop0Greeting")                 \
    S(42, 0, greetingAgain, "shop0GreetingAgain")       \
    S(43, 0, buyCommand, "shop0BuyCommand")             \
    S(44, 0, sellCommand, "shop0SellCommand")           \
    S(45, 0, leaveCommand, "shop0LeaveCommand")         \
    S(46, 0, buyChooseItem, "shop0BuyChooseItem")       \
    S(47, 0, buyChooseNumber, "shop0BuyChooseNumber")   \
    S(48, 0, bought, "shop0Bought")                     \
    S(49, 0, sellChooseItem, "shop0SellChooseItem")     \
    S(50, 0, sellChooseNumber, "shop0SellChooseNumber") \
    S(51, 0, sold, "shop0Sold")                         \
    S(54, 1, greeting, "shop1Greeting")                 \
    S(55, 1, greetingAgain, "shop1GreetingAgain")       \
    S(56, 1, buyCommand, "shop1BuyCommand")             \
    S(57, 1, sellCommand, "shop1SellCommand")           \
    S(58, 1, leaveCommand, "shop1LeaveCommand")         \
    S(59, 1, buyChooseItem, "shop1BuyChooseItem")       \
    S(60, 1, buyChooseNumber, "shop1BuyChooseNumber")   \
    S(61, 1, bought, "shop1Bought")                     \
    S(62, 1, sellChooseItem, "shop1SellChooseItem")     \
    S(63, 1, sellChooseNumber, "shop1SellChooseNumber") \
    S(64, 1, sold, "shop1Sold")                         \
    S(67, 2, greeting, "shop2Greeting")                 \
    S(68, 2, greetingAgain, "shop2GreetingAgain")       \
    S(69, 2, buyCommand, "shop2BuyCommand")             \
    S(70, 2, sellCommand, "shop2SellCommand")           \
    S(71, 2, leaveCommand, "shop2LeaveCommand")         \
    S(72, 2, buyChooseItem, "shop2BuyChooseItem")       \
    S(73, 2, buyChooseNumber, "shop2BuyChooseNumber")   \
    S(74, 2, bought, "shop2Bought")                     \
    S(75, 2, sellChooseItem, "shop2SellChooseItem")     \
    S(76, 2, sellChooseNumber, "shop2SellChooseNumber") \
    S(77, 2, sold, "shop2Sold")

// The inn texts: chunk id, inn kind, field.
#define ZAN_VOCABULARY_INN_TEXTS(I)            \
    I(80, 0, greeting1, "inn0Greeting1")       \
    I(81, 0, greeting2, "inn0Greeting2")       \
    I(82, 0, greeting3, "inn0Greeting3")       \
    I(83, 0, stayCommand, "inn0StayCommand")   \
    I(84, 0, leaveCommand, "inn0LeaveCommand") \
    I(85, 1, greeting1, "inn1Greeting1")       \
    I(86, 1, greeting2, "inn1Greeting2")       \
    I(87, 1, greeting3, "inn1Greeting3")       \
    I(88, 1, stayCommand, "inn1StayCommand")   \
    I(89, 1, leaveCommand, "inn1LeaveCommand")

// Keeps the texts as plain strings and lets macro tables tie them to chunk ids. The table of plain
// texts is expanded once here to declare the members and once in DescribeChunk to make the cases,
// so one new row does both jobs. The shop and inn tables only make cases: their fields are written
// by hand in the two structs, and the kind column picks the array element. A new shop text
// therefore needs a field here and a row for each of the three kinds, and a row that names a field
// the struct lacks does not compile.
struct TLcfVocabularyShop {
    // The chunk id of a shop text is 41 + 13 * kind + the field's position in this struct, counted
    // from 0. The greeting has position 0 and so chunks 41, 54 and 67.
    std::string greeting;
    std::string greetingAgain;
    std::string buyCommand;
    std::string sellCommand;
    std::string leaveCommand;
    // Positions 5 to 7 serve buying and 8 to 10 selling, both in the order item, number, done. For
    // kind 1 that is chunks 59 to 61 and 62 to 64.
    std::string buyChooseItem;
    std::string buyChooseNumber;
    std::string bought;
    std::string sellChooseItem;
    std::string sellChooseNumber;
    // Position 10 is the last, giving chunks 51, 64 and 77. Eleven texts in steps of 13 leave two
    // ids without a row after each of the first two kinds: 52 and 53, then 65 and 66.
    std::string sold;
};

// Inn texts follow the same pattern without gaps: the chunk id is 80 + 5 * kind + the field's
// position. The leave command of kind 1 is 80 + 5 + 4 = 89.
struct TLcfVocabularyInn {
    // The greeting is held in three strings with chunks of their own, 80 to 82 for kind 0 and 85
    // to 87 for kind 1, so one part can be empty while the others are not.
    std::string greeting1;
    std::string greeting2;
    std::string greeting3;
    std::string stayCommand;
    std::string leaveCommand;
};

// This is a single record and not a list of entries, so it derives from TCatalogBaseItem and has
// no catalog type beside it. The strings start empty; no default wording is given here.
class TLcfVocabulary : public TCatalogBaseItem {
public:
// Only the field column is used: the row X(1, enemiesAppear, "enemiesAppear") becomes the member
// std::string enemiesAppear. The field must therefore be a legal C++ name, unique in the class and
// different from shops and inns. Row order sets the order of the members but has no bearing on
// chunk ids.
#define ZAN_FIELD(id, field, name) std::string field;
    ZAN_VOCABULARY_TEXTS(ZAN_FIELD)
#undef ZAN_FIELD
    TLcfVocabularyShop shops[3];
    // The array sizes 3 and 2 come back as literal bounds in ShopTexts and InnTexts and as the
    // kind column of the tables, so a change of size has to be made in all of these places.
    TLcfVocabularyInn inns[2];

    // Ids without a row, such as 38, 94 or 109, leave the describer untouched. The reading flag is
    // ignored, since the texts are described alike in both directions.
    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;

    // Shop kinds 0 to 2 and inn kinds 0 and 1; nullptr for any other kind.
    const TLcfVocabularyShop* ShopTexts(int32_t kind) const;
    // The two ranges differ: kind 2 is the last shop set but gives nullptr here, so check the
    // result before using it.
    const TLcfVocabularyInn* InnTexts(int32_t kind) const;
};

}  // namespace zan
