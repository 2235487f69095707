#include "database/TableMap.h"

#include "database/InsertStatement.h"
#include "database/SqlNames.h"
#include "database/SqlText.h"
#include "database/SqlTypeRules.h"

#include <fmt/format.h>
#include <stdexcept>

namespace zelvor::db {

TableMap::TableMap(const db::RecordType& type) : recordType_(&type), tableName_(type.Name()) {
  for (const PropertyInfo& property : type.Properties()) {
    if (property.writable && property.set && !SqlTypeRules::IsIgnoredProperty(property)) {
      columns_.emplace_back(property);
    }
  }
  for (const ColumnMap& column : columns_) {
    if (column.IsAutoIncrement() && column.IsKey()) {
      autoKeyColumn_ = &column;
    }
    if (column.IsKey()) {
      keyColumn_ = &column;
    }
    if (!column.IsAutoIncrement()) {
      insertableColumns_.push_back(&column);
    }
  }
}

TableMap::~TableMap() = default;

const ColumnMap* TableMap::FindColumnByName(std::string_view name) const {
  for (const ColumnMap& column : columns_) {
    if (column.Name() == name) {
      return &column;
    }
  }
  return nullptr;
}

InsertStatement& TableMap::GetInsertStatement(DbConnection& connection, std::string_view extra) {
  if (!cachedInsert_ || cachedInsertExtra_ != extra) {
    auto fresh = BuildInsertStatement(connection, extra);
    if (cachedInsert_) {
      cachedInsert_->Dispose();
    }
    cachedInsert_ = std::move(fresh);
    cachedInsertExtra_ = extra;
  }
  return *cachedInsert_;
}

std::unique_ptr<InsertStatement> TableMap::BuildInsertStatement(DbConnection& connection,
                                                                std::string_view extra) const {
  SqlNames::RequireConflictClause(extra);
  const std::string conflict = extra.empty() ? std::string() : std::string(extra) + " ";
  const std::string table = SqlNames::Quote(tableName_);
  if (insertableColumns_.empty()) {
    return std::make_unique<InsertStatement>(
        connection, fmt::format(fmt::runtime(sql::SqlInsertDefaultFormat), table, conflict));
  }
  std::string names;
  std::string placeholders;
  for (const ColumnMap* column : insertableColumns_) {
    if (!names.empty()) {
      names += sql::SqlComma;
      placeholders += sql::SqlComma;
    }
    names += SqlNames::Quote(column->Name());
    placeholders += sql::SqlPlaceholder;
  }
  return std::make_unique<InsertStatement>(
      connection,
      fmt::format(fmt::runtime(sql::SqlInsertFormat), table, names, placeholders, conflict));
}

void TableMap::ReleaseInsertStatement() {
  if (cachedInsert_) {
    cachedInsert_->Dispose();
    cachedInsert_.reset();
  }
}

void TableMap::SetAutoKey(void* record, std::int64_t id) const {
  if (autoKeyColumn_ == nullptr) {
    return;
  }
  Value converted;
  try {
    converted = ConvertValue(Value(id), autoKeyColumn_->ValueType());
  } catch (const std::out_of_range&) {
    throw std::out_of_range(fmt::format("{}{}", sql::RowIdOutOfRangeMessage, id));
  }
  autoKeyColumn_->AssignValue(record, std::move(converted));
}

} // namespace zelvor::db
