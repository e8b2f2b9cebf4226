// Texts of records, found through the chunk descriptions every record gives.
#include "data/RecordTexts.h"

#include <stdexcept>

#include "data/TCatalog.h"
#include "data/TCatalogBaseItem.h"
#include "data/TCatalogVarData.h"
#include "data/TLcfDataBase.h"
#include "data/TLcfEventScript.h"

namespace zan {
namespace {

// Gathers texts by walking records without knowing their concrete types. CollectTexts asks a
// record for its chunk ids and has each one described; the kind in the description tells what the
// target pointer refers to. Strings are appended, while nested records and lists lead back into
// CollectTexts, and DatabaseTexts starts this walk for each table. Repeated texts are kept.
void CollectListTexts(TCatalog& list, std::vector<std::string>& texts) {
    for (int32_t i = 0; i < list.Count(); ++i) CollectTexts(*list.ItemAt(i), texts);
}

}  // namespace

void CollectTexts(TCatalogBaseItem& record, std::vector<std::string>& texts) {
    TCatalogVarData d;
    for (const int16_t id : record.DescribedIds()) {
        // A fresh description for each chunk, so that nothing set for the previous one lingers in
        // it.
        d = TCatalogVarData();
        record.DescribeChunk(id, d, false);
        switch (d.kind) {
            case ckString:
                if (const auto& text = *static_cast<std::string*>(d.target); !text.empty())
                    texts.push_back(text);
                break;
            case ckRecord:
                CollectTexts(*static_cast<TCatalogBaseItem*>(d.target), texts);
                break;
            case ckList:
                CollectListTexts(*static_cast<TCatalog*>(d.target), texts);
                break;
            case ckVariable:
                // The cast below holds only for byte arrays, so both the view and the element type
                // are checked first.
                if (d.view == bvCommands && d.element == etU8) {
                    const auto& block = *static_cast<std::vector<uint8_t>*>(d.target);
                    TLcfEventScriptList script;
                    try {
                        script.Decode(block);
                    } catch (const std::runtime_error&) {
                        break;  // a damaged list says nothing of its texts
                    }
                    // Reached only once the whole block has decoded, so a damaged one adds no
                    // texts at all, not even those before the damage.
                    for (const TLcfEventScriptLine& line : script.lines) {
                        if (!line.text.empty()) texts.push_back(line.text);
                    }
                }
                break;
            default:
                break;
        }
    }
}

std::vector<std::string> DatabaseTexts(TLcfDataBase& database) {
    std::vector<std::string> texts;
    for (int32_t id = 11; id <= 25; ++id) {
        const TLcfDataBase::TTable table = database.TableOf(id);
        // A table may offer a list or a single record; a null pointer is passed over.
        if (table.list) CollectListTexts(*table.list, texts);
        if (table.record) CollectTexts(*table.record, texts);
    }
    return texts;
}

}  // namespace zan
