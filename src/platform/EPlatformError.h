// The error a backend raises when the operating system refuses a service the player needs.
#pragma once

#include <stdexcept>
#include <string>

namespace zan {

class EPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zan
