// A zlib decompressor that is always ended ("Zlib Error" when it cannot start).
#pragma once

#include <zlib.h>

#include "graphics/VeloraErrors.h"

namespace zan {

struct TInflater {
    z_stream z{};
    TInflater() {
        if (inflateInit(&z) != Z_OK) throw EVeloraError(kZlibError);
    }
    ~TInflater() { inflateEnd(&z); }
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;
};

}  // namespace zan
