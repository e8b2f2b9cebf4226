// The message window: placing it, expanding and typing its lines, and taking the answer.
#include "ui/message/TLcfMessageWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "field/TLcfgParty.h"
#include "graphics/TVeloraBoard.h"
#include "party/TScriptState.h"
#include "state/TLcfMessagePool.h"
#include "state/TLcfgSaveData.h"
#include "state/TLcfgSystem.h"
#include "ui/TCodePage.h"
#include "ui/TLcfSystemGraphic.h"
#include "ui/message/TLcfMessageText.h"

namespace zan {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 80;
constexpr int kMaxDigits = 9;  // the largest number that still fits a variable

// True when at least one button of the mask was pressed, so two buttons can be tested together.
bool Pressed(TGameContext& game, uint16_t buttons) {
    return (game.input().pressedButtons & buttons) != 0;
}

}  // namespace

TLcfMessageWindow::TLcfMessageWindow(TGameContext& game) : TLcfWindow(game), moneyWindow(game) {}

bool TLcfMessageWindow::FaceVisible() {
    return ScriptFace(game()).visible;
}

bool TLcfMessageWindow::FaceOnLeft() {
    const TScriptFace face = ScriptFace(game());
    return face.visible && !face.right;
}

// A face on the left is drawn from x 16, so the text starts at 80 to stay beside it; a face on the
// right leaves the start at 8.
int TLcfMessageWindow::TextLeft() {
    return FaceOnLeft() ? 80 : 8;
}

// Starts a page from a clean state. It drops lines, choices and number entry, so those must be
// added after this call.
void TLcfMessageWindow::Prepare() {
    TGameContext& game = this->game();
    columns = 1;
    if (game.state().system.sceneNumber != scField) {
        effectivePosition = 2;
        windowTransparent = false;
        Setup(0, 160, false, kHeight, kWidth);
    } else {
        const TScriptMessageOptions options = ScriptMessageOptions(game);
        effectivePosition = std::clamp(options.position, 0, 2);
        // The hero's height on screen overrides the chosen position: up to 112 the window goes to
        // the bottom, above 151 to the top. From 113 to 151 the chosen position stays.
        if (options.autoPosition) {
            const int32_t heroY = game.state().party.ScreenY();
            if (heroY <= 112) {
                effectivePosition = 2;
            } else if (heroY > 151) {
                effectivePosition = 0;
            }
        }
        windowTransparent = options.transparent == 1;
        // Positions 0, 1 and 2 give tops 0, 80 and 160. Only the first page asks for the opening
        // animation; reused then stays set until Hide clears it.
        Setup(0, 80 * effectivePosition, !reused, kHeight, kWidth);
        reused = true;
    }
    lines.clear();
    itemCount = 0;
    choiceCount_ = 0;
    leftMargin = 14;
    cursorWidth = width - 28;
    position_ = 0;
    xOffset_ = 0;
    currentLine_ = 0;
    color = 0;
    speed = 1;
    waitCounter = 0;
    keyWait = false;
    closeWithoutKey = false;
    cancelSetting = 0;
    resultSlot = {};
    numberValue = 0;
    digitCount = 0;
    numberVariable = 0;
    innPending = false;
}

// Fills one page from the pool. An empty text ends the page once it holds a line, while empty
// texts before the first line are dropped. Returns false when the pool gave no line.
bool TLcfMessageWindow::TakePoolPage(TLcfMessagePool& pool) {
    Prepare();
    while (LineCount() < kMaxLines && pool.Count() > 0) {
        const std::string text = pool.Take();
        if (text.empty()) {
            if (LineCount() > 0) break;
            continue;
        }
        AddLine(text);
    }
    return LineCount() > 0;
}

void TLcfMessageWindow::AddLine(std::string_view text) {
    if (LineCount() >= kMaxLines) return;
    // Tests the raw text, so a page that begins with this code opens the money window as it is
    // added, before typing reaches the code.
    if (lines.empty() && text.starts_with("\\$")) ShowMoneyWindow();
    TGameContext& game = this->game();
    // The values are read now, once; a variable that changes while the page is being typed does
    // not alter the line.
    const TMessageExpansion with{
        game.codePage(),
        [&game](int32_t actor) { return ActorName(game, actor); },
        [&game](int32_t variable) { return Variable(game, variable); },
    };
    lines.push_back(ExpandMessageText(text, with));
}

