// libFuzzer entry shared by the picture-reader targets; PICTURE_READER names the reader.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "graphics/TVeloraSheet.h"
#include "graphics/VeloraPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const zan::TBitmap bitmap = zan::PICTURE_READER(std::span<const std::uint8_t>(data, size));
        // A decoded picture must also survive becoming a sheet.
        zan::TVeloraSheet sheet;
        sheet.autoSize = true;
        if (bitmap.bitsPerPixel == 8) sheet.LoadFromBitmap(bitmap, 0, 0);
    } catch (const std::exception&) {
        // Refusals are expected; only crashes, hangs and sanitizer reports matter.
    }
    return 0;
}
