// The error a music or sound file raises when it cannot be decoded.
#pragma once

#include <stdexcept>
#include <string>

namespace zan {

class EAudioFormatError : public std::runtime_error {
public:
    explicit EAudioFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zan
