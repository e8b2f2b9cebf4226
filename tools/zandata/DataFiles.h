// The data tool's file kinds: recognising a file by its signature, dumping and building it.
#pragma once

#include <string>
#include <string_view>

#include "data/StreamUtils.h"
#include "data/json/TJsonTextCodec.h"

namespace zan {

// Whether a file was in the writer's own form (writing what was read gives its bytes again),
// and what the writer does otherwise.
struct TDumpReport {
    bool writerForm = true;
    TReadNotes notes;
    int64_t shortenedSets = 0;  // condition and attribute set entries the writer drops
};

// One JSON document for a data file's bytes; EStreamReadError for unknown or broken data.
std::string DumpDataFile(std::string_view bytes, TJsonTextCodec& cp, TDumpReport* report = nullptr);
// Lines saying what a build of the dump changes, or nothing for a file in the writer's form.
std::string DescribeNormalisation(const TDumpReport& report);
// The binary file for a JSON document (its "kind" decides which file). Takes the text so that
// it can be freed once parsed.
std::string BuildDataFile(std::string json, TJsonTextCodec& cp);

}  // namespace zan
