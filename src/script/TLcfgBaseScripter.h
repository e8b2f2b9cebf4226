// The shared core of the three interpreters: the frame stack, the flags of what it waits for, and
// executing one command.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "data/TCatalogBaseItem.h"
#include "script/TLcfgScriptData.h"

namespace zan {

class TGameContext;

// The call that would push frame 1002.
class EScriptCallLimit : public std::runtime_error {
public:
    EScriptCallLimit() : std::runtime_error("Events Call Limit Exceeded") {}
};

class TLcfgBaseScripter : public TCatalogBaseItem {
public:
    // Frames a call may find on the stack; one more call raises EScriptCallLimit.
    static constexpr int32_t kMaxFramesBeforeCall = 1000;
    // Commands one step may execute in a frame, so a loop without a wait cannot hang the game.
    static constexpr int kCommandsPerFrame = 10000;

    void DescribeChunk(int32_t chunkId, TCatalogVarData& d, bool forReading) override;
    void Reset() override;
    // The record, then the key-input variable made whole again (see keyInputVariable).
    void LoadFromStream(TReadStream& stream) override;

    // Reset, then one frame with a copy of `commands`.
    void Start(int32_t ownerEventId, const TLcfEventScriptList& commands);
    // Pushes a frame with a copy of `commands` on top (EScriptCallLimit when the stack is full).
    TLcfgScriptData& Push(int32_t ownerEventId, const TLcfEventScriptList& commands);
    bool IsRunning() const { return stack.Count() > 0; }
    int32_t FrameCount() const { return stack.Count(); }
    // The executing frame; the stack must not be empty.
    TLcfgScriptData& Top() const { return *stack.ItemAt(stack.Count() - 1); }

    // One command of the top frame: true when it made progress (possibly only a skip), false
    // when it is blocked and must be tried again next frame.
    bool ExecuteOne(TGameContext& game);
    // Removes the top frame (the parallel kind loops instead).
    virtual void EndTopFrame(TGameContext& game);

    // Reads a saved interpreter. Its chunks are taken only when `mapUnchanged` (the map file is
    // the one it was saved with: its frames refer to that map's events and pages); otherwise it
    // stays reset. Either way the record is read whole, so a broken one still raises.
    void LoadSaved(TReadStream& stream, bool mapUnchanged);

    // After a map change: no frame refers to an event of the old map any more.
    void ForgetOwnerEvents();

    // Moves the top frame's program counter past the block body that starts after the line at
    // `index`: to the next line of that line's indent.
    void SkipBlock(int32_t index);

    TLcfgScriptDataList stack;
    uint8_t awaitingMessage = 0;
    uint8_t endOnEscape = 0;
    uint8_t awaitingMoves = 0;
    uint8_t awaitingKey = 0;
    // The whole number in play; a save keeps only its low 8 bits, so a saved interpreter that
    // waits for a key takes the number again from the key-input command it stopped after.
    int32_t keyInputVariable = 0;
    uint8_t keyInputDirections = 0;
    uint8_t keyInputDecision = 0;
    uint8_t keyInputCancel = 0;
    int32_t waitCounter = 0;

protected:
    // The code of the key-input command.
    static constexpr int32_t kKeyInputCode = 11610;

    // The shared part of ending the top frame.
    void RemoveTopFrame(TGameContext& game);
    // Pending waits (inn, moves, key); false while one still holds.
    bool PendingWaitsDone(TGameContext& game);

private:
    // Chunk 22: the low 8 bits of keyInputVariable.
    uint8_t savedKeyInputVariable_ = 0;
};

// Key codes of the key-input command: 1 down, 2 left, 3 right, 4 up, 5 decision, 6 cancel.
int KeyInputCode(uint16_t buttons, bool directions, bool decision, bool cancel, bool pressedForm);

}  // namespace zan
