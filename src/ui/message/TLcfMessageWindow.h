// The message window: the one window that types event messages, choices, number input and the
// inn offer, and the pages of pooled system messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/TBranchSlot.h"
#include "ui/TLcfWindow.h"
#include "ui/window/TLcfGoldWindow.h"

namespace zan {

class TLcfMessagePool;

class TLcfMessageWindow : public TLcfWindow {
public:
    static constexpr int kMaxLines = 4;

    explicit TLcfMessageWindow(TGameContext& game);

    // Clears the window for a new message and sets it up where the options place it.
    void Prepare();
    // Expands and appends a line; ignored when four are held.
    void AddLine(std::string_view text);
    // Prepares the window and moves the next page of the pool into it: up to four lines, an empty
    // text ending a page that has lines and dropped otherwise. False when the page had none.
    bool TakePoolPage(TLcfMessagePool& pool);
    // A choice below the lines (the first one also fixes where the choices start).
    void AddChoiceLine(std::string_view text);
    int32_t LineCount() const { return static_cast<int32_t>(lines.size()); }
    int32_t ChoiceCount() const { return choiceCount_; }
    // Every line has been typed.
    bool AllTyped() const { return currentLine_ >= LineCount(); }
    // Choices answer into `slot`; cancel setting 0 ignores the cancel key, n answers n - 1.
    void SetChoiceAnswer(int32_t cancel, TBranchSlot slot);
    // A number of `digits` digits, stored into `variable` when confirmed.
    void StartNumberInput(int32_t digits, int32_t variable);
    void ShowMoneyWindow();
    // The close began in this frame of the game (a pooled page may reuse the window at once).
    bool ClosingBeganThisFrame();

    TRect CursorRect(int n) const override;
    TRect ContentsRect(int n) const override;
    void Hide() override;
    void Close() override;
    void Update() override;
    void Draw() override;

    std::vector<std::string> lines;
    int32_t effectivePosition = 2;
    int32_t color = 0;
    int32_t speed = 1;
    int32_t waitCounter = 0;
    bool keyWait = false;
    bool closeWithoutKey = false;
    int32_t cancelSetting = 0;
    TBranchSlot resultSlot;
    int32_t numberValue = 0;
    int32_t digitCount = 0;
    int32_t numberVariable = 0;
    bool innPending = false;
    int32_t innPrice = 0;
    // The inn's answer: the interpreter reads it once the window is gone.
    TBranchSlot innSlot;
    bool reused = false;
    // Stands in for the money window until the common money window joins.
    TLcfGoldWindow moneyWindow;

private:
    // Types what the frame allows; false when typing stopped for this frame.
    void Type();
    // Control codes at the position; false when they stop typing for this frame.
    bool ControlCodes(const std::string& line, bool& fast, bool& drawBackslash);
    // Ends the current line; true when it was the last one.
    bool NextLine();
    void Answer();
    void NumberInput();
    bool FaceVisible();
    bool FaceOnLeft();
    int TextLeft();

    int32_t currentLine_ = 0;
    size_t position_ = 0;
    int32_t xOffset_ = 0;
    int32_t choiceCount_ = 0;
    int32_t closeFrame_ = -1;
};

}  // namespace zan