void TLcfMessageWindow::AddChoiceLine(std::string_view text) {
    // Must be computed before AddLine raises the line count. With two text lines above, the first
    // choice gets a top margin of 40, the height of the third line.
    if (choiceCount_ == 0) {
        topMargin = 16 * LineCount() + 8;
    }
    AddLine("  " + std::string(text));
    ++choiceCount_;
    itemCount = choiceCount_;
}

// A cancel value of 0 means the choice cannot be cancelled; any other value n writes n - 1 to the
// slot.
void TLcfMessageWindow::SetChoiceAnswer(int32_t cancel, TBranchSlot slot) {
    cancelSetting = cancel;
    resultSlot = std::move(slot);
}

void TLcfMessageWindow::StartNumberInput(int32_t digits, int32_t variable) {
    digitCount = std::clamp(digits, 0, kMaxDigits);
    numberVariable = variable;
    numberValue = 0;
}

void TLcfMessageWindow::ShowMoneyWindow() {
    if (game().state().system.sceneNumber != scField) return;
    if (moneyWindow.IsOpen()) return;
    // Placed at the edge away from a message at the top: 208 plus the height of 32 ends at 240.
    // For the other positions it goes to the top.
    const int top = effectivePosition == 0 ? 208 : 0;
    if (moneyWindow.IsClosing() && moneyWindow.closeCounter == 1) {
        moneyWindow.Hide();
        moneyWindow.SetupAndRefresh(232, top, false, 32, 88);
    } else {
        moneyWindow.SetupAndRefresh(232, top, true, 32, 88);
    }
}

// closeFrame_ keeps its value after the window is gone, so it counts only together with IsClosing.
bool TLcfMessageWindow::ClosingBeganThisFrame() {
    return IsClosing() && closeFrame_ == game().state().system.frameCount;
}

// The cursor reaches 4 pixels past the item on both sides. In number entry with margin 20 and
// column width 12, item 2 gives left 40 and width 14, around the digit drawn at 44.
TRect TLcfMessageWindow::CursorRect(int n) const {
    const int left = (n % columns) * columnWidth + leftMargin - 4;
    const int top = (n / columns - topRow) * 16 + topMargin;
    return RectOfSize(left, top, cursorWidth + 8, 16);
}

TRect TLcfMessageWindow::ContentsRect(int n) const {
    // The lines are typed straight into the contents, which never scroll.
    return CursorRect(n);
}

void TLcfMessageWindow::Hide() {
    lines.clear();
    moneyWindow.Hide();
    // The next page in the field then opens with the animation again.
    reused = false;
    TLcfWindow::Hide();
}

void TLcfMessageWindow::Close() {
    moneyWindow.Close();
    // In battle the window vanishes at once, so no closing phase runs and closeFrame_ is not set.
    if (game().state().system.sceneNumber == scBattle) {
        Hide();
        return;
    }
    if (!IsShown()) return;
    TLcfWindow::Close();
    closeFrame_ = game().state().system.frameCount;
}

// Moves typing to the start of the next line. Returns true after the last line, when it also
// restarts the arrow's blinking and hands any choices to the cursor.
bool TLcfMessageWindow::NextLine() {
    ++currentLine_;
    position_ = 0;
    xOffset_ = 0;
    if (currentLine_ < LineCount()) return false;
    frameCounter = 0;
    if (choiceCount_ > 0) {
        // The cursor bar must not cover the face. With the margins of CursorRect it spans 82 to
        // 310 beside a left face and 10 to 238 beside a right one.
        if (FaceVisible()) {
            cursorWidth = width - 100;
            leftMargin = FaceOnLeft() ? 86 : 14;
        }
        SetCursorActive(true);
        // Holds Answer back for one more update after the choices become active.
        waitCounter = 1;
    }
    return true;
}

