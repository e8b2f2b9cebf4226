// Malformed data files: every one ends in a fixed message, never a crash or a huge allocation.
#include <gtest/gtest.h>

#include <memory>

#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "fixtures/DataFixtures.h"

namespace zan {
namespace {

// Feeds byte strings to the three data readers and compares the error text each one ends in. The
// table takes its bytes from the sample files, cut or swapped, or puts hand-made chunks behind a
// signature built by Sig. ReadAs picks the reader by kind and turns a thrown runtime_error into
// its message, with an empty string for success. A second test cuts a small map at each length
// short of the whole and expects the same read error.
std::string Sig(const char* signature) {
    // One byte holds the length only while the signature has fewer than 128 characters; a higher
    // value would read as a continued variable-length integer.
    return std::string(1, static_cast<char>(std::strlen(signature))) + signature;
}

enum TFileKind { fkDataBase, fkMapTree, fkMap };

struct MalformedCase {
    const char* what;
    TFileKind kind;
    std::string bytes;
    const char* message;  // nullptr: read without error
};

// Reads bytes as a file of the kind; returns the error message or "" when it was read.
std::string ReadAs(TFileKind kind, const std::string& bytes) {
    TReadStream in(bytes);
    try {
        if (kind == fkDataBase) {
            auto db = std::make_unique<TLcfDataBase>();
            db->Parse(in);
        } else if (kind == fkMapTree) {
            TLcfMapTree tree;
            tree.Parse(in);
        } else {
            TLcfMap map;
            map.Parse(in);
        }
    } catch (const std::runtime_error& e) {
        // Other exception types pass through: a std::bad_alloc from an oversized allocation would
        // fail the test instead of being compared as a message.
        return e.what();
    }
    return "";
}

TEST(Malformed, InputsEndInTheirMessages) {
    const std::string db = SampleDataBaseFile();
    const std::string tree = SampleMapTreeFile();
    const std::string map = SampleMapFile();
    const std::string dbSig = Sig("LcfDataBase");
    const std::string treeSig = Sig("LcfMapTree");
    const std::string mapSig = Sig("LcfMapUnit");
    // Five groups of seven bits that give 0xFFFFFFFF: 4294967295 as a length or count, -1 as a
    // signed width.
    const std::string huge = Bytes({0x8F, 0xFF, 0xFF, 0xFF, 0x7F});
    // Hand-made chunks read as id, length, data. In {25, 6, 1, 1, 22, 1, 0x81, 0}, chunk 25 holds
    // one entry with id 1 whose chunk 22 is one byte long; 0x81 announces a further byte that the
    // command list does not have. For the map of 100000 cells a side, 0x86 0x8D 0x20 is 6 * 16384
    // + 13 * 128 + 32 = 100000.
    const MalformedCase cases[] = {
        {"empty database", fkDataBase, "", "Stream read error"},
        {"wrong signature", fkDataBase, Sig("LcfDataBasf"), "Stream read error"},
        {"map tree signature for a database", fkDataBase, tree, "Stream read error"},
        {"database truncated by one byte", fkDataBase, db.substr(0, db.size() - 1),
         "Stream read error"},
        {"database truncated in the middle", fkDataBase, db.substr(0, db.size() / 2),
         "Stream read error"},
        {"chunk length of 4 GiB", fkDataBase, dbSig + Bytes({11}) + huge, "Stream read error"},
        {"list count of 4 GiB", fkDataBase, dbSig + Bytes({11, 5}) + huge, "Stream read error"},
        {"string longer than its chunk's data", fkDataBase,
         dbSig + Bytes({23, 5, 1, 1, 1, 0x7F, 'a'}), "Stream read error"},
        {"truncated inside a command list", fkDataBase,
         dbSig + Bytes({25, 6, 1, 1, 22, 1, 0x81, 0}), "Stream read error"},
        {"parameter count beyond the command list", fkDataBase,
         dbSig + Bytes({25, 9, 1, 1, 22, 4, 0, 0, 0, 9, 0}), "Stream read error"},
        {"unknown top-level id", fkDataBase, dbSig + Bytes({30, 2, 1, 2}), nullptr},
        {"top-level id 0", fkDataBase, dbSig + Bytes({0, 1, 0}), nullptr},
        {"top-level chunk shorter than its table", fkDataBase, dbSig + Bytes({11, 1, 1}),
         "Stream read error"},
        {"map tree truncated", fkMapTree, tree.substr(0, tree.size() - 2), "Stream read error"},
        {"tree order names an unknown map", fkMapTree, treeSig + Bytes({1, 0, 0, 1, 9, 0, 0}),
         "Invalid Map"},
        {"tree order count of 4 GiB", fkMapTree, treeSig + Bytes({0}) + huge, "Stream read error"},
        {"map truncated", fkMap, map.substr(0, map.size() - 1), "Stream read error"},
        {"map signature in lower case", fkMap, Sig("lcfMapUnit") + Bytes({0}), "Stream read error"},
        {"map of 100000 by 100000 cells", fkMap,
         mapSig + Bytes({2, 3, 0x86, 0x8D, 0x20, 3, 3, 0x86, 0x8D, 0x20, 71, 0, 0}),
         "Stream read error"},
        {"negative map width", fkMap, mapSig + Bytes({2, 5}) + huge + Bytes({71, 0, 0}),
         "Stream read error"},
        {"event pages list cut short", fkMap, mapSig + Bytes({81, 4, 1, 1, 5, 9, 0}),
         "Stream read error"},
        {"sample map", fkMap, map, nullptr},
    };
    for (const MalformedCase& c : cases) {
        // A null message becomes "", which is what ReadAs returns for a file that was read.
        EXPECT_EQ(ReadAs(c.kind, c.bytes), c.message ? c.message : "") << c.what;
    }
}

// The loop stops before the full size, so each input is a proper prefix. Unlike a database, which
// may end right after its signature, a map has no earlier point where the end of the data is
// accepted.
TEST(Malformed, EveryTruncationOfASmallMapFails) {
    const std::string map = SampleMapFile(3, 2, 2);
    for (size_t n = 0; n < map.size(); ++n) {
        EXPECT_EQ(ReadAs(fkMap, map.substr(0, n)), "Stream read error") << n;
    }
}

}  // namespace
}  // namespace zan
