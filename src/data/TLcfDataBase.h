// The database: the fifteen tables of the game's fixed data, read from "ZAN_RT.ldb".
#pragma once

#include <cstdint>
#include <string>

#include "data/TLcfAnimation.h"
#include "data/TLcfAttrib.h"
#include "data/TLcfChipSet.h"
#include "data/TLcfCommonEvent.h"
#include "data/TLcfGround.h"
#include "data/TLcfItem.h"
#include "data/TLcfMonGroup.h"
#include "data/TLcfMonster.h"
#include "data/TLcfPlayer.h"
#include "data/TLcfSkill.h"
#include "data/TLcfStatus.h"
#include "data/TLcfSwitch.h"
#include "data/TLcfSystem.h"
#include "data/TLcfVocabulary.h"

namespace zan {

class TLcfDataBase {
public:
    static constexpr const char* kFileName = "ZAN_RT.ldb";
    static constexpr const char* kSignature = "LcfDataBase";

    // In the order of their top-level chunk ids 11 to 25.
    TLcfPlayer actors;
    TLcfSkill skills;
    TLcfItem items;
    TLcfMonster monsters;
    TLcfMonGroup troops;
    TLcfGround terrains;
    TLcfAttrib attributes;
    TLcfStatus conditions;
    TLcfAnimation battleAnimations;
    TLcfChipSet chipsets;
    TLcfVocabulary vocabulary;
    TLcfSystem system;
    TLcfSwitch switches;
    TLcfVariable variables;
    TLcfCommonEvent commonEvents;

    // Size and modification time of the file last read (0 after ResetAll).
    uint64_t fileSize = 0;
    int64_t fileTime = 0;
    // From this many bytes on, Parse reads the tables on a few threads at once.
    size_t tablesTogetherFrom = size_t{1} << 20;

    TLcfDataBase();
    TLcfDataBase(const TLcfDataBase&) = delete;
    TLcfDataBase& operator=(const TLcfDataBase&) = delete;

    // Every list to one reset entry with id 1, the two records reset, size and time 0.
    void ResetAll();
    // Reads a database file; an unchanged file (same size and time) keeps what it can.
    // EFileOpenError ("Cannot open file ..."), EStreamReadError ("Stream read error").
    void LoadFromFile(const std::string& path);
    // The signature, then top-level chunks up to the end of the data. What it reads and
    // raises is that of reading the chunks in turn, however many threads read them.
    void Parse(TReadStream& stream);
    // The whole file, chunks 11 to 25 in order.
    void Write(TWriteStream& stream);
    // Counts the save in the system record, then writes.
    void SaveToFile(const std::string& path);

    // The table of a top-level chunk id: a list or a record (the other is nullptr).
    struct TTable {
        const char* name;
        TCatalog* list;
        TCatalogBaseItem* record;
    };
    TTable TableOf(int32_t chunkId);

private:
    void ResetTables();
    // The tables on a few threads when the data is large, every top-level chunk whole, each
    // table in it once and none of them three quarters of the tables' bytes; false, with the stream
    // where it was, when it does not apply or a table fails (the tables are then reset, for the
    // reading in turn to start over).
    bool ParseTablesTogether(TReadStream& stream);
};

}  // namespace zan