// Runs the codes at position_. Returns true when Type can go on, at a character, a literal
// backslash or the line's end, and false when a code has used up this update.
bool TLcfMessageWindow::ControlCodes(const std::string& line, bool& fast, bool& drawBackslash) {
    while (position_ < line.size() && line[position_] == '\\') {
        if (position_ + 1 >= line.size()) {
            // A backslash that ends the line stands for nothing.
            position_ = line.size();
            return true;
        }
        const char letter =
            static_cast<char>(std::toupper(static_cast<unsigned char>(line[position_ + 1])));
        // Colour and speed take no typing time. A missing number reads as -1, which leaves the
        // colour unchanged but sets the speed to 1.
        if (letter == 'C' || letter == 'S') {
            size_t at = position_ + 2;
            const int32_t n = ReadCodeNumber(line, at);
            if (letter == 'C' && n >= 0 && n < 20) color = n;
            if (letter == 'S') speed = std::clamp(n, 1, 20);
            position_ = at;
            continue;
        }
        // position_ stays on the first backslash; Type draws one and steps over both.
        if (letter == '\\') {
            drawBackslash = true;
            return true;
        }
        switch (letter) {
            case '!':
                keyWait = true;
                break;
            case '$':
                ShowMoneyWindow();
                break;
            case '.':
                if (!fast) waitCounter = 15;
                break;
            case '|':
                if (!fast) waitCounter = 60;
                break;
            case '<':
                fast = false;
                break;
            case '>':
                fast = true;
                break;
            case '^':
                closeWithoutKey = true;
                break;
            default:
                break;
        }
        if (keyWait) frameCounter = 0;
        // Steps over the backslash and the whole character after it, so an unknown code with a
        // two-byte character is not cut in half.
        position_ += 1 + std::max<size_t>(1, game().codePage().CharLength(line, position_ + 1));
        if (!fast) {
            // Keeps the longer wait: at speed 5 a plain code waits 4 updates, while a pause of 15
            // stays 15.
            waitCounter = std::max(waitCounter, speed - 1);
            return false;
        }
    }
    return true;
}

// Types one step per update, or runs on without a pause while fast is set. position_, xOffset_ and
// currentLine_ carry the place over to the next update.
void TLcfMessageWindow::Type() {
    TGameContext& game = this->game();
    const TCodePage& codePage = game.codePage();
    const bool shift = game.testPlay() && (game.input().heldButtons & btShift);
    bool fast = shift;
    while (currentLine_ < LineCount()) {
        const std::string& line = lines[static_cast<size_t>(currentLine_)];
        bool backslash = false;
        if (!ControlCodes(line, fast, backslash)) return;
        if (position_ >= line.size()) {
            if (NextLine()) return;
            // Fast typing set by a code ends with its line; only Shift held in test play lasts
            // across lines.
            fast = shift;
            continue;
        }
        std::string step;
        size_t consumed = 0;
        if (backslash) {
            step = "\\";
            consumed = 2;
        } else if (codePage.CharLength(line, position_) == 2) {
            consumed = 2;
        } else if (position_ + 1 >= line.size()) {
            consumed = 1;
        } else {
            const char first = line[position_];
            const char second = line[position_ + 1];
            // At speed 1 two single-byte characters are typed together. Only one is taken when the
            // second begins a two-byte character, a code or a "$" pair, since those must stay
            // whole: "a$$" is typed as "a", then "$$".
            const bool reduce = codePage.CharLength(line, position_ + 1) == 2 || second == '\\' ||
                                (second == '$' && first != '$') || (speed > 1 && first != '$');
            consumed = reduce ? 1 : 2;
        }
        if (!backslash) step = line.substr(position_, consumed);

        const int limit = FaceVisible() ? 226 : 298;
        // Text past the limit is not drawn, but it is still consumed, so the line ends normally.
        if (xOffset_ <= limit) {
            DrawText(xOffset_ + TextLeft(), 16 * currentLine_ + 8, true, color, step);
        }
        position_ += consumed;
        // Six pixels per byte: "ab" or one two-byte character advances 12, "$$" only 6, and the
        // byte 1 only 3.
        int advance = 6 * static_cast<int>(step.size());
        if (step == "$$") advance -= 6;
        advance -= 3 * static_cast<int>(std::count(step.begin(), step.end(), '\x01'));
        xOffset_ += advance;
        if (position_ >= line.size()) {
            if (NextLine()) return;
            fast = shift;
        }
        if (fast) continue;
        if (speed >= 2) {
            // Scales with the bytes typed: a two-byte character at speed 4 waits 4 updates, a
            // single byte 2.
            waitCounter = std::max(waitCounter, static_cast<int32_t>(step.size()) * speed / 2);
        }
        return;
    }
}

