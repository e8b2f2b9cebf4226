// The message family: each command hands its text to the message window and waits for it.
#include "script/commands/MessageCommands.h"

#include "context/TGameContext.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfVocabulary.h"
#include "party/TScriptState.h"
#include "script/TLcfgBaseScripter.h"
#include "ui/message/TLcfMessageWindow.h"

namespace zan {

namespace {

// Feeds messages, choices, number inputs and inn offers to the one message window. A handler
// prepares the window, adds its lines and sets awaitingMessage, so the script pauses while the
// player reads or answers. A choice's answer goes into the branch slot of the command's indent,
// where the case lines look for it. A message also takes in its continuation lines, and a choice
// or number input right behind it if there is room in four lines.
constexpr int32_t kMessageMore = 20110;
constexpr int32_t kChoices = 10140;
constexpr int32_t kChoiceCase = 20140;
constexpr int32_t kNumberInput = 10150;
constexpr int32_t kCancelCase = 5;

// A choice or number input opens its own window unless it joins the message on screen.
void PrepareUnlessShown(TGameContext& game) {
    TLcfMessageWindow& window = game.messageWindow();
    // A closing window counts as gone and is prepared anew.
    if (!window.IsShown() || window.IsClosing()) {
        SetEventMessage(game, true);
        window.Prepare();
    }
}

// The answers the choices at `index` show: their case lines, less the cancel case.
int32_t ShownChoices(const TLcfgScriptData& frame, int32_t index) {
    const TLcfEventScriptLine& choices = frame.LineAt(index);
    int32_t count = 0;
    for (int32_t at = index + 1; at < frame.LineCount(); ++at) {
        const TLcfEventScriptLine& line = frame.LineAt(at);
        // Lines of other indents belong to the bodies of the cases. The first line of the same
        // indent that is not a case ends the block.
        if (line.indent != choices.indent) continue;
        if (line.code != kChoiceCase) break;
        ++count;
    }
    // The cancel case has a case line but no visible answer: three choices with a cancel case make
    // four case lines and count as 3.
    if (choices.ParamAt(0) == kCancelCase) --count;
    return count;
}

// Takes the line's index instead of using the running line, so CmdShowMessage can run the choices
// that follow it.
void ShowChoicesAt(TScriptCall& call, int32_t index) {
    TGameContext& game = call.game;
    TLcfMessageWindow& window = game.messageWindow();
    const TLcfEventScriptLine& choices = call.frame.LineAt(index);
    PrepareUnlessShown(game);
    int32_t cancel = choices.ParamAt(0);
    if (cancel < 0 || cancel > kCancelCase) cancel = 0;
    for (int32_t at = index + 1; at < call.frame.LineCount(); ++at) {
        const TLcfEventScriptLine& line = call.frame.LineAt(at);
        if (line.indent != choices.indent) continue;
        // Only answers 0 to 3 are shown; a case line with a higher number ends the list.
        if (line.code != kChoiceCase || line.ParamAt(0) > 3) break;
        window.AddChoiceLine(line.text);
    }
    call.scripter.awaitingMessage = 1;
    // The slot is that of the choices' own indent, the one CaseLine reads later.
    window.SetChoiceAnswer(cancel, call.frame.SlotOf(choices.indent));
}

void NumberInputAt(TScriptCall& call, int32_t index) {
    const TLcfEventScriptLine& line = call.frame.LineAt(index);
    PrepareUnlessShown(call.game);
    call.game.messageWindow().StartNumberInput(line.ParamAt(0), line.ParamAt(1));
    call.scripter.awaitingMessage = 1;
}

}  // namespace

void CmdShowMessage(TScriptCall& call) {
    TGameContext& game = call.game;
    TLcfMessageWindow& window = game.messageWindow();
    TLcfgScriptData& frame = call.frame;
    // A message prepares the window each time, whereas choices and number inputs may join one on
    // screen.
    SetEventMessage(game, true);
    window.Prepare();
    window.AddLine(call.line.text);
    while (frame.LineAt(frame.programCounter).code == kMessageMore &&
           frame.programCounter < frame.LineCount()) {
        window.AddLine(frame.LineAt(frame.programCounter).text);
        // Moves the counter past each line taken in, so that it is not run again by itself.
        ++frame.programCounter;
    }
    call.scripter.awaitingMessage = 1;
    const int32_t next = frame.programCounter;
    const int32_t code = frame.LineAt(next).code;
    // Both must fit in four lines: a message of 2 lines takes up to 2 choices with it. With 3
    // lines and 2 choices the sum is 5, and the choices run as their own command afterwards.
    if (code == kChoices && ShownChoices(frame, next) + window.LineCount() <= 4) {
        ++frame.programCounter;
        ShowChoicesAt(call, next);
    } else if (code == kNumberInput && window.LineCount() < 4) {
        ++frame.programCounter;
        NumberInputAt(call, next);
    }
}

void CmdMessageOptions(TScriptCall& call) {
    // Starts from the current options, so those not set here keep their values.
    TScriptMessageOptions options = ScriptMessageOptions(call.game);
    options.transparent = call.P(0);
    options.position = call.P(1);
    options.autoPosition = call.P(2) != 0;
    options.eventsMove = call.P(3) != 0;
    SetScriptMessageOptions(call.game, options);
}

void CmdFaceGraphic(TScriptCall& call) {
    SetFace(call.game, call.line.text, call.P(0), call.P(1) != 0, call.P(2) != 0);
}

void CmdShowChoices(TScriptCall& call) {
    ShowChoicesAt(call, call.index);
}

void CmdNumberInput(TScriptCall& call) {
    NumberInputAt(call, call.index);
}

void CmdInn(TScriptCall& call) {
    TGameContext& game = call.game;
    TLcfMessageWindow& window = game.messageWindow();
    // A negative price would pay the party for staying; it counts as free.
    const int32_t price = std::max(call.P(1), 0);
    const TBranchSlot slot = call.frame.SlotOf(call.line.indent);
    if (price == 0) {
        // A free stay asks nothing: answer 0 is written straight into the block's byte, and
        // awaitingMessage is left alone.
        call.frame.Branch(call.line.indent) = 0;
        window.innPending = true;
        window.innPrice = 0;
        window.innSlot = slot;
        return;
    }
    const TLcfVocabulary& words = game.database().vocabulary;
    const TLcfVocabularyInn* texts = words.InnTexts(call.P(0));
    // An unknown kind of inn falls back to the texts of kind 0.
    if (!texts) texts = words.InnTexts(0);
    SetEventMessage(game, true);
    window.Prepare();
    window.AddLine("\\$" + texts->greeting1 + '\x01' + std::to_string(price) + words.moneyUnit +
                   texts->greeting2);
    // The third greeting is optional, and an empty one would waste a line of the window.
    if (!texts->greeting3.empty()) window.AddLine(texts->greeting3);
    // Only the colour code tells that the money falls short: with 80 in hand and a price of 100
    // the line starts with \C[3], but it is still added.
    window.AddChoiceLine((Money(game) < price ? "\\C[3]" : "\\C[0]") + texts->stayCommand);
    window.AddChoiceLine("\\C[0]" + texts->leaveCommand);
    window.SetChoiceAnswer(2, slot);
    // The same three fields are set as for a free stay, so the window holds the price and the slot
    // in both cases.
    window.innPending = true;
    window.innPrice = price;
    window.innSlot = slot;
    call.scripter.awaitingMessage = 1;
}

}  // namespace zan
