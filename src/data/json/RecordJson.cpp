// Every described chunk of a record to JSON and back; command lists and move routes decoded.
#include "data/json/RecordJson.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "data/TLcfEventScript.h"
#include "data/TLcfMoveRoute.h"

namespace zan {

namespace {

// Moves records to JSON and back by asking each record to describe its chunks: a description gives
// a chunk's kind, its name and the address of its storage, and the field functions switch on that
// kind. Dumping follows the record's own order of ids and streams into the writer. Building looks
// each member name up in a table for the class, then writes through the described addresses. Both
// directions recurse, since a field that is a record or a list leads back to the record and list
// functions. Keys come from one naming function both ways, so a dumped key is found again when
// building.
std::string ChunkName(const TCatalogVarData& d, int32_t id) {
    return d.name ? std::string(d.name) : "chunk" + std::to_string(id);
}

// Copies through memcpy because p is a plain byte pointer with no promise of alignment. The index
// counts elements, not bytes: i = 3 with etI32 reads bytes 12 to 15. The caller keeps i within the
// block.
int64_t ElementAt(const uint8_t* p, TElementType e, size_t i) {
    switch (e) {
        case etU8:
            return p[i];
        case etU16: {
            uint16_t v;
            std::memcpy(&v, p + i * 2, 2);
            return v;
        }
        case etI32: {
            int32_t v;
            std::memcpy(&v, p + i * 4, 4);
            return v;
        }
    }
    return 0;
}

// For a fixed block the target is the storage itself; for a variable one it is a std::vector, and
// d.element must name that vector's real element type because the cast is unchecked. The pointer
// holds only until the vector is resized.
const uint8_t* BlockBytes(const TCatalogVarData& d) {
    if (d.kind == ckFixed) return static_cast<const uint8_t*>(d.target);
    switch (d.element) {
        case etU8:
            return static_cast<std::vector<uint8_t>*>(d.target)->data();
        case etU16:
            return reinterpret_cast<const uint8_t*>(
                static_cast<std::vector<uint16_t>*>(d.target)->data());
        case etI32:
            return reinterpret_cast<const uint8_t*>(
                static_cast<std::vector<int32_t>*>(d.target)->data());
    }
    return nullptr;
}

// Name to chunk id of a record class, worked out once per class.
const std::unordered_map<std::string, int32_t>& NamesOf(TCatalogBaseItem& record) {
    // References into an unordered_map survive later insertions. BuildRecordFields relies on this:
    // it holds one class's table while nested records may add theirs.
    static std::unordered_map<std::type_index, std::unordered_map<std::string, int32_t>> cache;
    auto [it, inserted] = cache.try_emplace(std::type_index(typeid(record)));
    if (inserted) {
        TCatalogVarData d;
        for (int16_t id : record.DescribedIds()) {
            d.kind = ckNone;
            record.DescribeChunk(id, d, false);
            // Hidden chunks get an entry too, so a document that names one is accepted and the
            // value skipped later, not refused as unknown. When two chunks share a name, emplace
            // keeps the first id.
            it->second.emplace(ChunkName(d, id), id);
        }
    }
    return it->second;
}

}  // namespace

// Callers are written as if this ends them: Text has no return after it, and the type checks read
// the value straight after.
void TRecordJson::Fail(const TJsonValue& at, const std::string& what) const {
    throw doc_->Error(at.offset, what);
}

// Hands v back so that a check can sit inside another call, as in Elements(Expect(v, jtArray)).
const TJsonValue& TRecordJson::Expect(const TJsonValue& v, TJsonValue::TType type) const {
    // Indexed by TType, so the order must follow that enum: jtArray is 4 and gives "an array".
    static const char* names[] = {"null",     "true or false", "a number",
                                  "a string", "an array",      "an object"};
    if (v.type != type) Fail(v, std::string("expected ") + names[type]);
    return v;
}

// Both bounds are inclusive. Callers narrow the result with a cast, so lo and hi are what keep
// that cast from dropping bits.
int64_t TRecordJson::Integer(const TJsonValue& v, int64_t lo, int64_t hi) const {
    Expect(v, TJsonValue::jtNumber);
    // Must come before v.integer is read, because that member shares its storage with real. A
    // value written as 5.0 or 5e0 is refused here even though it is whole.
    if (!v.integral) Fail(v, "expected an integer");
    if (v.integer < lo || v.integer > hi) {
        Fail(v, "value out of range " + std::to_string(lo) + " to " + std::to_string(hi));
    }
    return v.integer;
}

std::string TRecordJson::Text(const TJsonValue& v) const {
    Expect(v, TJsonValue::jtString);
    // The codec's exception knows nothing of the document, so it is turned into an error that
    // carries the line and column of the value.
    try {
        return cp_.Encode(doc_->Text(v));
    } catch (const std::runtime_error& e) {
        Fail(v, e.what());
    }
}

void TRecordJson::DumpRecord(TCatalogBaseItem& record, TJsonWriter& w) {
    w.BeginObject();
    DumpRecordFields(record, w);
    w.EndObject();
}

// The caller has already opened the object. This lets DumpList put "id" ahead of the fields in the
// same braces.
void TRecordJson::DumpRecordFields(TCatalogBaseItem& record, TJsonWriter& w) {
    TCatalogVarData d;
    for (int16_t id : record.DescribedIds()) {
        // d is reused for all ids, so the kind is cleared first; otherwise an id left undescribed
        // would seem to have the kind of the one before it.
        d.kind = ckNone;
        record.DescribeChunk(id, d, false);
        if (d.kind == ckNone || d.Hidden()) continue;
        w.Key(ChunkName(d, id));
        DumpField(d, w);
    }
}

// Each entry carries its id as a member, because the position in the array says nothing about it
// and BuildList needs it to choose the item.
void TRecordJson::DumpList(TCatalog& list, TJsonWriter& w) {
    w.BeginArray(1);
    for (int32_t i = 0; i < list.Count(); ++i) {
        TCatalogItem* item = list.ItemAt(i);
        w.BeginObject();
        w.Key("id");
        w.Int(item->id);
        DumpRecordFields(*item, w);
        w.EndObject();
    }
    w.EndArray();
}

// Simple kinds are written and return at once. Only ckFixed and ckVariable leave the switch, to
// share the block code below it.
void TRecordJson::DumpField(TCatalogVarData& d, TJsonWriter& w) {
    switch (d.kind) {
        case ckInteger:
            w.Int(*static_cast<int32_t*>(d.target));
            return;
        case ckByte:
            w.Int(*static_cast<uint8_t*>(d.target));
            return;
        case ckReal:
            w.Real(*static_cast<double*>(d.target));
            return;
        case ckString:
            w.String(cp_.Decode(*static_cast<std::string*>(d.target)));
            return;
        case ckRecord:
            DumpRecord(*static_cast<TCatalogBaseItem*>(d.target), w);
            return;
        case ckList:
            DumpList(*static_cast<TCatalog*>(d.target), w);
            return;
        // DumpRecordFields skips this kind before it writes the key, so no key is left without a
        // value.
        case ckNone:
            return;
        case ckFixed:
        case ckVariable:
            break;
    }
    const uint8_t* bytes = BlockBytes(d);
    size_t size = static_cast<size_t>(d.size);
    // The views are tested before scalar and the plain number array, so a block with a decoded
    // view never appears as bare numbers.
    if (d.view == bvCommands) {
        TLcfEventScriptList script;
        script.Decode(bytes, size);
        w.BeginArray(1);
        for (const TLcfEventScriptLine& line : script.lines) {
            w.BeginObject();
            w.Key("code");
            w.Int(line.code);
            w.Key("indent");
            w.Int(line.indent);
            w.Key("text");
            w.String(cp_.Decode(line.text));
            w.Key("params");
            w.BeginArray();
            for (int32_t p : line.params) w.Int(p);
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
        return;
    }
    if (d.view == bvMoveRoute) {
        w.BeginArray(1);
        for (const TLcfMoveRouteItem& item : DecodeMoveRoute(bytes, size)) {
            w.BeginObject();
            w.Key("code");
            w.Int(item.code);
            // Only the parameters that belong to the command are written; other codes give an
            // object with just "code". When building, absent members keep the values a new item
            // starts with.
            if (item.code == mrSwitchOn || item.code == mrSwitchOff) {
                w.Key("switchId");
                w.Int(item.switchId);
            } else if (item.code == mrChangeGraphic) {
                w.Key("graphicFile");
                w.String(cp_.Decode(item.graphicFile));
                w.Key("graphicIndex");
                w.Int(item.graphicIndex);
            } else if (item.code == mrPlaySound) {
                w.Key("soundFile");
                w.String(cp_.Decode(item.soundFile));
                w.Key("soundVolume");
                w.Int(item.soundVolume);
                w.Key("soundTempo");
                w.Int(item.soundTempo);
                w.Key("soundBalance");
                w.Int(item.soundBalance);
            }
            w.EndObject();
        }
        w.EndArray();
        return;
    }
    // A one-byte block shown as a bare number instead of an array of one; BuildField expects the
    // same form back.
    if (d.scalar) {
        w.Int(bytes[0]);
        return;
    }
    int width = ElementWidth(d.element);
    // d.size counts bytes, so it is divided by the element width. For example, 80 bytes of etU16
    // are 40 elements, which is over 32 and is written in two lines of 20.
    size_t count = size / static_cast<size_t>(width);
    w.BeginArray(count > 32 ? 20 : 0);
    for (size_t i = 0; i < count; ++i) w.Int(ElementAt(bytes, d.element, i));
    w.EndArray();
}

void TRecordJson::BuildRecord(const TJsonValue& object, TCatalogBaseItem& record,
                              std::initializer_list<std::string_view> ignore) {
    // The lambda refers to ignore, which is enough because it is used only during this call.
    BuildRecordFields(object, record, [&](std::string_view key) {
        return std::find(ignore.begin(), ignore.end(), key) == ignore.end();
    });
}

void TRecordJson::BuildRecordFields(const TJsonValue& object, TCatalogBaseItem& record,
                                    const std::function<bool(std::string_view key)>& take) {
    // Works in two passes: all keys are resolved first, so an unknown name fails before any field
    // of this record is set; then the values are applied.
    Expect(object, TJsonValue::jtObject);
    const auto& names = NamesOf(record);
    // Applied in chunk order, as a reader meets them, so sizes precede what they size.
    std::vector<std::pair<int32_t, const TJsonValue*>> fields;
    for (size_t i = 0; i < doc_->MemberCount(object); ++i) {
        std::string_view key = doc_->KeyAt(object, i);
        const TJsonValue& value = doc_->ValueAt(object, i);
        // Refused keys are passed over before the lookup. BuildList depends on this for "id",
        // which could otherwise fail as an unknown field.
        if (!take(key)) continue;
        auto it = names.find(std::string(key));
        if (it == names.end()) Fail(value, "unknown field \"" + std::string(key) + "\"");
        fields.emplace_back(it->second, &value);
    }
    // The stable sort keeps repeated keys in document order, so for a plain value the last one
    // given wins.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TCatalogVarData d;
    for (const auto& [id, value] : fields) {
        d.kind = ckNone;
        // Described again just before each field is built, so the description can take account of
        // fields with lower ids that are already set.
        record.DescribeChunk(id, d, true);
        if (d.Hidden()) continue;  // a length: the writer recomputes it
        BuildField(d, *value);
    }
    // Runs once the fields are in place, even for an empty object, and after the same call for
    // nested records. If a field fails, the exception skips it and the record stays partly filled.
    record.Loaded();
}

void TRecordJson::BuildList(const TJsonValue& array, TCatalog& list) {
    Expect(array, TJsonValue::jtArray);
    // The document replaces the list: entries it does not mention are gone, not merged.
    list.Clear();
    for (const TJsonValue& entry : doc_->Elements(array)) {
        Expect(entry, TJsonValue::jtObject);
        // The id is looked up ahead of the other members, wherever it stands in the object,
        // because the item must exist before its fields can be built.
        const TJsonValue* id = doc_->Find(entry, "id");
        if (!id) Fail(entry, "entry without \"id\"");
        auto value = static_cast<int32_t>(Integer(*id, INT32_MIN, INT32_MAX));
        BuildRecord(entry, list.FindOrCreate(value), {"id"});
    }
}

void TRecordJson::BuildField(TCatalogVarData& d, const TJsonValue& v) {
    switch (d.kind) {
        // Accepts the signed and the unsigned spelling of the same 32 bits: -1 and 4294967295 both
        // store -1.
        case ckInteger:
            *static_cast<int32_t*>(d.target) =
                static_cast<int32_t>(static_cast<uint32_t>(Integer(v, INT32_MIN, UINT32_MAX)));
            return;
        case ckByte:
            *static_cast<uint8_t*>(d.target) = static_cast<uint8_t>(Integer(v, 0, 255));
            return;
        case ckReal:
            // JSON numbers cannot express these three values, so they come as words. Any other
            // string falls through to Expect and fails as "expected a number".
            if (v.type == TJsonValue::jtString) {
                std::string_view word = doc_->Text(v);
                if (word == "nan" || word == "inf" || word == "-inf") {
                    *static_cast<double*>(d.target) = word == "nan"   ? NAN
                                                      : word == "inf" ? INFINITY
                                                                      : -INFINITY;
                    return;
                }
            }
            *static_cast<double*>(d.target) = Expect(v, TJsonValue::jtNumber).Real();
            return;
        case ckString:
            *static_cast<std::string*>(d.target) = Text(v);
            return;
        case ckRecord:
            BuildRecord(v, *static_cast<TCatalogBaseItem*>(d.target));
            return;
        case ckList:
            BuildList(v, *static_cast<TCatalog*>(d.target));
            return;
        case ckNone:
            return;
        case ckFixed:
        case ckVariable:
            break;
    }
    // Each form below is turned into the chunk's bytes first, so that the storing step at the end
    // is the same for all of them.
    std::vector<uint8_t> bytes;
    if (d.view == bvCommands) {
        TLcfEventScriptList script;
        for (const TJsonValue& line : doc_->Elements(Expect(v, TJsonValue::jtArray))) {
            Expect(line, TJsonValue::jtObject);
            // The reference stays valid because no further line is added until this one is
            // complete. Members may come in any order, and missing ones keep their starting
            // values.
            TLcfEventScriptLine& out = script.lines.emplace_back();
            for (size_t i = 0; i < doc_->MemberCount(line); ++i) {
                std::string_view key = doc_->KeyAt(line, i);
                const TJsonValue& value = doc_->ValueAt(line, i);
                if (key == "code") {
                    out.code = static_cast<int32_t>(Integer(value, INT32_MIN, INT32_MAX));
                } else if (key == "indent") {
                    out.indent = static_cast<int32_t>(Integer(value, INT32_MIN, INT32_MAX));
                } else if (key == "text") {
                    out.text = Text(value);
                } else if (key == "params") {
                    for (const TJsonValue& p : doc_->Elements(Expect(value, TJsonValue::jtArray))) {
                        out.params.push_back(
                            static_cast<int32_t>(Integer(p, INT32_MIN, INT32_MAX)));
                    }
                } else {
                    Fail(value, "unknown field \"" + std::string(key) + "\"");
                }
            }
        }
        bytes = script.Encode();
    } else if (d.view == bvMoveRoute) {
        std::vector<TLcfMoveRouteItem> items;
        for (const TJsonValue& command : doc_->Elements(Expect(v, TJsonValue::jtArray))) {
            Expect(command, TJsonValue::jtObject);
            TLcfMoveRouteItem& out = items.emplace_back();
            for (size_t i = 0; i < doc_->MemberCount(command); ++i) {
                std::string_view key = doc_->KeyAt(command, i);
                const TJsonValue& value = doc_->ValueAt(command, i);
                // A lambda, so the number check runs only in the branches that want a number; done
                // up front it would refuse the file names.
                auto num = [&] {
                    return static_cast<int32_t>(Integer(value, INT32_MIN, INT32_MAX));
                };
                if (key == "code")
                    out.code = num();
                else if (key == "switchId")
                    out.switchId = num();
                else if (key == "graphicFile")
                    out.graphicFile = Text(value);
                else if (key == "graphicIndex")
                    out.graphicIndex = num();
                else if (key == "soundFile")
                    out.soundFile = Text(value);
                else if (key == "soundVolume")
                    out.soundVolume = num();
                else if (key == "soundTempo")
                    out.soundTempo = num();
                else if (key == "soundBalance")
                    out.soundBalance = num();
                else
                    Fail(value, "unknown field \"" + std::string(key) + "\"");
            }
        }
        bytes = EncodeMoveRoute(items);
    } else if (d.scalar) {
        bytes.push_back(static_cast<uint8_t>(Integer(v, 0, 255)));
    } else {
        // Limits follow the element type, so a value that would not fit is reported and not cut:
        // 256 fails for etU8 but passes for etU16.
        int64_t lo = d.element == etI32 ? INT32_MIN : 0;
        int64_t hi = d.element == etU8 ? 255 : d.element == etU16 ? 65535 : INT32_MAX;
        int width = ElementWidth(d.element);
        for (const TJsonValue& e : doc_->Elements(Expect(v, TJsonValue::jtArray))) {
            // Goes through uint32_t so that negative numbers shift as plain bits. The low byte
            // comes first: 300 as etU16 gives 2C 01, and -2 as etI32 gives FE FF FF FF.
            auto value = static_cast<uint32_t>(Integer(e, lo, hi));
            for (int b = 0; b < width; ++b) bytes.push_back(static_cast<uint8_t>(value >> (8 * b)));
        }
    }
    if (d.kind == ckFixed) {
        // A fixed block must be filled exactly, since the copy below writes straight over its
        // storage. The message counts elements: a size of 8 with etU16 says "expected 4 values".
        if (bytes.size() != static_cast<size_t>(d.size)) {
            Fail(v, "expected " + std::to_string(d.size / ElementWidth(d.element)) + " values");
        }
        std::memcpy(d.target, bytes.data(), bytes.size());
        return;
    }
    // A variable block takes what was given, as a reader takes a chunk's payload.
    TReadStream in(bytes.data(), bytes.size());
    // The length passed is in bytes, not elements: three etU16 values pass 6.
    TCatalogBaseItem::ReadChunk(d, in, static_cast<uint32_t>(bytes.size()));
}

}  // namespace zan
