// Pictures built into the program, found by name and kind (the program registers them at start).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zan {

inline constexpr const char* kBitmapResource = "BITMAP";  // any picture file the readers take
inline constexpr const char* kXyzResource = "XYZ";        // an XYZ picture

// Makes bytes (which must outlive every use) available under name and kind; a later
// registration of the same name and kind replaces the earlier one.
void RegisterPictureResource(const std::string& name, const std::string& kind,
                             std::span<const std::uint8_t> bytes);
// The bytes of a registered picture; "Resource %s not found" when there is none.
std::span<const std::uint8_t> FindPictureResource(const std::string& name, const std::string& kind);

}  // namespace zan
