// Exceptions of the drawing library; what() is the fixed message text.
#pragma once

#include <stdexcept>
#include <string>

namespace zan {

// A plain failure of the drawing library ("Zlib Error", "A bitmap is empty", ...).
class EVeloraError : public std::runtime_error {
public:
    explicit EVeloraError(const std::string& message) : std::runtime_error(message) {}
};

// A picture file whose content cannot be decoded ("Invalid PNG Image", ...).
class EVeloraInvalidGraphic : public EVeloraError {
public:
    explicit EVeloraInvalidGraphic(const std::string& message) : EVeloraError(message) {}
};

inline constexpr const char* kInvalidXyz = "Invalid XYZ Image";
inline constexpr const char* kInvalidPng = "Invalid PNG Image";
inline constexpr const char* kUnsupportedPng = "Unsupported PNG Image";
inline constexpr const char* kInvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* kZlibError = "Zlib Error";
inline constexpr const char* kBitmapEmpty = "A bitmap is empty";
inline constexpr const char* kImageFormatIllegal = "An image format is illegal";

}  // namespace zan
