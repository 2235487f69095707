#pragma once

#include "database/TableMap.h"

#include <string>

namespace zelvor::db {

// The texts of the statements a connection runs for a table map. Names are quoted; values are
// never written into a text, they travel as arguments.
class StatementText {
public:
  static std::string CreateTable(const TableMap& map);
  static std::string TableInfo(const TableMap& map);
  static std::string AddColumn(const TableMap& map, const ColumnMap& column);
  static std::string IndexName(const TableMap& map, const ColumnMap& column);
  static std::string CreateIndex(const TableMap& map, const ColumnMap& column);
  // These three throw NotSupportedError for a map without a key column.
  static std::string SelectByKey(const TableMap& map);
  static std::string Update(const TableMap& map);
  static std::string Delete(const TableMap& map);
  // Deletes the row whose value in that column is the one argument.
  static std::string DeleteBy(const TableMap& map, const ColumnMap& column);
};

} // namespace zelvor::db
