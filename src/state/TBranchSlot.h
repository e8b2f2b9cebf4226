// Where a command that offers alternatives (choices, battle, shop, inn) has its answer written:
// the branch byte of one indent in the frame that issued it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zan {

// The byte is reached through a weak handle, so an answer that arrives after its frame has
// ended goes nowhere.
class TBranchSlot {
public:
    TBranchSlot() = default;
    TBranchSlot(const std::shared_ptr<std::vector<uint8_t>>& bytes, int32_t index)
        : bytes_(bytes), index_(index) {}

    bool IsSet() const { return !bytes_.expired(); }
    void Write(uint8_t value) const;
    // The byte's value, or -1 when its frame is gone.
    int Read() const;

private:
    std::weak_ptr<std::vector<uint8_t>> bytes_;
    int32_t index_ = 0;
};

}  // namespace zan