void TLcfMessageWindow::NumberInput() {
    TGameContext& game = this->game();
    const uint16_t repeat = game.input().repeatButtons;
    if (repeat & (btDown | btUp)) {
        int32_t weight = 1;
        // Place value of the digit under the cursor. With four digits and index 1 the weight is
        // 100, so Up turns 1234 into 1334.
        for (int i = digitCount - 1; i > index; --i) weight *= 10;
        const int32_t digit = numberValue / weight % 10;
        // Adding 9 modulo 10 steps down without going negative. 0 wraps to 9 and 9 to 0, with no
        // carry into the neighbouring digits.
        const int32_t changed = repeat & btDown ? (digit + 9) % 10 : (digit + 1) % 10;
        numberValue += (changed - digit) * weight;
        game.state().system.PlaySystemSound(skCursor);
    }
    if (Pressed(game, btDecision)) {
        game.state().system.PlaySystemSound(skDecision);
        SetVariable(game, numberVariable, numberValue);
        Close();
    }
}

void TLcfMessageWindow::Answer() {
    TGameContext& game = this->game();
    // Number entry starts at the first call after typing is done. The digits form one row below
    // the text, 12 pixels in from where the text starts.
    if (!cursorActive && digitCount > 0) {
        columns = digitCount;
        itemCount = digitCount;
        leftMargin = FaceOnLeft() ? 92 : 20;
        topMargin = 16 * LineCount() + 8;
        cursorWidth = 6;
        columnWidth = 12;
        SetCursorActive(true);
    }
    if (!cursorActive) {
        if (closeWithoutKey || Pressed(game, btDecision | btCancel)) Close();
        return;
    }
    if (digitCount > 0) {
        NumberInput();
        return;
    }
    if (Pressed(game, btDecision)) {
        // When the first choice costs more money than the party has, the buzzer sounds and the
        // window stays open for another answer.
        if (innPending && index == 0 && Money(game) < innPrice) {
            game.state().system.PlaySystemSound(skBuzzer);
            return;
        }
        game.state().system.PlaySystemSound(skDecision);
        resultSlot.Write(static_cast<uint8_t>(index));
        Close();
    } else if (Pressed(game, btCancel) && cancelSetting != 0) {
        game.state().system.PlaySystemSound(skCancel);
        resultSlot.Write(static_cast<uint8_t>(cancelSetting - 1));
        Close();
    }
}

// Each stage holds back the later ones: opening, a running wait, a key wait, typing, and last the
// answer.
void TLcfMessageWindow::Update() {
    if (!IsShown()) return;
    TLcfWindow::Update();
    moneyWindow.Update();
    if (!IsOpen()) return;
    if (waitCounter > 0) {
        --waitCounter;
        return;
    }
    if (keyWait) {
        if (!Pressed(game(), btDecision | btCancel)) return;
        // Typing resumes in this same update.
        keyWait = false;
    }
    if (currentLine_ < LineCount()) {
        Type();
        return;
    }
    Answer();
}

void TLcfMessageWindow::Draw() {
    if (!IsShown()) return;
    if (digitCount > 0 && cursorActive) {
        char digits[16];
        // The precision pads with leading zeros, so 42 in four digits becomes "0042" and each
        // column has its character. Nine digits at most fit the buffer.
        std::snprintf(digits, sizeof digits, "%.*d", static_cast<int>(digitCount), numberValue);
        for (int i = 0; i < digitCount; ++i) {
            contentsSheet.FillRect(ContentsRect(i), 0);
            DrawText(12 * i + leftMargin, 16 * LineCount() + 8, false, 0,
                     std::string_view(digits + i, 1));
        }
        // Copies the finished digits from the contents to the window surface, which must happen
        // before the base class draws it.
        for (int i = 0; i < digitCount; ++i) DrawItemCell(i, i == index);
    }
    TLcfWindow::Draw();
    if (IsOpen()) {
        TGameContext& game = this->game();
        const TScriptFace face = ScriptFace(game);
        if (face.visible && face.sheet) {
            face.sheet->transparent = true;
            game.board().DrawSheet(x + (face.right ? 256 : 16), y + 16, *face.sheet,
                                   face.sheet->Bounds());
        }
        const bool typed = AllTyped();
        // The arrow shows for 20 frames and hides for 20. It appears only where a key press is
        // awaited, not during choices, number entry or a page that closes by itself.
        if (!cursorActive && digitCount == 0 && (frameCounter / 20) % 2 == 0 &&
            (keyWait || typed) && !closeWithoutKey) {
            systemGraphic().DrawMoreBelowArrow(game.board(), x + width / 2 - 8, y + height - 8);
        }
    }
    moneyWindow.Draw();
}

}  // namespace zan
