// The dispatch table: every command code the interpreter knows, with its handler.
#include "script/commands/TCommandTable.h"

#include <algorithm>
#include <array>

#include "script/commands/AudioCommands.h"
#include "script/commands/BattleCommands.h"
#include "script/commands/ControlCommands.h"
#include "script/commands/MapCommands.h"
#include "script/commands/MessageCommands.h"
#include "script/commands/ScreenCommands.h"
#include "script/commands/StateCommands.h"
#include "script/commands/SystemCommands.h"

namespace zan {

namespace {

// clang-format off
constexpr std::array kRows = std::to_array<TCommandRow>({
    {0, "end of list (ends the frame)", CmdEndEvent, cwNone},
    {10110, "show message (with its continuation lines 20110)", CmdShowMessage, cwMessage},
    {10120, "message window options", CmdMessageOptions, cwMessage},
    {10130, "face graphic", CmdFaceGraphic, cwMessage},
    {10140, "show choices", CmdShowChoices, cwMessage},
    {10150, "number input", CmdNumberInput, cwMessage},
    {10210, "control switches", CmdSwitches, cwNone},
    {10220, "control variables", CmdVariables, cwNone},
    {10230, "timer", CmdTimer, cwNone},
    {10310, "change money", CmdMoney, cwNone},
    {10320, "change items", CmdItems, cwNone},
    {10330, "change party members", CmdPartyMembers, cwNone},
    {10410, "change experience", CmdExperience, cwNone},
    {10420, "change level", CmdLevel, cwNone},
    {10430, "change base stats", CmdBaseStats, cwNone},
    {10440, "change skills", CmdSkills, cwNone},
    {10450, "change equipment", CmdEquipment, cwNone},
    {10460, "change HP", CmdHp, cwNone},
    {10470, "change SP", CmdSp, cwNone},
    {10480, "change condition", CmdCondition, cwNone},
    {10490, "full recovery", CmdFullRecovery, cwNone},
    {10500, "simulated attack", CmdSimulatedAttack, cwNone},
    {10610, "change actor name", CmdActorName, cwNone},
    {10620, "change actor title", CmdActorTitle, cwNone},
    {10630, "change actor sprite", CmdActorSprite, cwNone},
    {10640, "change actor face", CmdActorFace, cwNone},
    {10650, "change vehicle sprite", CmdVehicleSprite, cwNone},
    {10660, "change system music", CmdSystemMusic, cwNone},
    {10670, "change system sound", CmdSystemSound, cwNone},
    {10680, "change system graphic", CmdSystemGraphic, cwNone},
    {10690, "change screen transition", CmdScreenTransition, cwNone},
    {10710, "start battle", CmdStartBattle, cwWindow},
    {10720, "open shop", CmdOpenShop, cwWindow},
    {10730, "inn", CmdInn, cwNone},
    {10740, "name entry", CmdNameEntry, cwWindow},
    {10810, "teleport", CmdTeleport, cwWindow},
    {10820, "store hero location", CmdStoreHeroLocation, cwNone},
    {10830, "teleport to stored location", CmdTeleportToStored, cwWindow},
    {10840, "board or leave vehicle", CmdBoardOrLeave, cwNone},
    {10850, "set vehicle location", CmdVehicleLocation, cwNone},
    {10860, "set event location", CmdEventLocation, cwNone},
    {10870, "swap event locations", CmdSwapEvents, cwNone},
    {10910, "store terrain number", CmdStoreTerrain, cwNone},
    {10920, "store event number at a position", CmdStoreEventNumber, cwNone},
    {11010, "erase screen", CmdEraseScreen, cwWindow},
    {11020, "show screen", CmdShowScreen, cwWindow},
    {11030, "tint screen", CmdTintScreen, cwNone},
    {11040, "flash screen", CmdFlashScreen, cwNone},
    {11050, "shake screen", CmdShakeScreen, cwNone},
    {11060, "pan the view", CmdPanView, cwNone},
    {11070, "weather", CmdWeather, cwNone},
    {11110, "show picture", CmdShowPicture, cwWindow},
    {11120, "move picture", CmdMovePicture, cwWindow},
    {11130, "erase picture", CmdErasePicture, cwWindow},
    {11210, "show battle animation on the map", CmdMapAnimation, cwNone},
    {11310, "hero transparency", CmdHeroTransparency, cwNone},
    {11320, "flash character", CmdFlashCharacter, cwNone},
    {11330, "set move route", CmdMoveRoute, cwNone},
    {11340, "wait until all moves end", CmdWaitForMoves, cwNone},
    {11350, "stop all moves", CmdStopAllMoves, cwNone},
    {11410, "wait", CmdWait, cwNone},
    {11510, "play music", CmdPlayMusic, cwNone},
    {11520, "fade out music", CmdFadeOutMusic, cwNone},
    {11530, "memorize music", CmdMemorizeMusic, cwNone},
    {11540, "play memorized music", CmdPlayMemorizedMusic, cwNone},
    {11550, "play sound", CmdPlaySound, cwNone},
    {11560, "play movie", CmdPlayMovie, cwWindow},
    {11610, "key input", CmdKeyInput, cwNone},
    {11710, "change tileset", CmdChangeTileset, cwNone},
    {11720, "change panorama", CmdChangePanorama, cwNone},
    {11740, "change encounter rate", CmdEncounterRate, cwNone},
    {11750, "substitute tiles", CmdSubstituteTiles, cwNone},
    {11810, "teleport targets", CmdTeleportTargets, cwNone},
    {11820, "allow or forbid teleport", CmdTeleportAccess, cwNone},
    {11830, "escape target", CmdEscapeTarget, cwNone},
    {11840, "allow or forbid escape", CmdEscapeAccess, cwNone},
    {11910, "open save screen", CmdOpenSaveScreen, cwWindow},
    {11930, "allow or forbid saving", CmdSaveAccess, cwNone},
    {11950, "open main menu", CmdOpenMenu, cwWindow},
    {11960, "allow or forbid main menu", CmdMenuAccess, cwNone},
    {12010, "conditional branch", CmdConditionalBranch, cwNone},
    {12110, "label", CmdNothing, cwNone},
    {12120, "jump to label", CmdJumpToLabel, cwNone},
    {12210, "loop start", CmdNothing, cwNone},
    {12220, "break loop", CmdBreakLoop, cwNone},
    {12310, "end event processing", CmdEndEvent, cwNone},
    {12320, "erase event", CmdEraseEvent, cwNone},
    {12330, "call event", CmdCallEvent, cwNone},
    {12410, "comment (with continuation lines 22410)", CmdComment, cwNone},
    {12420, "game over", CmdGameOver, cwWindow},
    {12510, "return to title", CmdReturnToTitle, cwWindow},
    {13110, "change monster HP", CmdMonsterHp, cwNone},
    {13120, "change monster SP", CmdMonsterSp, cwNone},
    {13130, "change monster condition", CmdMonsterCondition, cwNone},
    {13150, "reveal hidden monster", CmdRevealMonster, cwNone},
    {13210, "change battle background", CmdBattleBackdrop, cwNone},
    {13260, "show battle animation in battle", CmdBattleAnimation, cwNone},
    {13310, "battle conditional branch", CmdBattleBranch, cwNone},
    {13410, "end battle", CmdEndBattle, cwNone},
    {20140, "choice case", CmdChoiceCase, cwNone},
    {20710, "victory, escape, defeat cases", CmdResultCase0, cwNone},
    {20711, "victory, escape, defeat cases", CmdResultCase1, cwNone},
    {20712, "victory, escape, defeat cases", CmdResultCase2, cwNone},
    {20720, "traded, did-not-trade cases", CmdResultCase0, cwNone},
    {20721, "traded, did-not-trade cases", CmdResultCase1, cwNone},
    {20730, "stayed, did-not-stay cases", CmdResultCase0, cwNone},
    {20731, "stayed, did-not-stay cases", CmdResultCase1, cwNone},
    {22010, "else", CmdElse, cwNone},
    {22210, "loop end", CmdLoopEnd, cwNone},
    {23310, "battle else", CmdElse, cwNone},
});
// clang-format on

constexpr bool Ascending() {
    // Starts at 1 because each row is compared with the one before it, and row 0 has none. The
    // function is constexpr, so the whole loop can run while the program is being compiled and
    // costs nothing when the game runs.
    for (size_t i = 1; i < kRows.size(); ++i) {
        // Equal codes fail as well as falling ones. With two rows for one code, the binary search
        // in FindCommand would stop at the first, and the second handler could not be reached. The
        // pair 10110, 10120 passes, while 10130 placed ahead of 10120 fails at that pair.
        if (kRows[i - 1].code >= kRows[i].code) return false;
    }
    // Reached only when each neighbouring pair rises. That is enough to show that the whole table
    // is sorted and free of duplicates, because the order carries over from pair to pair.
    return true;
}
// FindCommand's binary search is correct only on sorted rows, and a misplaced row would make some
// codes seem unknown without any other sign. Checking here turns that mistake into a build error.
// A new row goes where its code belongs, not at the end of its family: a code of 10700 would have
// to stand between 10690 and 10710.
static_assert(Ascending(), "command rows must be in ascending code order");

}  // namespace

// Gives a read-only view of the rows in ascending code order without copying them. The array has
// static storage, so the view stays valid for as long as the program runs, and the caller has
// nothing to release. The length comes from the array itself, which means that adding a row needs
// no count to be updated elsewhere.
std::span<const TCommandRow> CommandTable() {
    return kRows;
}

const TCommandRow* FindCommand(int32_t code) {
    // Finds the first row whose code is not below the one asked for, halving the table at each
    // step. The comparison takes a row on the left and a plain number on the right, so no dummy
    // row has to be built for the search. Code 10120 lands on its own row, and 10115 lands there
    // too, as the next higher one.
    const auto it =
        std::lower_bound(kRows.begin(), kRows.end(), code,
                         [](const TCommandRow& row, int32_t c) { return row.code < c; });
    // The search yields a position even when the code is missing, so both tests are needed. A code
    // above the last row, such as 30000, ends past the table, and that must be ruled out before
    // the row is read. A gap such as 10115 stops at 10120, where the codes differ, and gives null.
    // A negative code stops at row 0 and fails in the same way.
    return it != kRows.end() && it->code == code ? &*it : nullptr;
}

}  // namespace zan
