// What the benchmarks share: a loud stop for input that is missing or work that did not happen,
// and the reference of reading files as cat reads them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zan {

// Stops the run loudly: a benchmark whose input is missing or whose work did not happen must not
// report a time.
inline void Require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error("benchmark input broken: " + what);
}

// The names under a folder, as paths.
inline std::vector<std::string> PathsIn(const std::string& folder,
                                        const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(folder + "/" + name);
    return paths;
}

inline int64_t TotalBytes(const std::vector<std::string>& paths) {
    int64_t total = 0;
    for (const std::string& path : paths) {
        total += static_cast<int64_t>(std::filesystem::file_size(path));
    }
    return total;
}

// Reads the files through one small buffer, as cat does; fails unless `expected` bytes came.
inline void ReadAsCatDoes(const std::vector<std::string>& paths, int64_t expected) {
    static char buffer[1 << 16];
    int64_t read = 0;
    for (const std::string& path : paths) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        Require(file != nullptr, path);
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            read += static_cast<int64_t>(n);
        std::fclose(file);
    }
    Require(read == expected, "the files' bytes");
}

}  // namespace zan
