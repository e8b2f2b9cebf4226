// The dispatch table: every command code the interpreter knows, with its handler. Codes of the
// map, screen, audio and battle families are known but not handled yet; they are passed over.
#include "script/commands/TCommandTable.h"

#include <algorithm>
#include <array>

#include "script/commands/ControlCommands.h"
#include "script/commands/MessageCommands.h"
#include "script/commands/StateCommands.h"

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
    {10660, "change system music", nullptr, cwNone},
    {10670, "change system sound", nullptr, cwNone},
    {10680, "change system graphic", nullptr, cwNone},
    {10690, "change screen transition", nullptr, cwNone},
    {10710, "start battle", nullptr, cwWindow},
    {10720, "open shop", nullptr, cwWindow},
    {10730, "inn", CmdInn, cwNone},
    {10740, "name entry", nullptr, cwWindow},
    {10810, "teleport", nullptr, cwWindow},
    {10820, "store hero location", nullptr, cwNone},
    {10830, "teleport to stored location", nullptr, cwWindow},
    {10840, "board or leave vehicle", nullptr, cwNone},
    {10850, "set vehicle location", nullptr, cwNone},
    {10860, "set event location", nullptr, cwNone},
    {10870, "swap event locations", nullptr, cwNone},
    {10910, "store terrain number", nullptr, cwNone},
    {10920, "store event number at a position", nullptr, cwNone},
    {11010, "erase screen", nullptr, cwWindow},
    {11020, "show screen", nullptr, cwWindow},
    {11030, "tint screen", nullptr, cwNone},
    {11040, "flash screen", nullptr, cwNone},
    {11050, "shake screen", nullptr, cwNone},
    {11060, "pan the view", nullptr, cwNone},
    {11070, "weather", nullptr, cwNone},
    {11110, "show picture", nullptr, cwWindow},
    {11120, "move picture", nullptr, cwWindow},
    {11130, "erase picture", nullptr, cwWindow},
    {11210, "show battle animation on the map", nullptr, cwNone},
    {11310, "hero transparency", nullptr, cwNone},
    {11320, "flash character", nullptr, cwNone},
    {11330, "set move route", nullptr, cwNone},
    {11340, "wait until all moves end", nullptr, cwNone},
    {11350, "stop all moves", nullptr, cwNone},
    {11410, "wait", nullptr, cwNone},
    {11510, "play music", nullptr, cwNone},
    {11520, "fade out music", nullptr, cwNone},
    {11530, "memorize music", nullptr, cwNone},
    {11540, "play memorized music", nullptr, cwNone},
    {11550, "play sound", nullptr, cwNone},
    {11560, "play movie", nullptr, cwWindow},
    {11610, "key input", nullptr, cwNone},
    {11710, "change tileset", nullptr, cwNone},
    {11720, "change panorama", nullptr, cwNone},
    {11740, "change encounter rate", nullptr, cwNone},
    {11750, "substitute tiles", nullptr, cwNone},
    {11810, "teleport targets", nullptr, cwNone},
    {11820, "allow or forbid teleport", nullptr, cwNone},
    {11830, "escape target", nullptr, cwNone},
    {11840, "allow or forbid escape", nullptr, cwNone},
    {11910, "open save screen", nullptr, cwWindow},
    {11930, "allow or forbid saving", nullptr, cwNone},
    {11950, "open main menu", nullptr, cwWindow},
    {11960, "allow or forbid main menu", nullptr, cwNone},
    {12010, "conditional branch", CmdConditionalBranch, cwNone},
    {12110, "label", CmdNothing, cwNone},
    {12120, "jump to label", CmdJumpToLabel, cwNone},
    {12210, "loop start", CmdNothing, cwNone},
    {12220, "break loop", CmdBreakLoop, cwNone},
    {12310, "end event processing", CmdEndEvent, cwNone},
    {12320, "erase event", CmdEraseEvent, cwNone},
    {12330, "call event", CmdCallEvent, cwNone},
    {12410, "comment (with continuation lines 22410)", CmdComment, cwNone},
    {12420, "game over", nullptr, cwWindow},
    {12510, "return to title", nullptr, cwWindow},
    {13110, "change monster HP", nullptr, cwNone},
    {13120, "change monster SP", nullptr, cwNone},
    {13130, "change monster condition", nullptr, cwNone},
    {13150, "reveal hidden monster", nullptr, cwNone},
    {13210, "change battle background", nullptr, cwNone},
    {13260, "show battle animation in battle", nullptr, cwNone},
    {13310, "battle conditional branch", nullptr, cwNone},
    {13410, "end battle", nullptr, cwNone},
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
    for (size_t i = 1; i < kRows.size(); ++i) {
        if (kRows[i - 1].code >= kRows[i].code) return false;
    }
    return true;
}
static_assert(Ascending(), "command rows must be in ascending code order");

}  // namespace

std::span<const TCommandRow> CommandTable() {
    return kRows;
}

const TCommandRow* FindCommand(int32_t code) {
    const auto it =
        std::lower_bound(kRows.begin(), kRows.end(), code,
                         [](const TCommandRow& row, int32_t c) { return row.code < c; });
    return it != kRows.end() && it->code == code ? &*it : nullptr;
}

}  // namespace zan
