// The one random generator of the program, seeded at start-up.
#pragma once

#include <cstdint>
#include <random>

namespace zan {

class TRandom {
public:
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // A uniform integer from 0 to n - 1; 0 when n is 0 or less.
    int Next(int n) {
        if (n <= 1) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(engine_);
    }

private:
    std::mt19937 engine_{0};
};

}  // namespace zan
