// Database, map tree, map unit and save files to JSON documents and back.
#include "DataFiles.h"

#include "data/TLcfDataBase.h"
#include "data/TLcfMap.h"
#include "data/TLcfMapTree.h"
#include "data/json/Json.h"
#include "data/json/RecordJson.h"

namespace zan {

namespace {

struct TKind {
    const char* signature;
    const char* name;
    void (*dump)(TReadStream& in, TRecordJson& rj, TJsonWriter& w);
    std::string (*build)(const TJsonValue& doc, TRecordJson& rj);
};

void DumpDataBase(TReadStream& in, TRecordJson& rj, TJsonWriter& w) {
    auto db = std::make_unique<TLcfDataBase>();
    db->Parse(in);
    for (int32_t id = 11; id <= 25; ++id) {
        TLcfDataBase::TTable t = db->TableOf(id);
        w.Key(t.name);
        if (t.list) rj.DumpList(*t.list, w);
        if (t.record) rj.DumpRecord(*t.record, w);
    }
}

std::string BuildDataBase(const TJsonValue& doc, TRecordJson& rj) {
    auto db = std::make_unique<TLcfDataBase>();
    for (const auto& [key, value] : doc.members) {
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
        if (!known) rj.Fail(value, "unknown table \"" + key + "\"");
    }
    TWriteStream out;
    db->Write(out);
    return out.Release();
}

void DumpMapTree(TReadStream& in, TRecordJson& rj, TJsonWriter& w) {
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
}

std::string BuildMapTree(const TJsonValue& doc, TRecordJson& rj) {
    TLcfMapTree tree;
    tree.start.Reset();
    for (const auto& [key, value] : doc.members) {
        if (key == "kind") continue;
        if (key == "maps") {
            rj.BuildList(value, tree);
        } else if (key == "treeOrder") {
            for (const TJsonValue& id : rj.Expect(value, TJsonValue::jtArray).elements) {
                tree.treeOrder.push_back(
                    static_cast<int32_t>(rj.Integer(id, INT32_MIN, INT32_MAX)));
            }
        } else if (key == "activeMapId") {
            tree.activeMapId = static_cast<int32_t>(rj.Integer(value, INT32_MIN, INT32_MAX));
        } else if (key == "start") {
            rj.BuildRecord(value, tree.start);
        } else {
            rj.Fail(value, "unknown field \"" + key + "\"");
        }
    }
    TWriteStream out;
    tree.Write(out);
    return out.Release();
}

void DumpMap(TReadStream& in, TRecordJson& rj, TJsonWriter& w) {
    TLcfMap map;
    map.Parse(in);
    rj.DumpRecordFields(map, w);
}

std::string BuildMap(const TJsonValue& doc, TRecordJson& rj) {
    TLcfMap map;
    map.Reset();
    rj.BuildRecord(doc, map, {"kind"});
    TWriteStream out;
    map.Write(out);
    return out.Release();
}

// Save files are read chunk by chunk without knowing the game's run-time records (those live in
// the player build): each top-level chunk keeps its id and its payload as hex, so any save,
// unknown chunks included, comes back byte for byte.
void DumpSave(TReadStream& in, TRecordJson&, TJsonWriter& w) {
    std::string signature;
    ReadVarString(in, signature);
    static const char kDigits[] = "0123456789abcdef";
    w.Key("chunks");
    w.BeginArray(1);
    while (!in.AtEnd()) {
        const uint32_t id = ReadVarInt(in);
        const uint32_t length = ReadVarInt(in);
        if (length > in.Remaining()) throw EStreamReadError();
        std::string payload(length, '\0');
        in.ReadBytes(payload.data(), length);
        std::string hex;
        hex.reserve(2 * payload.size());
        for (unsigned char c : payload) {
            hex += kDigits[c >> 4];
            hex += kDigits[c & 15];
        }
        w.BeginObject();
        w.Key("id");
        w.Int(id);
        w.Key("bytes");
        w.String(hex);
        w.EndObject();
    }
    w.EndArray();
}

std::string BuildSave(const TJsonValue& doc, TRecordJson& rj) {
    TWriteStream out;
    WriteVarString(out, "LcfSaveData");
    for (const auto& [key, value] : doc.members) {
        if (key == "kind") continue;
        if (key != "chunks") rj.Fail(value, "unknown field \"" + key + "\"");
        for (const TJsonValue& chunk : rj.Expect(value, TJsonValue::jtArray).elements) {
            rj.Expect(chunk, TJsonValue::jtObject);
            const TJsonValue* id = chunk.Find("id");
            const TJsonValue* bytes = chunk.Find("bytes");
            if (!id || !bytes) rj.Fail(chunk, "a chunk needs \"id\" and \"bytes\"");
            const std::string& hex = rj.Expect(*bytes, TJsonValue::jtString).text;
            if (hex.size() % 2 != 0) rj.Fail(*bytes, "odd number of hex digits");
            std::string payload;
            for (size_t i = 0; i < hex.size(); i += 2) {
                int value2 = 0;
                for (size_t k = i; k < i + 2; ++k) {
                    const char c = hex[k];
                    const int digit = c >= '0' && c <= '9'   ? c - '0'
                                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                             : -1;
                    if (digit < 0) rj.Fail(*bytes, "not a hex digit");
                    value2 = value2 * 16 + digit;
                }
                payload += static_cast<char>(value2);
            }
            WriteVarInt(out, static_cast<uint32_t>(rj.Integer(*id, 0, UINT32_MAX)));
            WriteVarInt(out, static_cast<uint32_t>(payload.size()));
            out.WriteBytes(payload.data(), payload.size());
        }
    }
    return out.Release();
}

const TKind kKinds[] = {
    {"LcfDataBase", "database", DumpDataBase, BuildDataBase},
    {"LcfMapTree", "mapTree", DumpMapTree, BuildMapTree},
    {"LcfMapUnit", "map", DumpMap, BuildMap},
    {"LcfSaveData", "save", DumpSave, BuildSave},
};

}  // namespace

std::string DumpDataFile(std::string_view bytes, TJsonTextCodec& cp) {
    // The kind comes from the signature string; the kind's reader checks it again.
    TReadStream peek(bytes);
    std::string signature;
    ReadVarString(peek, signature);
    for (const TKind& kind : kKinds) {
        if (signature != kind.signature) continue;
        TReadStream in(bytes);
        TRecordJson rj(cp);
        TJsonWriter w;
        w.BeginObject();
        w.Key("kind");
        w.String(kind.name);
        kind.dump(in, rj, w);
        w.EndObject();
        return w.Text() + "\n";
    }
    throw EStreamReadError();
}

std::string BuildDataFile(std::string_view json, TJsonTextCodec& cp) {
    TJsonValue doc = ParseJson(json);
    TRecordJson rj(cp, json);
    rj.Expect(doc, TJsonValue::jtObject);
    const TJsonValue* kind = doc.Find("kind");
    if (!kind) rj.Fail(doc, "no \"kind\"");
    rj.Expect(*kind, TJsonValue::jtString);
    for (const TKind& k : kKinds) {
        if (kind->text == k.name) return k.build(doc, rj);
    }
    rj.Fail(*kind, "unknown kind \"" + kind->text + "\"");
}

}  // namespace zan
