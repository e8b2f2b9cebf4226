// A key set written as a list of keys, for tests that hold keys.
#pragma once

#include <initializer_list>

#include "platform/TKey.h"

namespace zan {

inline TKeySet Keys(std::initializer_list<TKey> keys) {
    TKeySet set;
    for (TKey key : keys) set.Set(key);
    return set;
}

}  // namespace zan
