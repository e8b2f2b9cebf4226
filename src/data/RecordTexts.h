// The texts a game's data holds: every string field and every event command's text, through
// nested records and lists. What the code-page decision reads.
#pragma once

#include <string>
#include <vector>

namespace zan {

class TCatalogBaseItem;
class TLcfDataBase;

// Appends the record's texts, empty ones left out, in chunk order.
void CollectTexts(TCatalogBaseItem& record, std::vector<std::string>& texts);
// The texts of every table of the database.
std::vector<std::string> DatabaseTexts(TLcfDataBase& database);

}  // namespace zan
