// JSON dump and build of any chunked record or list, driven by its chunk descriptions.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/TCatalog.h"
#include "data/json/Json.h"
#include "data/json/TJsonTextCodec.h"

namespace zan {

class TRecordJson {
public:
    // document: where the values to build from live (not needed for dumping).
    explicit TRecordJson(TJsonTextCodec& codePage, const TJsonDocument* document = nullptr)
        : cp_(codePage), doc_(document) {}

    void DumpRecord(TCatalogBaseItem& record, TJsonWriter& w);
    void DumpRecordFields(TCatalogBaseItem& record, TJsonWriter& w);  // without the braces
    void DumpList(TCatalog& list, TJsonWriter& w);

    // The record keeps reset values for fields the object leaves out.
    void BuildRecord(const TJsonValue& object, TCatalogBaseItem& record,
                     std::initializer_list<std::string_view> ignore = {});
    // The same for the fields whose key take accepts.
    void BuildRecordFields(const TJsonValue& object, TCatalogBaseItem& record,
                           const std::function<bool(std::string_view key)>& take);
    void BuildList(const TJsonValue& array, TCatalog& list);

    [[noreturn]] void Fail(const TJsonValue& at, const std::string& what) const;
    int64_t Integer(const TJsonValue& v, int64_t lo, int64_t hi) const;
    std::string Text(const TJsonValue& v) const;
    const TJsonValue& Expect(const TJsonValue& v, TJsonValue::TType type) const;
    const TJsonDocument& Document() const { return *doc_; }

private:
    void DumpField(TCatalogVarData& d, TJsonWriter& w);
    void BuildField(TCatalogVarData& d, const TJsonValue& v);

    TJsonTextCodec& cp_;
    const TJsonDocument* doc_;
};

}  // namespace zan
