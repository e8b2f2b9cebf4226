// The data tool's file kinds: recognising a file by its signature, dumping and building it.
#pragma once

#include <string>
#include <string_view>

#include "data/json/TJsonTextCodec.h"

namespace zan {

// One JSON document for a data file's bytes; EStreamReadError for unknown or broken data.
std::string DumpDataFile(std::string_view bytes, TJsonTextCodec& cp);
// The binary file for a JSON document (its "kind" decides which file).
std::string BuildDataFile(std::string_view json, TJsonTextCodec& cp);

}  // namespace zan
