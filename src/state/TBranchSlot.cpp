// A command's answer slot.
#include "state/TBranchSlot.h"

namespace zan {

// Writing grows the frame's bytes with zeros up to the index, while reading past their end gives 0
// and leaves the size alone.
void TBranchSlot::Write(uint8_t value) const {
    if (auto bytes = bytes_.lock()) {
        if (bytes->size() <= static_cast<size_t>(index_)) bytes->resize(index_ + 1, 0);
        (*bytes)[index_] = value;
    }
}

int TBranchSlot::Read() const {
    if (auto bytes = bytes_.lock()) {
        return static_cast<size_t>(index_) < bytes->size() ? (*bytes)[index_] : 0;
    }
    return -1;
}

}  // namespace zan
