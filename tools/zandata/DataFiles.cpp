// Database, map tree and map unit files to JSON documents and back.
#include "DataFiles.h"

#include <climits>

#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "data/json/Json.h"
#include "data/json/RecordJson.h"

namespace zan {

namespace {

// Turns database, map tree and map unit files into JSON documents and back, through a table that
// pairs each file signature and document kind with a dump and a build function. A dump reads the
// binary into records, writes them as JSON members, then writes the records to a second binary
// stream; comparing that with the input tells whether the file was in the writer's form. A build
// goes the other way: the document's kind picks the function, which fills records from the members
// and writes them out. TRecordJson converts the records in both directions.
struct TKind {
    const char* signature;
    const char* name;
    // Dumps the file, then writes what it read into written (which may shorten its sets;
    // shortenedSets counts the entries that go).
    void (*dump)(TReadStream& in, TRecordJson& rj, TJsonWriter& w, TWriteStream& written,
                 int64_t& shortenedSets);
    // doc is the document's root value, already checked to be an object; the document that holds
    // it is reached through rj.Document().
    std::string (*build)(const TJsonValue& doc, TRecordJson& rj);
};

// The summed length of every condition and attribute set of the database.
int64_t SetEntries(const TLcfDataBase& db) {
    int64_t total = 0;
    for (int32_t i = 0; i < db.actors.Count(); ++i) {
        total +=
            db.actors.ItemAt(i)->conditionRanks.size() + db.actors.ItemAt(i)->attributeRanks.size();
    }
    for (int32_t i = 0; i < db.skills.Count(); ++i) {
        total += db.skills.ItemAt(i)->conditions.size() + db.skills.ItemAt(i)->attributes.size();
    }
    for (int32_t i = 0; i < db.items.Count(); ++i) {
        total += db.items.ItemAt(i)->conditions.size() + db.items.ItemAt(i)->attributes.size();
    }
    for (int32_t i = 0; i < db.monsters.Count(); ++i) {
        total += db.monsters.ItemAt(i)->conditionRanks.size() +
                 db.monsters.ItemAt(i)->attributeRanks.size();
    }
    return total;
}

// Writes one member for each table id from 11 to 25, under the name TableOf gives. The JSON
// members are written before db->Write runs, because that write may shorten sets in the records
// themselves and the dump has to show them as read.
void DumpDataBase(TReadStream& in, TRecordJson& rj, TJsonWriter& w, TWriteStream& written,
                  int64_t& shortenedSets) {
    auto db = std::make_unique<TLcfDataBase>();
    db->Parse(in);
    for (int32_t id = 11; id <= 25; ++id) {
        TLcfDataBase::TTable t = db->TableOf(id);
        w.Key(t.name);
        if (t.list) rj.DumpList(*t.list, w);
        if (t.record) rj.DumpRecord(*t.record, w);
    }
    // Write changes the sets in place, so the loss is the difference of two counts: 500 entries
    // before and 480 after give 20.
    int64_t before = SetEntries(*db);
    db->Write(written);
    shortenedSets = before - SetEntries(*db);
}

// Members are matched to tables by name, so they may come in any order. A table the document lacks
// stays as the new database has it.
std::string BuildDataBase(const TJsonValue& root, TRecordJson& rj) {
    const TJsonDocument& doc = rj.Document();
    auto db = std::make_unique<TLcfDataBase>();
    for (size_t i = 0; i < doc.MemberCount(root); ++i) {
        std::string_view key = doc.KeyAt(root, i);
        const TJsonValue& value = doc.ValueAt(root, i);
        if (key == "kind") continue;
        bool known = false;
        for (int32_t id = 11; id <= 25 && !known; ++id) {
            TLcfDataBase::TTable t = db->TableOf(id);
            if (key != t.name) continue;
            known = true;
            if (t.list) rj.BuildList(value, *t.list);
            if (t.record) {
                t.record->Reset();
                rj.BuildRecord(value, *t.record);
            }
        }
        // A misspelt table name stops the build here; otherwise its data would be dropped without
        // a word.
        if (!known) rj.Fail(value, "unknown table \"" + std::string(key) + "\"");
    }
    TWriteStream out;
    db->Write(out);
    return out.Release();
}

// The tree itself is passed as the list for "maps"; its other parts become members under the keys
// BuildMapTree looks for. The unnamed count stays at the 0 DumpDataFile gave it.
void DumpMapTree(TReadStream& in, TRecordJson& rj, TJsonWriter& w, TWriteStream& written,
                 int64_t&) {
    TLcfMapTree tree;
    tree.Parse(in);
    w.Key("maps");
    rj.DumpList(tree, w);
    w.Key("treeOrder");
    w.BeginArray(20);
    for (int32_t id : tree.treeOrder) w.Int(id);
    w.EndArray();
    w.Key("activeMapId");
    w.Int(tree.activeMapId);
    w.Key("start");
    rj.DumpRecord(tree.start, w);
    tree.Write(written);
}

std::string BuildMapTree(const TJsonValue& root, TRecordJson& rj) {
    const TJsonDocument& doc = rj.Document();
    TLcfMapTree tree;
    // The document may have no "start" member; the record then goes into the file in its reset
    // state.
    tree.start.Reset();
    for (size_t i = 0; i < doc.MemberCount(root); ++i) {
        std::string_view key = doc.KeyAt(root, i);
        const TJsonValue& value = doc.ValueAt(root, i);
        if (key == "kind") continue;
        if (key == "maps") {
            rj.BuildList(value, tree);
        } else if (key == "treeOrder") {
            // Integer gets the limits of int32_t, so the cast cannot change a number.
            for (const TJsonValue& id : doc.Elements(rj.Expect(value, TJsonValue::jtArray))) {
                tree.treeOrder.push_back(
                    static_cast<int32_t>(rj.Integer(id, INT32_MIN, INT32_MAX)));
            }
        } else if (key == "activeMapId") {
            tree.activeMapId = static_cast<int32_t>(rj.Integer(value, INT32_MIN, INT32_MAX));
        } else if (key == "start") {
            rj.BuildRecord(value, tree.start);
        } else {
            rj.Fail(value, "unknown field \"" + std::string(key) + "\"");
        }
    }
    TWriteStream out;
    tree.Write(out);
    return out.Release();
}

// A layer whose size is not the map's (a file without layer chunks, or with layers before
// the size) carries its own, so that a build gives the map the reader gave.
const char* const kLayerSizeKeys[] = {"lowerLayerSize", "upperLayerSize"};
// Index 0 is the lower and 1 the upper layer in both key arrays, in the layers array of DumpMap
// and in the sizes array of BuildMap; the loops rely on that match.
const char* const kLayerKeys[] = {"lowerLayer", "upperLayer"};

void DumpMap(TReadStream& in, TRecordJson& rj, TJsonWriter& w, TWriteStream& written, int64_t&) {
    TLcfMap map;
    map.Parse(in);
    rj.DumpRecordFields(map, w);
    const TLcfMapLayer* layers[] = {&map.lowerLayer, &map.upperLayer};
    for (int i = 0; i < 2; ++i) {
        // With a map of 20 by 15, a layer of 20 by 15 adds nothing, while an upper layer of 30 by
        // 15 adds "upperLayerSize" with the values 30 and 15.
        if (layers[i]->width == map.width && layers[i]->height == map.height) continue;
        w.Key(kLayerSizeKeys[i]);
        w.BeginArray();
        w.Int(layers[i]->width);
        w.Int(layers[i]->height);
        w.EndArray();
    }
    map.Write(written);
}

// Fills the map in two passes. The first leaves out the layers that carry their own size; the
// second reads each of those with the map's width and height set to that size for the moment. The
// order matters, because the first pass sets the map size that the second saves and puts back.
std::string BuildMap(const TJsonValue& root, TRecordJson& rj) {
    const TJsonDocument& doc = rj.Document();
    TLcfMap map;
    map.Reset();
    // Looked up ahead of the first pass, since its filter must know which layers to leave for
    // later. An absent size gives null.
    const TJsonValue* sizes[2] = {doc.Find(root, kLayerSizeKeys[0]),
                                  doc.Find(root, kLayerSizeKeys[1])};
    rj.BuildRecordFields(root, map, [&](std::string_view key) {
        for (int i = 0; i < 2; ++i) {
            // Returning false keeps a member out of this pass; a layer with its own size would be
            // read at the map's size here.
            if (key == kLayerSizeKeys[i] || (sizes[i] && key == kLayerKeys[i])) return false;
        }
        return key != "kind";
    });
    for (int i = 0; i < 2; ++i) {
        if (!sizes[i]) continue;
        auto size = doc.Elements(rj.Expect(*sizes[i], TJsonValue::jtArray));
        if (size.size() != 2) rj.Fail(*sizes[i], "expected 2 values");
        // The layer is read at its own size, as a reader meets it before the map's size.
        int32_t width = map.width, height = map.height;
        map.width = static_cast<int32_t>(rj.Integer(size[0], 0, INT32_MAX));
        map.height = static_cast<int32_t>(rj.Integer(size[1], 0, INT32_MAX));
        rj.BuildRecordFields(root, map, [&](std::string_view key) { return key == kLayerKeys[i]; });
        // Put back before the next layer and before the write, or the file would state the layer's
        // size as the map's.
        map.width = width;
        map.height = height;
    }
    TWriteStream out;
    map.Write(out);
    return out.Release();
}

// The name is what a dump writes as "kind" and what BuildDataFile looks up, so changing one makes
// earlier dumps unbuildable.
const TKind kKinds[] = {
    {"LcfDataBase", "database", DumpDataBase, BuildDataBase},
    {"LcfMapTree", "mapTree", DumpMapTree, BuildMapTree},
    {"LcfMapUnit", "map", DumpMap, BuildMap},
};

}  // namespace

std::string DumpDataFile(std::string_view bytes, TJsonTextCodec& cp, TDumpReport* report) {
    // The kind comes from the signature string; the kind's reader checks it again.
    TReadStream peek(bytes);
    std::string signature;
    ReadVarString(peek, signature);
    for (const TKind& kind : kKinds) {
        if (signature != kind.signature) continue;
        // A second stream from the first byte, as peek has already moved past the signature.
        TReadStream in(bytes);
        TDumpReport own;
        // Without a caller's report a local one takes the notes. The reset that follows clears
        // counts left from an earlier dump into the same report.
        if (!report) report = &own;
        *report = TDumpReport();
        in.notes = &report->notes;
        TRecordJson rj(cp);
        TJsonWriter w;
        w.BeginObject();
        w.Key("kind");
        w.String(kind.name);
        TWriteStream written;
        kind.dump(in, rj, w, written, report->shortenedSets);
        w.EndObject();
        // A comparison of all bytes: one number stored longer than needed is enough to make it
        // false.
        report->writerForm = written.Bytes() == bytes;
        return w.Release() + "\n";
    }
    throw EStreamReadError();
}

// The text starts in mid-sentence because the dump command prints the file's name and "is" before
// it. Rows with a count of 0 are skipped, so a file with only 3 unknown chunks gets the heading
// and "3 unknown chunks dropped".
std::string DescribeNormalisation(const TDumpReport& report) {
    if (report.writerForm) return "";
    const TReadNotes& n = report.notes;
    const struct {
        int64_t count;
        const char* what;
    } rows[] = {
        {n.unknownChunks, "unknown chunks dropped"},
        {n.misfitChunks, "chunks of the wrong length dropped"},
        {n.emptyStrings, "empty texts left out"},
        {n.defaultValues, "values equal to their default left out"},
        {n.leftOutChunks, "tables holding their reset content (chipset tables) left out"},
        {report.shortenedSets, "condition and attribute set entries shortened away"},
        {n.unorderedChunks, "chunks put in ascending order (out of order or repeated)"},
        {n.longNumbers, "numbers and lengths written in their shortest form"},
    };
    std::string text = "not in the writer's own form; build writes it normalised:\n";
    bool any = false;
    for (const auto& row : rows) {
        if (row.count == 0) continue;
        text += "  " + std::to_string(row.count) + " " + row.what + "\n";
        any = true;
    }
    // The bytes differed though no counter moved, so the heading still gets a line under it.
    if (!any) text += "  entries or values in another arrangement (lists, blocks, lengths)\n";
    return text;
}

// The root must be an object with a string "kind"; a document that breaks this, or names a kind
// the table lacks, ends in Fail before a record is built.
std::string BuildDataFile(std::string json, TJsonTextCodec& cp) {
    TJsonDocument doc = ParseJson(json);
    // The document holds all it needs, messages included: the text can go before the records
    // are built.
    std::string().swap(json);
    TRecordJson rj(cp, &doc);
    const TJsonValue& root = rj.Expect(doc.Root(), TJsonValue::jtObject);
    const TJsonValue* kind = doc.Find(root, "kind");
    if (!kind) rj.Fail(root, "no \"kind\"");
    rj.Expect(*kind, TJsonValue::jtString);
    for (const TKind& k : kKinds) {
        if (doc.Text(*kind) == k.name) return k.build(root, rj);
    }
    rj.Fail(*kind, "unknown kind \"" + std::string(doc.Text(*kind)) + "\"");
}

}  // namespace zan
