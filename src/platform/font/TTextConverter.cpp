// The iconv-backed byte-string converter.
#include "platform/font/TTextConverter.h"

#include <iconv.h>

#include <array>
#include <cerrno>

#include "platform/font/TGlyphSource.h"

namespace zan {

namespace {
// Converts byte strings through one iconv descriptor, opened by the constructor and closed by the
// destructor. Convert resets the descriptor, feeds the input through a small buffer and finally
// flushes it, so calls do not affect each other's result. They do share the descriptor, however,
// and must not overlap on the same object.
iconv_t Handle(void* h) {
    return static_cast<iconv_t>(h);
}
const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);
}  // namespace

TTextConverter::TTextConverter(const std::string& fromSet, const std::string& toSet)
    : handle_(iconv_open(toSet.c_str(), fromSet.c_str())) {
    // Throwing here skips the destructor, so the failed handle is never passed to iconv_close.
    if (Handle(handle_) == kFailed)
        throw EFontError("Unsupported character set conversion " + fromSet + " to " + toSet);
}

TTextConverter::~TTextConverter() {
    iconv_close(Handle(handle_));
}

std::optional<std::string> TTextConverter::Convert(std::string_view input) const {
    iconv_t cd = Handle(handle_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state per call
    std::string out;
    // iconv wants a pointer to non-const input, hence the copy.
    std::string in(input);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    std::array<char, 64> buffer{};
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        // E2BIG only means that the 64 bytes are full: they are already saved, and the loop goes
        // on with the remaining input. Other errors discard everything.
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) return std::nullopt;
    }
    // Without input, iconv writes whatever closing sequence a stateful target set needs.
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
        return std::nullopt;
    out.append(buffer.data(), buffer.size() - outLeft);
    return out;
}

std::optional<char32_t> TTextConverter::SingleCodePoint(const std::string& utf32le) {
    if (utf32le.size() != 4) return std::nullopt;
    char32_t cp = 0;
    // Starts at the highest byte, the last in little-endian order: 42 30 00 00 gives 0x3042.
    for (int i = 3; i >= 0; --i) cp = (cp << 8) | static_cast<unsigned char>(utf32le[i]);
    return cp;
}

}  // namespace zan
