/*
 * Composes the SQL texts for one table map without touching the database. Names pass through
 * quoting, and each value is left as a placeholder, so the order of the placeholders is a contract
 * with whoever binds the arguments. The texts that find a row by its key first ask for the key
 * column and throw when the map has none.
 */
#include "database/StatementText.h"

#include "database/NotSupportedError.h"
#include "database/SqlNames.h"
#include "database/SqlText.h"
#include "database/SqlTypeRules.h"

#include <fmt/format.h>

namespace zelvor::db {
namespace {

// The message names the operation and the table between fixed parts, as in "cannot delete a record
// of table Item: the table has no key column".
const ColumnMap& RequireKey(const TableMap& map, std::string_view message) {
  if (map.KeyColumn() == nullptr) {
    throw NotSupportedError(std::string(message) + map.TableName() +
                            std::string(sql::NoKeyMessageTail));
  }
  return *map.KeyColumn();
}

} // namespace

std::string StatementText::CreateTable(const TableMap& map) {
  std::string text("create table if not exists ");
  text += SqlNames::Quote(map.TableName());
  text += " (";
  bool first = true;
  for (const ColumnMap& column : map.Columns()) {
    if (!first) {
      text += sql::SqlListSeparator;
    }
    first = false;
    // The same declaration serves AddColumn, so a column added later gets the same type and
    // constraints as one created with the table.
    text += SqlTypeRules::ColumnDeclaration(column);
  }
  text += sql::SqlCloseParen;
  return text;
}

std::string StatementText::TableInfo(const TableMap& map) {
  return fmt::format("pragma table_info({})", SqlNames::Quote(map.TableName()));
}

std::string StatementText::AddColumn(const TableMap& map, const ColumnMap& column) {
  return fmt::format("alter table {} add column {}", SqlNames::Quote(map.TableName()),
                     SqlTypeRules::ColumnDeclaration(column));
}

// Returned without quotes, for example Item_Name for column Name of table Item; CreateIndex quotes
// it as a whole.
std::string StatementText::IndexName(const TableMap& map, const ColumnMap& column) {
  return fmt::format("{}_{}", map.TableName(), column.Name());
}

std::string StatementText::CreateIndex(const TableMap& map, const ColumnMap& column) {
  return fmt::format("create index if not exists {} on {} ({})",
                     SqlNames::Quote(IndexName(map, column)), SqlNames::Quote(map.TableName()),
                     SqlNames::Quote(column.Name()));
}

std::string StatementText::SelectByKey(const TableMap& map) {
  const ColumnMap& key = RequireKey(map, sql::LoadNoKeyMessage);
  // The star is enough because TableMap matches result columns by name, not by position.
  return fmt::format("select * from {} where {} = ?", SqlNames::Quote(map.TableName()),
                     SqlNames::Quote(key.Name()));
}

std::string StatementText::Update(const TableMap& map) {
  const ColumnMap& key = RequireKey(map, sql::UpdateNoKeyMessage);
  std::string assignments;
  for (const ColumnMap& column : map.Columns()) {
    // Compared by address, which works because the key is itself an element of this column list.
    if (&column == &key) {
      continue;
    }
    if (!assignments.empty()) {
      assignments += sql::SqlComma;
    }
    assignments += SqlNames::Quote(column.Name());
    assignments += " = ?";
  }
  // The key's placeholder comes last, in step with TableMap::UpdateColumns(). With key Id and
  // columns Name and Age, the arguments are Name, Age, Id.
  return fmt::format("update {} set {} where {} = ?", SqlNames::Quote(map.TableName()), assignments,
                     SqlNames::Quote(key.Name()));
}

std::string StatementText::Delete(const TableMap& map) {
  return DeleteBy(map, RequireKey(map, sql::DeleteNoKeyMessage));
}

std::string StatementText::DeleteBy(const TableMap& map, const ColumnMap& column) {
  // On a column whose values are not unique, this removes every matching row.
  return fmt::format("delete from {} where {} = ?", SqlNames::Quote(map.TableName()),
                     SqlNames::Quote(column.Name()));
}

} // namespace zelvor::db
