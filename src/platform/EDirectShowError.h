// A movie that cannot be played: the movie player's result code, and the message that names it.
#pragma once

#include <stdexcept>
#include <string>

namespace zan {

class EDirectShowError : public std::runtime_error {
public:
    // `reason` is the decoder's own text for `code`.
    EDirectShowError(int code, const std::string& reason)
        : std::runtime_error("DirectShow Error(" + reason + ")"), code_(code) {}

    int code() const { return code_; }

private:
    int code_;
};

}  // namespace zan
