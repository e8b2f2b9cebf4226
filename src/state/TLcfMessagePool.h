// The message pool: a first-in, first-out queue of texts (battle results, level-ups) that the
// foreground interpreter shows page by page.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace zan {

class TLcfMessagePool {
public:
    int32_t Count() const { return static_cast<int32_t>(texts_.size()); }
    void Clear() { texts_.clear(); }
    void Add(std::string text) { texts_.push_back(std::move(text)); }
    // Removes and returns the first text; empty when the pool is.
    std::string Take() {
        if (texts_.empty()) return {};
        std::string text = std::move(texts_.front());
        texts_.pop_front();
        return text;
    }

private:
    std::deque<std::string> texts_;
};

}  // namespace zan
