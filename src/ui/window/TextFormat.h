// Numbers as the windows show them: a printf-style format with one or two integers.
#pragma once

#include <cstdio>
#include <string>

namespace zan {

inline std::string FormatNumbers(const char* format, int a, int b = 0) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace zan
