// Reading and writing the database file, table by table.
#include "data/TLcfDataBase.h"

#include <sys/stat.h>

#include <algorithm>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "data/EDataErrors.h"
#include "platform/TMountedArchives.h"

namespace zan {

// Links four tables to the condition and attribute lists, then brings every table to its reset
// state. The links are addresses of members of this same object, so they depend on the database
// staying where it is; the header deletes copying. Loading, writing and resetting all find their
// tables through TableOf.
TLcfDataBase::TLcfDataBase() {
    // Condition and attribute sets are written no longer than the database's lists.
    actors.LimitSetsBy(&conditions, &attributes);
    skills.LimitSetsBy(&conditions, &attributes);
    items.LimitSetsBy(&conditions, &attributes);
    monsters.LimitSetsBy(&conditions, &attributes);
    ResetAll();
}

// The one place that ties a chunk id to a table. A new table needs a case here, and an id above 25
// also needs wider loops in ResetAll and Write. A known id sets exactly one of the two pointers;
// callers test both.
TLcfDataBase::TTable TLcfDataBase::TableOf(int32_t chunkId) {
    switch (chunkId) {
        case 11:
            return {"actors", &actors, nullptr};
        case 12:
            return {"skills", &skills, nullptr};
        case 13:
            return {"items", &items, nullptr};
        case 14:
            return {"monsters", &monsters, nullptr};
        case 15:
            return {"troops", &troops, nullptr};
        case 16:
            return {"terrains", &terrains, nullptr};
        case 17:
            return {"attributes", &attributes, nullptr};
        case 18:
            return {"conditions", &conditions, nullptr};
        case 19:
            return {"battleAnimations", &battleAnimations, nullptr};
        case 20:
            return {"chipsets", &chipsets, nullptr};
        case 21:
            return {"vocabulary", nullptr, &vocabulary};
        case 22:
            return {"system", nullptr, &system};
        case 23:
            return {"switches", &switches, nullptr};
        case 24:
            return {"variables", &variables, nullptr};
        case 25:
            return {"commonEvents", &commonEvents, nullptr};
    }
    return {nullptr, nullptr, nullptr};
}

void TLcfDataBase::ResetTables() {
    for (int32_t id = 11; id <= 25; ++id) {
        TTable t = TableOf(id);
        if (t.list) t.list->ResetEntries(1);
        if (t.record) t.record->Reset();
    }
}

void TLcfDataBase::ResetAll() {
    ResetTables();
    fileSize = 0;
    fileTime = 0;
}

namespace {

// On a thread of its own, or at get() when no thread can be started.
constexpr auto kBesideOrLater = std::launch::async | std::launch::deferred;

// A top-level chunk's header, its payload checked to lie within the data.
struct TTopChunk {
    int32_t id;
    size_t start;
    uint32_t length;
};

TTopChunk ReadTopChunk(TReadStream& stream) {
    const auto id = static_cast<int32_t>(ReadVarInt(stream));
    const uint32_t length = ReadVarInt(stream);
    if (length > stream.Remaining()) throw EStreamReadError();
    return {id, stream.Position(), length};
}

struct TSpan {
    TLcfDataBase::TTable table;
    TTopChunk chunk;
};

// Reads each table from its chunk on, as in turn (past the chunk's end if it must), the largest
// first spread over `threads` groups; false when any table failed.
bool ReadSpansAtOnce(std::vector<TSpan> spans, const TReadStream& stream, unsigned threads) {
    std::sort(spans.begin(), spans.end(),
              [](const TSpan& a, const TSpan& b) { return a.chunk.length > b.chunk.length; });
    std::vector<std::vector<const TSpan*>> groups(std::min<size_t>(threads, spans.size()));
    std::vector<uint64_t> load(groups.size(), 0);
    for (const TSpan& span : spans) {
        const size_t g =
            static_cast<size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        groups[g].push_back(&span);
        load[g] += span.chunk.length;
    }
    auto readGroup = [data = stream.Data(),
                      size = stream.Size()](const std::vector<const TSpan*>& group) {
        for (const TSpan* span : group) {
            TReadStream in(data, size);
            in.Seek(span->chunk.start);
            if (span->table.list) span->table.list->LoadFromStream(in);
            if (span->table.record) span->table.record->LoadFromStream(in);
        }
    };
    std::vector<std::future<void>> others;
    for (size_t g = 1; g < groups.size(); ++g) {
        others.push_back(std::async(kBesideOrLater, readGroup, std::cref(groups[g])));
    }
    bool failed = false;
    try {
        if (!groups.empty()) readGroup(groups[0]);
    } catch (...) {
        failed = true;
    }
    for (auto& other : others) {
        try {
            other.get();
        } catch (...) {
            failed = true;
        }
    }
    return !failed;
}

}  // namespace

bool TLcfDataBase::ParseTablesTogether(TReadStream& stream) {
    const size_t begin = stream.Position();
    const unsigned threads = std::min(4u, std::thread::hardware_concurrency());
    if (stream.notes || stream.Remaining() < tablesTogetherFrom || threads < 2) return false;
    std::vector<TSpan> spans;
    uint32_t seen = 0;  // a bit for each of the chunk ids 11 to 25
    try {
        while (!stream.AtEnd()) {
            const TTopChunk chunk = ReadTopChunk(stream);
            if (TTable t = TableOf(chunk.id); t.list || t.record) {
                // A table read twice keeps the later reading: that needs the order.
                if (seen & (1u << (chunk.id - 11))) throw EStreamReadError();
                seen |= 1u << (chunk.id - 11);
                spans.push_back({t, chunk});
            }
            stream.Seek(chunk.start + chunk.length);
        }
    } catch (const EStreamReadError&) {
        stream.Seek(begin);
        return false;
    }
    // The reading takes as long as its largest table at least: one of three quarters of the
    // tables' bytes or more leaves the other threads too little to pay for starting them.
    uint64_t total = 0, largest = 0;
    for (const TSpan& span : spans) {
        total += span.chunk.length;
        largest = std::max<uint64_t>(largest, span.chunk.length);
    }
    if (4 * largest >= 3 * total) {
        stream.Seek(begin);
        return false;
    }
    if (!ReadSpansAtOnce(std::move(spans), stream, threads)) {
        ResetTables();
        stream.Seek(begin);
        return false;
    }
    return true;
}

void TLcfDataBase::Parse(TReadStream& stream) {
    CheckSignature(stream, kSignature);
    if (ParseTablesTogether(stream)) return;
    while (!stream.AtEnd()) {
        const TTopChunk chunk = ReadTopChunk(stream);
        TTable t = TableOf(chunk.id);
        if (t.list) t.list->LoadFromStream(stream);
        if (t.record) t.record->LoadFromStream(stream);
        if (!t.list && !t.record && stream.notes) ++stream.notes->unknownChunks;
        stream.Seek(chunk.start + chunk.length);
    }
}

void TLcfDataBase::LoadFromFile(const std::string& path) {
    std::optional<std::string> mounted = ReadMountedFile(path);
    uint64_t size = 0;
    int64_t time = 0;  // an archive's entry does not change while it is mounted
    if (mounted) {
        size = mounted->size();
    } else {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) throw EFileOpenError(path);
        size = static_cast<uint64_t>(info.st_size);
        time = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    }
    if (size != fileSize || time != fileTime) {
        ResetAll();
        fileSize = size;
        fileTime = time;
    }
    std::string bytes = mounted ? *std::move(mounted) : ReadWholeFile(path);
    TReadStream stream(bytes);
    try {
        ReadNamingFile(path, [&] { Parse(stream); });
    } catch (...) {
        // A failed read must not make the next read of this file count as unchanged.
        fileSize = 0;
        fileTime = 0;
        throw;
    }
}

void TLcfDataBase::Write(TWriteStream& stream) {
    WriteVarString(stream, kSignature);
    for (int32_t id = 11; id <= 25; ++id) {
        TTable t = TableOf(id);
        // A chunk's length stands before its data, so each table is written to a buffer of its own
        // to learn its size.
        TWriteStream scratch;
        if (t.list) t.list->SaveToStream(scratch);
        if (t.record) t.record->SaveToStream(scratch);
        WriteVarInt(stream, static_cast<uint32_t>(id));
        WriteVarInt(stream, static_cast<uint32_t>(scratch.Size()));
        stream.WriteBytes(scratch.Bytes().data(), scratch.Size());
    }
}

void TLcfDataBase::SaveToFile(const std::string& path) {
    // A saved file is a new version of the database. The count goes up here rather than in the
    // system record's own writing, which also serves copies and the data tool's exact rebuild.
    ++system.saveCount;
    // The whole file is built in memory first, so an exception while writing the tables leaves the
    // file on disk untouched. The size and time of the last read are not updated here.
    TWriteStream stream;
    Write(stream);
    WriteWholeFile(path, stream.Bytes());
}

}  // namespace zan
