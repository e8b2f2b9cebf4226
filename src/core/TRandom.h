// The one random generator of the program, seeded at start-up. The engine's output sequence is
// fixed by the C++ standard and the mapping onto a range is our own, so a seed gives the same
// draws with any standard library.
#pragma once

#include <cstdint>
#include <random>

namespace zan {

class TRandom {
public:
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // A uniform integer from 0 to n - 1; 0 when n is 1 or less.
    int Next(int n) {
        if (n <= 1) return 0;
        // Multiply-and-shift with rejection of the few low products that would favour some values.
        const std::uint32_t range = static_cast<std::uint32_t>(n);
        const std::uint32_t threshold = static_cast<std::uint32_t>(-range) % range;
        for (;;) {
            const std::uint64_t product = std::uint64_t{engine_()} * range;
            if (static_cast<std::uint32_t>(product) >= threshold) {
                return static_cast<int>(product >> 32);
            }
        }
    }

private:
    std::mt19937 engine_{0};
};

}  // namespace zan
